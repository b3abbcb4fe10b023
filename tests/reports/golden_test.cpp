// The preview file of every sheet for three leagues, byte for byte: code
// page 437, CR LF, at most 79 characters a line. The expected files were
// checked by hand line by line; KEGL_WRITE_GOLDEN=1 writes them anew from
// the program (and fails, so that they are checked again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "league/session.h"
#include "leagues.h"
#include "reports/commands.h"
#include "support/headless.h"
#include "support/tempdir.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
using reports::Destination;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Golden {
    const char* file;
    std::function<league::League()> league;
    int report;  // 401, 402, or a sort item + 600
    std::vector<platform::Key> keys;  // the report's questions, then Esc from the viewer
};

class GoldenSheets : public ::testing::TestWithParam<Golden>, public Headless {
protected:
    TempDir dir;
};

TEST_P(GoldenSheets, PreviewFileIsExactly) {
    const Golden& g = GetParam();
    league::League lg = g.league();
    league::Session session;
    session.dataPath = dir.path().string() + "/";
    // Next week (week 8, no position rounds) is the schedule's line 8.
    std::string schedule = std::to_string(lg.rules.teamCount) + "\r\n";
    for (int week = 1; week <= 8; ++week) {
        for (int t = 1; t <= lg.rules.teamCount; ++t) {
            const int team = (t + week - 2) % lg.rules.teamCount + 1;
            schedule += std::string(team < 10 ? 2 : 1, ' ') + std::to_string(team);
        }
        schedule += "\r\n";
    }
    dir.write(std::to_string(lg.rules.teamCount) + "Lanes.dat", schedule);

    script(g.keys);
    if (g.report == 401) {
        reports::printStandingsSheet(tk, lg, session, Destination::Screen);
    } else if (g.report == 402) {
        reports::printAveragesSheet(tk, lg, session, Destination::Screen);
    } else {
        reports::sortedReports(tk, lg, session, Destination::Screen);
    }
    EXPECT_EQ(console.keysLeft(), 0u);
    const std::string preview = dir.read("SCREEN.TXT");

    // CR LF after every line, nothing after the last, 79 characters at most.
    ASSERT_GE(preview.size(), 2u);
    EXPECT_EQ(preview.substr(preview.size() - 2), "\r\n");
    std::size_t at = 0;
    while (at < preview.size()) {
        const std::size_t end = preview.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = preview.substr(at, end - at);
        EXPECT_LE(line.size(), 79u) << line;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        at = end + 2;
    }

    const std::string path = std::string(KEGL_GOLDEN_DIR) + "/" + g.file;
    if (const char* w = std::getenv("KEGL_WRITE_GOLDEN"); w && std::string(w) == "1") {
        std::ofstream(path, std::ios::binary) << preview;
        FAIL() << "written " << g.file << ": check it by hand";
    }
    EXPECT_EQ(preview, readFile(path)) << g.file;
}

namespace k = keys;
const std::vector<platform::Key> kSortTeams = {k::Down, k::Down, k::Enter, k::Esc, k::Down, k::Down, k::Down,
                                               k::Down, k::Down, k::Enter};
// Item 12 (high series) for the men, then quit.
const std::vector<platform::Key> kSortMen = {k::Right, k::Down, k::Down, k::Down, k::Down, k::Down, k::Enter,
                                             k::Enter, k::Esc, k::Down, k::Down, k::Down, k::Down, k::Down, k::Enter};
// Item 6 (average) for all bowlers, then quit.
const std::vector<platform::Key> kSortAll = {k::Right, k::Down, k::Down, k::Enter, k::Down, k::Down, k::Enter,
                                             k::Esc, k::Down, k::Down, k::Down, k::Down, k::Down, k::Enter};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.file; }

INSTANTIATE_TEST_SUITE_P(
    Leagues, GoldenSheets,
    ::testing::Values(
        Golden{"mixed_standings.txt", mixedHandicapLeague, 401,
               {"Banquet on May 20th", k::Enter, "Pay your dues", k::Enter, k::Enter, k::Esc}},
        Golden{"mixed_averages.txt", mixedHandicapLeague, 402, {"N", k::Esc}},
        Golden{"mixed_sorted_teams.txt", mixedHandicapLeague, 605, kSortTeams},
        Golden{"mixed_sorted_men.txt", mixedHandicapLeague, 612, kSortMen},
        Golden{"scratch_standings.txt", scratchLeague, 401, {k::Enter, k::Esc}},
        Golden{"scratch_averages.txt", scratchLeague, 402, {"Y", k::Esc}},
        Golden{"scratch_sorted_teams.txt", scratchLeague, 605, kSortTeams},
        Golden{"matchpoint_standings.txt", matchPointLeague, 401, {"Play-offs next week", k::Enter, k::Enter, k::Esc}},
        Golden{"matchpoint_averages.txt", matchPointLeague, 402, {"Y", k::Esc}},
        Golden{"matchpoint_sorted_bowlers.txt", matchPointLeague, 606, kSortAll},
        Golden{"thirtysix_standings.txt", thirtySixTeamLeague, 401, {k::Enter, k::Esc}}),
    [](const ::testing::TestParamInfo<Golden>& info) {
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

}  // namespace
