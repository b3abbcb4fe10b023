// The season book's pages: the weeks and leaders first, a page for each
// team with its chart and its bowlers', each bowler's lines and chart on
// one page, and nothing past the sixty lines of a printed page.
#include <gtest/gtest.h>

#include "season/book.h"
#include "season/weeks.h"

using namespace kegl;
using namespace kegl::testing;

namespace {

season::Season seasonOf(int weeks) {
    std::vector<season::WeekFile> files;
    for (int w = 1; w <= weeks; ++w) {
        league::League l = smallLeague(w);
        l.rules.substituteCount = 1;
        l.substitute(1).name = "Gus";
        if (w == 2) bowled(l.substitute(1), {150, 160, 170}, 160, 480, 3);
        files.push_back(weekFile("w.KGL", l));
    }
    return season::buildSeason(files);
}

bool startsWith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }

}  // namespace

TEST(SeasonBook, APageForEachTeamAndEveryChartBesideItsLines) {
    for (int weeks : {3, 40}) {
        const season::Season s = seasonOf(weeks);
        const std::vector<reports::PdfPage> pages = season::bookPages(s, season::seasonLeaders(s));
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages[0].lines[0], "Small League") << weeks;

        std::vector<std::string> teamsStarting;
        int drawings = 0;
        for (const reports::PdfPage& p : pages) {
            EXPECT_LE(p.lines.size(), static_cast<std::size_t>(reports::kPdfLinesPerPage)) << weeks;
            if (!p.lines.empty() && startsWith(p.lines[0], "Team ")) teamsStarting.push_back(p.lines[0]);
            for (const reports::PageDrawing& d : p.drawings) {
                ++drawings;
                ASSERT_LE(d.row + d.rows, reports::kPdfLinesPerPage) << weeks;
                ASSERT_LE(static_cast<std::size_t>(d.row + d.rows), p.lines.size()) << weeks;
                for (int r = d.row; r < d.row + d.rows; ++r) EXPECT_EQ(p.lines[static_cast<std::size_t>(r)], "");
                // Under its lines: a team's or a bowler's, on the same page.
                EXPECT_TRUE(d.rows == season::kTeamChartRows || d.rows == season::kBowlerChartRows);
                const auto heading = std::find_if(p.lines.begin(), p.lines.begin() + d.row, [&](const std::string& l) {
                    return startsWith(l, d.rows == season::kTeamChartRows ? "Team " : "T") || startsWith(l, "Gus");
                });
                EXPECT_NE(heading, p.lines.begin() + d.row) << weeks << " row " << d.row;
            }
        }
        EXPECT_EQ(teamsStarting, (std::vector<std::string>{"Team 1  Team 1", "Team 2  Team 2", "Team 3  Team 3",
                                                           "Team 4  Team 4"}))
            << weeks;
        // Four teams, their eight bowlers and the substitute who bowled.
        EXPECT_EQ(drawings, 4 + 8 + 1) << weeks;
        EXPECT_EQ(pages.back().lines[0], "Substitutes") << weeks;
    }
}
