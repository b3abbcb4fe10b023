// The treasurer's report of a small league, byte for byte as the preview
// file holds it, and the figures behind it. The expected file was checked
// by hand line by line; KEGL_WRITE_GOLDEN=1 writes it anew from the program
// (and the week file the command-line test reads), and fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "league/session.h"
#include "dues_league.h"
#include "reports/commands.h"
#include "reports/treasurer.h"
#include "support/headless.h"
#include "support/leaguefile_bytes.h"
#include "support/tempdir.h"

namespace {

using namespace kegl;
using namespace kegl::testing;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writingGolden() {
    const char* w = std::getenv("KEGL_WRITE_GOLDEN");
    return w && std::string(w) == "1";
}

class TreasurerReport : public ::testing::Test, public Headless {
protected:
    TempDir dir;
    league::Session session;

    std::string preview(league::League lg) {
        session.dataPath = dir.path().string() + "/";
        script({keys::Esc});  // out of the viewer
        reports::printTreasurerReport(tk, lg, session, reports::Destination::Screen);
        EXPECT_EQ(console.keysLeft(), 0u);
        return dir.read("SCREEN.TXT");
    }
};

}  // namespace

TEST_F(TreasurerReport, TheSmallLeaguesReportIsExactly) {
    const league::League lg = duesLeague();
    const std::string text = preview(lg);
    const std::string golden = std::string(KEGL_GOLDEN_DIR) + "/dues_treasurer.txt";
    // The command line's test reads the same league from its week file.
    const std::string weekFile = std::string(KEGL_GOLDEN_DIR) + "/03TRIOS.KGL";
    if (writingGolden()) {
        std::ofstream(golden, std::ios::binary) << text;
        std::ofstream(weekFile, std::ios::binary) << leagueFileBytes(lg);
        FAIL() << "written dues_treasurer.txt and 03TRIOS.KGL: check them by hand";
    }
    EXPECT_EQ(text, readFile(golden));
    EXPECT_EQ(leagueFileBytes(lg), readFile(weekFile));
}

TEST_F(TreasurerReport, WhatTheLinesSay) {
    const league::League lg = duesLeague();
    const std::string text = preview(lg);
    const auto has = [&](const std::string& s) { return text.find(s) != std::string::npos; };
    // Bob missed week 1, Sam bowled for him: Bob owes that week, Sam not.
    EXPECT_TRUE(has("Bob Ray                3      48.00      48.00       0.00\r\n"));
    EXPECT_TRUE(has("Sam Sub                1      16.00      16.00       0.00\r\n"));
    // Ann paid a week ahead in week 1.
    EXPECT_TRUE(has("Ann Lee                3      48.00      48.00       0.00\r\n"));
    // Ed paid 10.00 of week 1 only: two weeks and more behind.
    EXPECT_TRUE(has("Ed Park                3      48.00      10.00      38.00  * 2 weeks behind\r\n"));
    // Cy paid 4.00 more than he owed; Flo's credit was refunded.
    EXPECT_TRUE(has("Cy Oakes               3      48.00      52.00       4.00 CR\r\n"));
    // Hal left the league after week 2, owing his second week.
    EXPECT_TRUE(has("Hal Ott                2      32.00      16.00      16.00    left the league\r\n"));
    EXPECT_TRUE(has("Ivy Nash               1      16.00      16.00       0.00\r\n"));
    // A BLIND position owes nothing and is no one.
    EXPECT_FALSE(has("BLIND "));
    // 8 + 9 + 8 weeks charged at 10.50 lineage; the house was paid 94.50
    // and 189.00.
    EXPECT_TRUE(has("  Lineage owed to the house                        262.50\r\n"));
    EXPECT_TRUE(has("  Lineage paid to the house                        283.50\r\n"));
    EXPECT_TRUE(has("  Lineage still to pay the house                   -21.00\r\n"));
}

TEST_F(TreasurerReport, ALeagueWithoutDuesSaysSo) {
    league::League lg = duesLeague();
    league::Session session;
    lg.dues = {};
    EXPECT_NE(preview(lg).find("This league keeps no dues"), std::string::npos);
}
