/*
 * Checks the season's high score table, a flat run of records in which each group of three
 * consecutive places ranks one kind of score. offerHighScore places a single value in a group, and
 * its tests cover ties, repeated holders, empty groups and bad group numbers. updateHighScores
 * goes through the lanes of a night and offers the scores of teams and bowlers, so lane order
 * decides who wins a tie. Those tests build a small league with night, fill it with teamRow and
 * bowl, and only then run the update.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "weekly/highscoretable.h"

using namespace kegl;
using namespace kegl::league;
using weekly::offerHighScore;
using weekly::updateHighScores;
namespace group = weekly::highScoreGroup;

namespace {

using Group = std::array<Record, 3>;

// Returns a copy, so a group read before a later offer keeps its old contents. The caller must
// pass the number of the group's first record, since the two that follow are read unchecked.
Group groupAt(const League& l, int first) {
    return {l.highScores[first], l.highScores[first + 1], l.highScores[first + 2]};
}

// Writes the places directly, without the ranking rule, so the caller has to supply them in
// descending order.
void setGroup(League& l, int first, const Group& g) {
    for (int i = 0; i < 3; ++i) l.highScores[first + i] = g[i];
}

// Used for failure messages only; the cast drops any fraction of a value.
std::string show(const Group& g) {
    std::string s;
    for (const Record& r : g) s += r.name + " " + std::to_string(static_cast<int>(r.value)) + "; ";
    return s;
}

}  // namespace

// Every cell of the rule, on a group A 200, B 180, C 160: the value's place
// against the three values, and whether the holder is first, second or new.
TEST(OfferHighScore, EveryCaseOfTheRule) {
    // A holder already in first or second place moves only by beating its own value, and its old
    // place closes up: B with 210 gives B 210, A 200, C 160. A newcomer goes ahead of an equal
    // value and pushes the last record out: X with 200 gives X 200, A 200, B 180. The exception to
    // the tie rule is the second holder, who on reaching the first value stays second. The third
    // holder ranks like a newcomer, because its old record drops out anyway.
    const Group start{{{"A", 200}, {"B", 180}, {"C", 160}}};
    const struct Case {
        const char* what;
        float value;
        const char* holder;
        Group after;
    } cases[] = {
        {"below the third, first holder", 150, "A", start},
        {"below the third, second holder", 150, "B", start},
        {"below the third, newcomer", 150, "X", start},
        {"above the first, first holder", 210, "A", {{{"A", 210}, {"B", 180}, {"C", 160}}}},
        {"above the first, second holder", 210, "B", {{{"B", 210}, {"A", 200}, {"C", 160}}}},
        {"above the first, newcomer", 210, "X", {{{"X", 210}, {"A", 200}, {"B", 180}}}},
        {"above the first, third holder", 210, "C", {{{"C", 210}, {"A", 200}, {"B", 180}}}},
        {"equal to the first, first holder", 200, "A", start},
        {"equal to the first, second holder", 200, "B", {{{"A", 200}, {"B", 200}, {"C", 160}}}},
        {"equal to the first, newcomer goes ahead", 200, "X", {{{"X", 200}, {"A", 200}, {"B", 180}}}},
        {"between first and second, first holder", 190, "A", start},
        {"between first and second, second holder", 190, "B", {{{"A", 200}, {"B", 190}, {"C", 160}}}},
        {"between first and second, newcomer", 190, "X", {{{"A", 200}, {"X", 190}, {"B", 180}}}},
        {"between first and second, third holder", 190, "C", {{{"A", 200}, {"C", 190}, {"B", 180}}}},
        {"equal to the second, first holder", 180, "A", start},
        {"equal to the second, second holder", 180, "B", start},
        {"equal to the second, newcomer goes ahead", 180, "X", {{{"A", 200}, {"X", 180}, {"B", 180}}}},
        {"between second and third, first holder", 170, "A", start},
        {"between second and third, second holder", 170, "B", start},
        {"between second and third, newcomer", 170, "X", {{{"A", 200}, {"B", 180}, {"X", 170}}}},
        {"between second and third, third holder", 170, "C", {{{"A", 200}, {"B", 180}, {"C", 170}}}},
        {"equal to the third, first holder", 160, "A", start},
        {"equal to the third, second holder", 160, "B", start},
        {"equal to the third, newcomer", 160, "X", {{{"A", 200}, {"B", 180}, {"X", 160}}}},
        {"names are compared exactly", 210, "a", {{{"a", 210}, {"A", 200}, {"B", 180}}}},
    };
    for (const Case& c : cases) {
        // One group at the start of the table and one at its far end, so that the place arithmetic
        // is tried at both edges.
        for (int first : {group::teamScratchGame, group::bowlerHandicapSeries + group::womenOffset}) {
            // A new league for each case, so no result carries over into the next one.
            League l;
            setGroup(l, first, start);
            offerHighScore(l, first, c.value, c.holder);
            EXPECT_EQ(groupAt(l, first), c.after) << c.what << " at " << first << ": " << show(groupAt(l, first));
            // The neighbouring records are not touched.
            if (first > 1) {
                EXPECT_EQ(l.highScores[first - 1], Record{}) << c.what;
            }
            // Records are numbered from 1 up to and including kHighScores, hence the <=; the last
            // group has no neighbour after it.
            if (first + 3 <= kHighScores) {
                EXPECT_EQ(l.highScores[first + 3], Record{}) << c.what;
            }
        }
    }
}

// An empty place counts as 0, so an offered 0 ties with it and, as a newcomer, goes ahead. That is
// also why the second team with 0 lands above the first.
TEST(OfferHighScore, AnEmptyGroupTakesZero) {
    League l;
    offerHighScore(l, group::teamScratchGame, 0, "Forfeits");
    EXPECT_EQ(groupAt(l, 1), (Group{{{"Forfeits", 0}, {}, {}}}));
    offerHighScore(l, group::teamScratchGame, 0, "Late Comers");
    EXPECT_EQ(groupAt(l, 1), (Group{{{"Late Comers", 0}, {"Forfeits", 0}, {}}}));
    offerHighScore(l, group::teamScratchGame, 540, "Strikers");
    EXPECT_EQ(groupAt(l, 1), (Group{{{"Strikers", 540}, {"Late Comers", 0}, {"Forfeits", 0}}}));
}

TEST(OfferHighScore, AGroupNumberOutsideTheTableChangesNothing) {
    League l;
    // 35 and 36 are numbers of single records, but a group starting there would run past the end:
    // 35 would need record 37.
    for (int first : {0, -3, 35, 36, 99}) offerHighScore(l, first, 300, "X");
    for (const Record& r : l.highScores) EXPECT_EQ(r, Record{});
}

// However values come in, a holder never stands twice in a group and the
// three values stay in order.
TEST(OfferHighScore, AHolderIsNeverTwiceInAGroup) {
    League l;
    const char* holders[] = {"Ann", "Bob", "Cid", "Dot", "Eve"};
    unsigned seed = 7;
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps by definition, so the fixed seed gives the same sequence of
        // offers on every run.
        seed = seed * 1103515245u + 12345u;
        // Gives 0 to 195 in steps of 5, only 40 different values for 2000 offers.
        const float value = static_cast<float>((seed >> 8) % 40) * 5;  // many ties
        const char* holder = holders[(seed >> 20) % 5];
        offerHighScore(l, group::bowlerScratchGame, value, holder);
        const Group g = groupAt(l, group::bowlerScratchGame);
        std::set<std::string> names;
        // Unfilled places all have the empty name and would look like a repeated holder, so they
        // are skipped.
        for (const Record& r : g)
            if (!r.name.empty()) {
                EXPECT_TRUE(names.insert(r.name).second) << "offer " << i << ": " << show(g);
            }
        ASSERT_GE(g[0].value, g[1].value) << show(g);
        ASSERT_GE(g[1].value, g[2].value) << show(g);
    }
    // By now the three best values are at the top of the scale.
    EXPECT_EQ(groupAt(l, group::bowlerScratchGame)[0].value, 195);
}

namespace {

// Two teams of two bowlers; team 2 bowls on the first lane.
League night(const char* scratch = "N", const char* mixed = "N") {
    League l;
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 2;
    l.rules.gamesPerNight = 3;
    l.rules.scratchLeague = scratch;
    l.rules.mixedLeague = mixed;
    // Indexed by lane from 1 and holding team numbers. Putting team 2 first makes lane order
    // differ from team order, so a tie shows which of the two the update follows.
    l.laneTable[1] = 2;
    l.laneTable[2] = 1;
    // Row 0 is padding that lets t be the real team number; column 0 is the team's own name, which
    // is kept in position 0.
    const char* names[3][3] = {{}, {"Eagles", "Al", "Bea"}, {"Hawks", "Cy", "Di"}};
    for (int t = 1; t <= 2; ++t)
        for (int b = 0; b <= 2; ++b) l.team(t).positions[b].name = names[t][b];
    return l;
}

// Enters one bowler's night. The series is summed here from the games above zero, so the update
// finds games and series that agree; sex defaults to 1, a man.
void bowl(League& l, int t, int b, std::array<float, 4> games, float handicap, float sex = 1) {
    Slots& s = l.team(t).bowler(b).stats;
    s[slot::weekSeries] = 0;
    for (int g = 0; g < 4; ++g) {
        s[slot::gameScore1 + g] = games[g];
        if (games[g] > 0) s[slot::weekSeries] += games[g];
    }
    s[slot::weekHandicap] = handicap;
    s[slot::sex] = sex;
}

// Team counterpart of bowl. A game of 0 gets no handicap, but the series handicap is three games'
// worth however many were bowled.
void teamRow(League& l, int t, std::array<float, 4> games, float handicap) {
    Slots& row = l.team(t).teamStats();
    row[teamSlot::weekSeries] = 0;
    for (int g = 0; g < 4; ++g) {
        row[teamSlot::gameScore1 + g] = games[g];
        row[teamSlot::gameHandicap1 + g] = games[g] != 0 ? handicap : 0;
        row[teamSlot::weekSeries] += games[g];
    }
    row[teamSlot::seriesHandicap] = 3 * handicap;
}

}  // namespace

// A whole night worked out by hand: all twelve groups of a mixed league.
TEST(UpdateHighScores, ANightInLaneOrder) {
    League l = night("N", "Y");
    teamRow(l, 1, {400, 380, 420, 0}, 20);
    teamRow(l, 2, {400, 390, 410, 0}, 30);
    bowl(l, 1, 1, {200, 180, 220, 0}, 10);
    bowl(l, 1, 2, {150, 150, 150, 0}, 10, 2);  // a woman
    bowl(l, 2, 1, {220, 190, 200, 0}, 15);
    bowl(l, 2, 2, {180, 200, 160, 0}, 15, 2);
    updateHighScores(l);

    // Handicap values add the handicap per game: the Hawks' 410 + 30 and the Eagles' 420 + 20 both
    // make 440. The Eagles are already second by then, so they stay behind. Over the series it
    // counts three times: 1200 + 90 = 1290 against 1200 + 60 = 1260.
    const struct Expect {
        int group;
        Group records;
    } expected[] = {
        // Hawks (lane 1) are offered before the Eagles: the Eagles' 400
        // ties and goes ahead; the Hawks' 400 keeps one place only.
        {group::teamScratchGame, {{{"Eagles", 420}, {"Hawks", 410}, {}}}},
        {group::teamHandicapGame, {{{"Hawks", 440}, {"Eagles", 440}, {}}}},
        {group::teamScratchSeries, {{{"Eagles", 1200}, {"Hawks", 1200}, {}}}},
        {group::teamHandicapSeries, {{{"Hawks", 1290}, {"Eagles", 1260}, {}}}},
        // Al's 220 in game 3 ties Cy's first place while Al holds the
        // second: both show 220 and Al stays second.
        {group::bowlerScratchGame, {{{"Cy", 220}, {"Al", 220}, {}}}},
        {group::bowlerHandicapGame, {{{"Cy", 235}, {"Al", 230}, {}}}},
        {group::bowlerScratchSeries, {{{"Cy", 610}, {"Al", 600}, {}}}},
        {group::bowlerHandicapSeries, {{{"Cy", 655}, {"Al", 630}, {}}}},
        {group::bowlerScratchGame + group::womenOffset, {{{"Di", 200}, {"Bea", 150}, {}}}},
        {group::bowlerHandicapGame + group::womenOffset, {{{"Di", 215}, {"Bea", 160}, {}}}},
        {group::bowlerScratchSeries + group::womenOffset, {{{"Di", 540}, {"Bea", 450}, {}}}},
        {group::bowlerHandicapSeries + group::womenOffset, {{{"Di", 585}, {"Bea", 480}, {}}}},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(groupAt(l, e.group), e.records) << "group " << e.group << ": " << show(groupAt(l, e.group));
    // The update also leaves each bowler's series handicap in the stats: 3 * 10 = 30 for Al and 3
    // * 15 = 45 for Di.
    EXPECT_EQ(l.team(1).bowler(1).stats[slot::seriesHandicapWork], 30);
    EXPECT_EQ(l.team(2).bowler(2).stats[slot::seriesHandicapWork], 45);
}

TEST(UpdateHighScores, AScratchLeagueLeavesTheHandicapGroupsAlone) {
    League l = night("Y");
    // The handicap groups start at every sixth record from 4. The old values are low on purpose:
    // 400 + 50 or 200 + 40 would displace them if it were offered.
    for (int first : {4, 10, 16, 22, 28, 34}) setGroup(l, first, {{{"Old", 100}, {"Older", 90}, {"Oldest", 80}}});
    const League before = l;
    teamRow(l, 1, {400, 0, 0, 0}, 50);
    bowl(l, 1, 1, {200, 0, 0, 0}, 40);
    updateHighScores(l);
    for (int first : {4, 10, 16, 22, 28, 34}) EXPECT_EQ(groupAt(l, first), groupAt(before, first)) << first;
    EXPECT_EQ(l.highScores[1], (Record{"Eagles", 400}));
    EXPECT_EQ(l.highScores[13], (Record{"Al", 200}));
}

TEST(UpdateHighScores, AWomanOfALeagueThatIsNotMixedRanksWithTheMen) {
    League l = night("N", "N");
    // Sex 2 alone does not lead to the women's groups, records 25 to 36; the league must be mixed
    // as well.
    bowl(l, 1, 2, {250, 0, 0, 0}, 0, 2);
    updateHighScores(l);
    EXPECT_EQ(l.highScores[13], (Record{"Bea", 250}));
    for (int i = 25; i <= 36; ++i) EXPECT_EQ(l.highScores[i], Record{}) << i;
}

TEST(UpdateHighScores, OneBowlerWithTwoEqualGamesHoldsOnePlace) {
    League l = night();
    // The second 250 meets its own holder in first place and changes nothing, whereas from a
    // newcomer it would take a place.
    bowl(l, 1, 1, {250, 250, 100, 0}, 0);
    updateHighScores(l);
    EXPECT_EQ(l.highScores[13], (Record{"Al", 250}));
    EXPECT_NE(l.highScores[14].name, "Al");
    EXPECT_NE(l.highScores[15].name, "Al");
}

TEST(UpdateHighScores, SubstitutesAndLanesOutsideTheLeagueAreNotOffered) {
    League l = night();
    // A substitute bowled in position 3, after the two rostered bowlers.
    l.team(1).bowler(3).name = "Sub";
    // Position 3 lies beyond bowlersPerTeam, which is 2, so even 290 a game, the best scores of
    // this night, must not appear.
    bowl(l, 1, 3, {290, 290, 290, 0}, 0);
    // A lane entry naming no team of the league is passed over.
    l.laneTable[2] = 7;
    l.team(7).name() = "Ghosts";
    // High enough to lead the team group if the entry were followed.
    l.team(7).teamStats()[teamSlot::gameScore1] = 999;
    updateHighScores(l);
    for (const Record& r : l.highScores) {
        EXPECT_NE(r.name, "Sub");
        EXPECT_NE(r.name, "Ghosts");
        EXPECT_NE(r.name, "Al");  // team 1 sat only on the lane entry above
    }
    // No scores were entered for the Hawks, so it is their 0 that takes the empty group's first
    // place.
    EXPECT_EQ(l.highScores[1].name, "Hawks");
}

TEST(UpdateHighScores, ABlindPositionIsOfferedWithItsCarriedScores) {
    League l = night();
    l.team(1).bowler(2).name = "BLIND";
    bowl(l, 1, 2, {140, 140, 140, 0}, 0);
    updateHighScores(l);
    // Record 19 heads the men's scratch series, and 3 * 140 = 420. The name BLIND gets no special
    // treatment and is ranked like a bowler's.
    EXPECT_EQ(l.highScores[19], (Record{"BLIND", 420}));
}
