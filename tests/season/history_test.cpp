// The season built from its weeks: who is who across the weeks, a
// bowler's and a team's week, and the pages' names.
#include <gtest/gtest.h>

#include "season/history.h"
#include "season/weeks.h"

using namespace kegl;
using namespace kegl::testing;

namespace {

// The leagues come in by value, so the moves empty the copies and a test can go on using its own.
// The files all bear the same name, so nothing here can tell the weeks apart by it.
std::vector<season::WeekFile> filesOf(std::vector<league::League> weeks) {
    std::vector<season::WeekFile> files;
    for (league::League& l : weeks) files.push_back(weekFile("w.KGL", std::move(l)));
    return files;
}

// The count goes down only on a matching name, so nth = 2 finds the second bowler so called. The
// pointer leads into the season's own list and holds only as long as that season does; with too
// few matches it is null.
const season::SeasonBowler* named(const season::Season& s, const std::string& name, int nth = 1) {
    for (const season::SeasonBowler& b : s.bowlers)
        if (b.name == name && --nth == 0) return &b;
    return nullptr;
}

// A bowler's week holds an index into the season's weeks, not the number of the week. With weeks
// 3, 4 and 6 read, index 2 stands for week 6.
std::vector<int> weekNumbers(const season::Season& s, const season::SeasonBowler& b) {
    std::vector<int> out;
    for (const season::BowlerWeek& w : b.weeks) out.push_back(s.weeks[static_cast<std::size_t>(w.week)].number);
    return out;
}

}  // namespace

// Team, position and name together make the bowler. A new name in the same position starts a new
// bowler in week 3, and the old name turning up in team 2 in week 4 does not continue the old
// one's weeks.
TEST(SeasonHistory, ABowlerIsFollowedByPositionWhileTheNameStaysTheSame) {
    std::vector<league::League> weeks = {smallLeague(1), smallLeague(2), smallLeague(3), smallLeague(4)};
    weeks[2].team(1).bowler(1).name = "Nina New";
    weeks[3].team(1).bowler(1).name = "Nina New";
    // The same name in another position is another bowler.
    weeks[3].team(2).bowler(2).name = "T1 B1";
    const season::Season s = season::buildSeason(filesOf(weeks));

    const season::SeasonBowler* old = named(s, "T1 B1");
    const season::SeasonBowler* fresh = named(s, "Nina New");
    const season::SeasonBowler* elsewhere = named(s, "T1 B1", 2);
    // The pointers are followed from here on, so a bowler not found must end the test.
    ASSERT_TRUE(old && fresh && elsewhere);
    EXPECT_EQ(weekNumbers(s, *old), (std::vector<int>{1, 2}));
    EXPECT_EQ(weekNumbers(s, *fresh), (std::vector<int>{3, 4}));
    EXPECT_EQ(weekNumbers(s, *elsewhere), (std::vector<int>{4}));
    EXPECT_EQ(elsewhere->team, 2);
    // Team 1's bowlers by position, the earlier first.
    ASSERT_EQ(s.team(1).bowlers.size(), 3u);
    // Addresses are compared because two bowlers are called "T1 B1"; the name would not show which
    // of them is meant.
    EXPECT_EQ(&s.bowler(s.team(1).bowlers[0]), old);
    EXPECT_EQ(&s.bowler(s.team(1).bowlers[1]), fresh);
    EXPECT_EQ(s.bowler(s.team(1).bowlers[2]).name, "T1 B2");
    // Every week's lines name the bowler of that week.
    EXPECT_EQ(s.bowler(s.weeks[2].lines[0].bowler).name, "Nina New");
    EXPECT_EQ(s.weeks[3].lines.size(), 8u);
}

// A substitute's number can change from week to week, so here the name alone links the weeks: Gus
// is number 1 in week 1 and number 2 in week 3, yet remains one bowler.
TEST(SeasonHistory, ASubstituteIsFollowedByNameAndShownTheWeeksItBowled) {
    std::vector<league::League> weeks = {smallLeague(1), smallLeague(2), smallLeague(3)};
    for (league::League& l : weeks) {
        l.rules.substituteCount = 2;
        l.substitute(1).name = "Gus";
        l.substitute(2).name = "Rosa";
    }
    // After the night's games come the average, the pins and the games to date. That is why week 3
    // has 1020 pins in 6 games: 480 and the 540 of that night.
    bowled(weeks[0].substitute(1), {150, 160, 170}, 160, 480, 3);
    // Removing a substitute moves the last into its place: Rosa is 1 now.
    weeks[1].rules.substituteCount = 1;
    weeks[1].substitute(1).name = "Rosa";
    // A negative score marks a game the bowler was absent from, so one game and 140 pins are all
    // that count.
    bowled(weeks[1].substitute(1), {140, -140, 0}, 140, 140, 1);
    weeks[2].substitute(1).name = "Rosa";
    weeks[2].substitute(2).name = "Gus";
    bowled(weeks[2].substitute(2), {170, 180, 190}, 170, 1020, 6);
    const season::Season s = season::buildSeason(filesOf(weeks));

    const season::SeasonBowler* gus = named(s, "Gus");
    const season::SeasonBowler* rosa = named(s, "Rosa");
    ASSERT_TRUE(gus && rosa);
    EXPECT_TRUE(gus->substitute());
    EXPECT_EQ(weekNumbers(s, *gus), (std::vector<int>{1, 3}));
    // Rosa is on the list in all three weeks but has games only in week 2, so that is her only
    // week here.
    EXPECT_EQ(weekNumbers(s, *rosa), (std::vector<int>{2}));
    const season::BowlerWeek& w = rosa->weeks[0];
    // The sign is taken off the score and kept in the absent flags instead. The series leaves such
    // a game out: 140, not 280.
    EXPECT_EQ(w.games, (std::array<float, 4>{140, 140, 0, 0}));
    EXPECT_EQ(w.absent, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(w.series, 140);
    // The substitutes come after every team's bowlers, in the week's lines too.
    EXPECT_EQ(&s.bowlers.back(), rosa);
    EXPECT_EQ(&s.bowler(s.weeks[1].lines.back().bowler), rosa);
}

// Points are stored as totals to date, so a week's own points are the difference from the week
// before. Places come from the order of the standings and not from the team numbers.
TEST(SeasonHistory, ATeamsWeekAndItsPlaceAsTheStandingsSheetRanksThem) {
    std::vector<league::League> weeks = {smallLeague(1, 4), smallLeague(2, 4)};
    // Week 1: teams 1 and 2 even, team 3 ahead: the sheet's exchange
    // sort gives 3, 2, 1 (a stable sort would give 3, 1, 2), then 4.
    const float won1[] = {0, 4, 4, 6, 2}, pins1[] = {0, 500, 500, 600, 400};
    // The leading 0 is a filler, so that the arrays can be indexed by team number.
    const float won2[] = {0, 9, 5, 6, 4}, pins2[] = {0, 1000, 1100, 1200, 900};
    for (int t = 1; t <= 4; ++t) {
        weeks[0].team(t).teamStats()[tsl::pointsWon] = won1[t];
        weeks[0].team(t).teamStats()[tsl::pinsWithHandicap] = pins1[t];
        weeks[1].team(t).teamStats()[tsl::pointsWon] = won2[t];
        weeks[1].team(t).teamStats()[tsl::pinsWithHandicap] = pins2[t];
    }
    weeks[1].team(2).teamStats()[tsl::weekSeries] = 520;
    weeks[1].team(2).teamStats()[tsl::seriesHandicap] = 60;
    // The team bears another name in week 1; the season takes the one from its last week.
    weeks[1].team(2).name() = "Renamed";
    const season::Season s = season::buildSeason(filesOf(weeks));

    EXPECT_EQ(s.weeks[0].standing, (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(s.weeks[1].standing, (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(s.weeks[0].date, "March 1 2026");
    const season::SeasonTeam& two = s.team(2);
    EXPECT_EQ(two.name, "Renamed");
    ASSERT_EQ(two.weeks.size(), 2u);
    // Level with team 1 in points and pins, team 2 is still placed ahead of it, as the sort leaves
    // them.
    EXPECT_EQ(two.weeks[0].place, 2);
    EXPECT_EQ(two.weeks[0].pointsWeek, 4);
    EXPECT_EQ(two.weeks[1].place, 3);
    // 5 points to date less the 4 of week 1.
    EXPECT_EQ(two.weeks[1].pointsWeek, 1);
    EXPECT_EQ(two.weeks[1].totals[reports::total::won], 5);
    EXPECT_EQ(two.weeks[1].series, 520);
    // The week's series of 520 and its handicap of 60.
    EXPECT_EQ(two.weeks[1].handicapSeries, 580);
    EXPECT_EQ(two.weeks[1].pinsWithHandicap, 1100);
}

// The week before has to be the one with the preceding number, not simply the one read before it.
TEST(SeasonHistory, AWeeksPointsAreUnknownWhenTheWeekBeforeWasNotRead) {
    // Weeks 3, 4 and 6 read (1, 2 and 5 missing or damaged); the points
    // to date go up by 2 a week.
    std::vector<league::League> weeks = {smallLeague(3), smallLeague(4), smallLeague(6)};
    for (league::League& l : weeks) l.team(1).teamStats()[tsl::pointsWon] = 2.0f * l.weekNumber;
    const season::Season s = season::buildSeason(filesOf(weeks));
    const std::vector<season::TeamWeek>& one = s.team(1).weeks;
    ASSERT_EQ(one.size(), 3u);
    // The value is optional, and false means that there is none; a week with 0 points would be
    // true here.
    EXPECT_FALSE(one[0].pointsWeek);
    EXPECT_EQ(one[1].pointsWeek, 2.0f);
    // 12 less 8 would be 4, the points of weeks 5 and 6 together, so no figure is given. The total
    // to date is still known.
    EXPECT_FALSE(one[2].pointsWeek);
    EXPECT_EQ(one[2].totals[reports::total::won], 12);

    // Week 1 starts from none.
    std::vector<league::League> first = {smallLeague(1)};
    first[0].team(1).teamStats()[tsl::pointsWon] = 3;
    EXPECT_EQ(season::buildSeason(filesOf(first)).team(1).weeks[0].pointsWeek, 3.0f);
}

TEST(SeasonHistory, PagesAreNamedForTheWebFromTheNamesAndNeverTwice) {
    league::League l = smallLeague(1);
    l.team(1).bowler(1).name = "Zo\x89 Brandt";  // code page 437 e with diaeresis
    l.team(1).bowler(2).name = "Ann Smith";
    l.team(2).bowler(1).name = "Ann Smith";
    l.team(2).bowler(2).name = "";
    l.team(2).bowler(2).stats[sl::totalPins] = 300;  // no name, but pins: a bowler
    l.team(3).bowler(1).name = "Ray \"Ace\" <Duval>";
    l.team(3).bowler(2).name = "";  // no name and no pins: an empty position
    // Names as long as a file holds them, the same but for the last letter:
    // the pages' names are cut short, and still two.
    l.team(4).bowler(1).name = std::string(244, 'z');
    l.team(4).bowler(2).name = std::string(243, 'z') + "y";
    const season::Season s = season::buildSeason(filesOf({l}));

    std::vector<std::string> pages;
    for (const season::SeasonBowler& b : s.bowlers) pages.push_back(b.page);
    const std::string cut = "bowler-" + std::string(60, 'z');
    EXPECT_EQ(pages, (std::vector<std::string>{"bowler-zoe-brandt", "bowler-ann-smith", "bowler-ann-smith-2",
                                               "bowler-no-name", "bowler-ray-ace-duval", cut, cut + "-2"}));
    EXPECT_EQ(season::shownName(s.bowler(3)), "(no name)");
    EXPECT_EQ(s.team(3).page, "team-3");
    EXPECT_EQ(s.weeks[0].page, "week-1");
}

TEST(SeasonHistory, ASubstitutesHighGameIsWorkedOutFromTheGamesOfHisWeeks) {
    // The files keep a substitute's high game at 0: a league night leaves it
    // alone. A rostered bowler's is the file's.
    std::vector<league::League> weeks = {smallLeague(1), smallLeague(2), smallLeague(3)};
    for (league::League& l : weeks) {
        l.rules.substituteCount = 1;
        l.substitute(1).name = "Gus";
    }
    bowled(weeks[0].substitute(1), {150, 190, 170}, 170, 510, 3);
    bowled(weeks[1].substitute(1), {-250, 160, 0}, 170, 670, 4);  // 250 entered for him absent
    bowled(weeks[2].substitute(1), {180, 175, 185}, 173, 1210, 7);
    // In week 3 he bowled for team 2 as well: 230 there.
    weeks[2].substituteLines = {{2, 1, {230, 140, 150, 0}, 20}, {3, 1, {180, 175, 185, 0}, 20}};
    weeks[2].team(1).bowler(1).stats[sl::highGame] = 201;
    bowled(weeks[2].team(1).bowler(1), {240, 0, 0}, 160, 240, 1);
    const season::Season s = season::buildSeason(filesOf(weeks));

    const season::SeasonBowler* gus = named(s, "Gus");
    ASSERT_TRUE(gus);
    std::vector<float> highs;
    for (const season::BowlerWeek& w : gus->weeks) highs.push_back(w.highGame);
    // Two lines in week 3, one a team, both as high as his best.
    EXPECT_EQ(highs, (std::vector<float>{190, 190, 230, 230}));
    EXPECT_EQ(gus->weeks[2].team, 2);
    EXPECT_EQ(gus->weeks[2].series, 520);
    EXPECT_EQ(gus->weeks[3].team, 3);
    EXPECT_EQ(named(s, "T1 B1")->weeks.back().highGame, 201);
}
