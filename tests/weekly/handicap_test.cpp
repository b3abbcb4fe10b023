/*
 * Checks how a bowler's average and handicap are worked out from pins, games and the league's
 * rules. The helpers build the two inputs, and updateHandicap rewrites average, handicap and mode
 * in the Slots it is given. The table of cases covers the arithmetic and its limits on bare Slots;
 * the later tests take the handicap step alone and reach rostered bowlers and substitutes through
 * a League.
 */
#include <gtest/gtest.h>

#include "weekly/handicap.h"

using namespace kegl;
using namespace kegl::league;
using weekly::updateHandicap;

namespace {

// The cases fill this by position, so the field order matters: {1350, 9, 0, 1, 1} is 1350 pins in
// 9 games, no average yet, sex 1, mode 1.
struct Bowl {
    float pins, games, average, sex, mode;
};

Slots record(const Bowl& b) {
    Slots s{};
    s[slot::totalPins] = b.pins;
    s[slot::gamesBowled] = b.games;
    s[slot::average] = b.average;
    s[slot::sex] = b.sex;
    s[slot::averageMode] = b.mode;
    return s;
}

// The default limits 0 and 999 leave ordinary handicaps unclamped, so a case names a limit only
// when it is about one.
LeagueRules rules(float factor, int male, int female, int minimum = 0, int maxMale = 999, int maxFemale = 999,
                  int keep = 0) {
    LeagueRules r;
    r.handicapFactor = factor;
    r.maleBase = static_cast<std::int16_t>(male);
    r.femaleBase = static_cast<std::int16_t>(female);
    r.minHandicap = static_cast<std::int16_t>(minimum);
    r.maxHandicapMale = static_cast<std::int16_t>(maxMale);
    r.maxHandicapFemale = static_cast<std::int16_t>(maxFemale);
    r.gamesToKeepAverage = static_cast<std::int16_t>(keep);
    return r;
}

}  // namespace

TEST(Handicap, TheRuleCaseByCase) {
    // The handicap is (base - average) * factor cut to a whole number, then raised to the minimum,
    // and last lowered to the maximum. 1700 / 9 = 188.9 is itself cut to 188 first, so 12 * 0.9 =
    // 10.8 gives 10. At average 209 the result -8.1 becomes -8, not -9.
    const struct Case {
        const char* what;
        LeagueRules r;
        Bowl in;
        float average, handicap, mode;
    } cases[] = {
        {"base 200, 90 %, average 150", rules(0.9f, 200, 200), {1350, 9, 0, 1, 1}, 150, 45, 1},
        {"base 220, 80 %, average 171", rules(0.8f, 220, 220), {1539, 9, 0, 1, 1}, 171, 39, 1},
        {"1700 pins in 9 games", rules(0.9f, 200, 200), {1700, 9, 0, 1, 1}, 188, 10, 1},
        {"no games: the average stays", rules(0.9f, 200, 200), {0, 0, 160, 1, 1}, 160, 36, 1},
        {"no average: the minimum", rules(0.9f, 200, 200, 5, 999, 999), {0, 0, 0, 1, 1}, 0, 5, 1},
        {"the minimum, then a maximum below it", rules(0.9f, 200, 200, 5, 3, 999), {0, 0, 0, 1, 1}, 0, 3, 1},
        {"above the base: toward zero", rules(0.9f, 200, 200, -10), {2090, 10, 0, 1, 1}, 209, -8, 1},
        {"above the base: raised to the minimum", rules(0.9f, 200, 200, 0), {2090, 10, 0, 1, 1}, 209, 0, 1},
        {"a woman's base and maximum", rules(1.0f, 200, 220, 0, 999, 30), {1500, 10, 0, 2, 1}, 150, 30, 1},
        {"sex 0 counts as a man", rules(1.0f, 200, 220), {1500, 10, 0, 0, 1}, 150, 50, 1},
        {"mode 0 counts as calculate", rules(1.0f, 200, 200), {1500, 10, 140, 1, 0}, 150, 50, 0},
        {"an entered average stands", rules(1.0f, 200, 200, 0, 999, 999, 9), {1200, 8, 170, 1, 2}, 170, 30, 2},
        {"kept until the 9th game", rules(1.0f, 200, 200, 0, 999, 999, 9), {1350, 9, 170, 1, 2}, 150, 50, 1},
        {"keep 0: an entered average for ever", rules(1.0f, 200, 200), {5000, 50, 170, 1, 2}, 170, 30, 2},
        {"scratch league: minimum for all", rules(8, 0, 0, 0), {1500, 10, 0, 1, 1}, 150, 0, 1},
        {"the maximum of a man", rules(1.0f, 250, 250, 0, 40), {1500, 10, 0, 1, 1}, 150, 40, 1},
    };
    for (const Case& c : cases) {
        Slots s = record(c.in);
        updateHandicap(c.r, s);
        // Exact comparison of floats works because the expected results are whole numbers.
        EXPECT_EQ(s[slot::average], c.average) << c.what;
        EXPECT_EQ(s[slot::newHandicap], c.handicap) << c.what;
        EXPECT_EQ(s[slot::averageMode], c.mode) << c.what;
    }
}

TEST(Handicap, OnlyTheHandicapFromAnEnteredAverage) {
    Slots s = record({3000, 20, 150, 1, 1});
    weekly::handicapFromAverage(rules(0.9f, 200, 200), s);
    EXPECT_EQ(s[slot::average], 150);  // not recalculated from the pins
    EXPECT_EQ(s[slot::newHandicap], 45);
}

TEST(Handicap, EntryPoints) {
    League l;
    l.rules = rules(0.9f, 200, 200);
    l.team(3).bowler(10).stats = record({1350, 9, 0, 1, 1});
    l.substitute(100).stats = record({1350, 9, 0, 1, 1});
    updateHandicap(l, 3, 10);
    updateHandicap(l, 100);
    EXPECT_EQ(l.team(3).bowler(10).stats[slot::newHandicap], 45);
    EXPECT_EQ(l.substitute(100).stats[slot::newHandicap], 45);
    // Copied after the two valid calls, so the comparisons below show that number 0 changes no
    // team and no substitute.
    const League before = l;
    updateHandicap(l, 0);  // no substitute selected
    updateHandicap(l, 0, 1);
    EXPECT_EQ(l.substitutes, before.substitutes);
    EXPECT_EQ(l.teams, before.teams);
}
