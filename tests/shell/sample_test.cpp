// The sample league the build bowls for newcomers: a start file and four
// nights, each a week file that carries the season on from the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "platform/dosfs.h"

using namespace kegl;
using namespace kegl::league;
namespace fs = std::filesystem;

namespace {

// The build's own copy of the sample, which no user works in.
fs::path sampleDir() { return KEGL_TEST_SAMPLE_DIR; }

League readWeek(const std::string& name) {
    platform::TextFileReader in((sampleDir() / name).string());
    std::vector<std::string> lines;
    while (!in.atEnd()) lines.push_back(in.readLine());
    return parseLeagueFile(lines, League{}, false);
}

const Bowler* bowlerNamed(const League& l, const std::string& name) {
    for (int t = 1; t <= l.rules.teamCount; ++t)
        for (int b = 1; b <= l.rules.bowlersPerTeam; ++b)
            if (l.team(t).bowler(b).name == name) return &l.team(t).bowler(b);
    for (int s = 1; s <= l.rules.substituteCount; ++s)
        if (l.substitute(s).name == name) return &l.substitute(s);
    return nullptr;
}

const char* const kWeeks[] = {"00START.KGL", "01SEP10.KGL", "02SEP17.KGL", "03SEP24.KGL", "04OCT01.KGL"};

}  // namespace

TEST(SampleSeason, AStartFileAndFourNights) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(sampleDir()))
        if (e.path().extension() == ".KGL") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kWeeks), std::end(kWeeks)));

    const char* const dates[] = {"", "September  10  2026", "September  17  2026", "September  24  2026",
                                 "October  1  2026"};
    for (int w = 0; w <= 4; ++w) {
        const League l = readWeek(kWeeks[w]);
        EXPECT_EQ(l.weekNumber, w) << kWeeks[w];
        if (w > 0) {
            EXPECT_EQ(l.weekDateText, dates[w]) << kWeeks[w];
        }
        EXPECT_EQ(l.rules.teamCount, 4);
        EXPECT_EQ(l.rules.gamesPerNight, 3);
    }
}

TEST(SampleSeason, EveryNightCarriesTheSeasonOn) {
    League before = readWeek(kWeeks[0]);
    for (int w = 1; w <= 4; ++w) {
        const League l = readWeek(kWeeks[w]);
        const LeagueRules& r = l.rules;
        // Every pair of lanes plays for 3 x 2 points a game and 2 for the
        // series each night: 16 points a night between the four teams.
        float points = 0;
        for (int t = 1; t <= r.teamCount; ++t) {
            points += l.team(t).teamStats()[teamSlot::pointsWon];
            EXPECT_EQ(l.team(t).teamStats()[teamSlot::gamesBowled], 3 * w) << "team " << t << " week " << w;
        }
        EXPECT_EQ(points, 16 * w) << "week " << w;
        for (int t = 1; t <= r.teamCount; ++t)
            for (int b = 1; b <= r.bowlersPerTeam; ++b) {
                const Slots& now = l.team(t).bowler(b).stats;
                const Slots& then = before.team(t).bowler(b).stats;
                const std::string who = l.team(t).bowler(b).name + " week " + std::to_string(w);
                // The night's series on top of last week's pins; the games
                // of a bowler who stayed away do not count.
                EXPECT_EQ(now[slot::totalPins], then[slot::totalPins] + now[slot::weekSeries]) << who;
                EXPECT_EQ(now[slot::gamesBowled], then[slot::gamesBowled] + (now[slot::weekSeries] > 0 ? 3 : 0)) << who;
                EXPECT_GE(now[slot::highSeries], now[slot::weekSeries]) << who;
            }
        before = l;
    }
}

TEST(SampleSeason, TheNightsOfAbsenceAndASubstitute) {
    // Week 3: Ken Adams away, Gus Petrakis bowls for him.
    const League w3 = readWeek("03SEP24.KGL");
    ASSERT_NE(bowlerNamed(w3, "Ken Adams"), nullptr);
    EXPECT_EQ(bowlerNamed(w3, "Ken Adams")->stats[slot::weekSeries], 0);
    EXPECT_EQ(bowlerNamed(w3, "Ken Adams")->stats[slot::gamesBowled], 6);
    EXPECT_GT(bowlerNamed(w3, "Gus Petrakis")->stats[slot::weekSeries], 0);
    EXPECT_EQ(bowlerNamed(w3, "Gus Petrakis")->stats[slot::gamesBowled], 3);
    // Week 4: Nora Quinn away without a substitute: her team bowled her
    // average less ten, which is no game of hers.
    const League w4 = readWeek("04OCT01.KGL");
    EXPECT_EQ(bowlerNamed(w4, "Nora Quinn")->stats[slot::gamesBowled], 9);
    EXPECT_EQ(bowlerNamed(w4, "Rosa Lindqvist")->stats[slot::gamesBowled], 0);
    // The high-score table has been filled in by the nights.
    EXPECT_GT(w4.highScores[1].value, 0);
    EXPECT_NE(w4.highScores[1].name, "");
}
