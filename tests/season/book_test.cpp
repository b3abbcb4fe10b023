// The season book's pages: the weeks and leaders first, a page for each
// team with its chart and its bowlers', each bowler's lines and chart on
// one page, and nothing past the sixty lines of a printed page.
#include <gtest/gtest.h>

#include <algorithm>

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
        const season::SeasonReport r = season::makeReport(seasonOf(weeks), {}, nullptr, {}, "2027-01-04");
        const std::vector<reports::PdfPage> pages = season::bookPages(r);
        ASSERT_FALSE(pages.empty());
        // The title page: the league, and the day the book was made.
        EXPECT_NE(std::find(pages[0].lines.begin(), pages[0].lines.end(), "Small League"), pages[0].lines.end());
        EXPECT_NE(std::find(pages[0].lines.begin(), pages[0].lines.end(), "Made by keglomat season on 2027-01-04"),
                  pages[0].lines.end());

        std::vector<std::string> teamsStarting;
        int drawings = 0;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const reports::PdfPage& p = pages[n];
            EXPECT_LE(p.lines.size(), static_cast<std::size_t>(reports::kPdfLinesPerPage)) << weeks;
            // Every page ends with the day made and its number of all.
            const std::string number = "page " + std::to_string(n + 1) + " of " + std::to_string(pages.size());
            ASSERT_EQ(p.lines.size(), static_cast<std::size_t>(reports::kPdfLinesPerPage));
            EXPECT_TRUE(startsWith(p.lines.back(), "Made by keglomat season on 2027-01-04")) << p.lines.back();
            EXPECT_EQ(p.lines.back().substr(p.lines.back().size() - number.size()), number);
            EXPECT_LE(p.lines.back().size(), static_cast<std::size_t>(reports::kPdfColumns));
            if (!p.lines.empty() && startsWith(p.lines[0], "Team ") && p.lines[0].find("(continued)") == std::string::npos)
                teamsStarting.push_back(p.lines[0]);
            for (const reports::PageDrawing& d : p.drawings) {
                ++drawings;
                ASSERT_LE(d.row + d.rows, season::kBookLines) << weeks;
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
        // The final standings and averages among the first pages.
        auto holds = [&](const std::string& start) {
            for (std::size_t n = 0; n < 4 && n < pages.size(); ++n)
                for (const std::string& l : pages[n].lines)
                    if (startsWith(l, start)) return true;
            return false;
        };
        EXPECT_TRUE(holds("Final standings after week " + std::to_string(weeks))) << weeks;
        EXPECT_TRUE(holds("Final averages after week " + std::to_string(weeks))) << weeks;
    }
}
