// A late week made up over the week files of a season gives the files the
// same weeks give bowled in order: every week the makeup saves is compared
// byte for byte with the week saved when the nights were typed in order,
// all through the program's own nights and menus.
#include <array>
#include <filesystem>

#include "night_fixture.h"
#include "support/leagues.h"

using namespace kegl;
using namespace kegl::league;
using kegl::testing::NightTest;

namespace {

// A mixed handicap league of four teams of a man and a woman, 90 % of 220.
// The Ravens (kegl::testing::fourPairs), whose week 2 is entered late, bowl with averages they keep
// all season: the handicaps of every week are then the same whichever way
// the weeks are entered, and every slot of every file can be compared.
constexpr int kLate = 4;  // the Ravens
const std::array<std::array<int, 4>, 4> kLanes = {{{1, 2, 3, 4}, {3, 4, 1, 2}, {1, 3, 2, 4}, {1, 4, 2, 3}}};

League seasonLeague() {
    return kegl::testing::buildLeague({.name = "Makeup Replay", .mixed = "Y", .base = 220, .pointsPerSeries = 2,
                                       .keep = 30, .teams = kegl::testing::fourPairs(kLate)});
}

// The same league keeping dues: an absent bowler owes only the week a
// substitute bowled for him, so the late week's absences, which the makeup
// turns into games, change the charges.
League duesLeague() {
    League l = seasonLeague();
    l.dues.rules = DuesRules{.fee = 1250, .lineage = 900, .prizeFund = 350, .absentOwes = false,
                             .substitutePays = false};
    return l;
}

// (a) Gus's 265 in the late week tops the men's scratch game records, his
// own high game and the Ravens' high game; (b) a substitute, Zoe, is made
// for the Hawks in week 3 with an average of 150 she keeps, when Di is
// absent; (c) Flo is absent in week 4, her line left empty, on a sheet the
// makeup shows without editing; (e) Zoe bowls for the Ravens and the Hawks
// in week 4, whose file then holds both her lines.
int score(int week, int team, int position, int game) {
    if (week == 2 && team == kLate && position == 1 && game == 2) return 265;
    return 100 + (team * 37 + position * 53 + week * 29 + game * 17) % 120;
}
bool absent(int week, int team, int position) {
    return (week == 3 && team == 2 && position == 2) || (week == 4 && team == 3 && position == 2);
}
bool zoeBowls(int week, int team) { return week == 3 && team == 2; }
bool zoeAgain(int week, int team) { return week == 4 && (team == kLate || team == 2); }
const char* const kZoe[3] = {"150", "160", "145"};
const char* const kZoeRavens[3] = {"201", "202", "203"};
const char* const kZoeHawks[3] = {"101", "102", "103"};
const char* const* zoesGames(int week, int team) {
    return week == 3 ? kZoe : team == kLate ? kZoeRavens : kZoeHawks;
}
void chooseZoe(kegl::testing::NightTest& t) {
    t.key(platform::key::Right);
    t.enter();  // Zoe, after New Sub
}

struct Replay {
    int firstOpened;  // the week the run that makes up opens first
    bool dues;
};

class MakeupReplayTest : public NightTest, public ::testing::WithParamInterface<Replay> {
protected:
    void newRun() { program = std::make_unique<shell::Program>(console, options(kegl::testing::installedData())); }

    // A week typed as its night; `late`: the Ravens' sheet left at 0.
    void bowlWeek(int week, bool late) {
        dateWeekAndLane();
        enter();  // the pairs from the file
        for (int t : kLanes[week - 1]) {
            if (zoeAgain(week, t)) {
                field("1");
                chooseZoe(*this);
            } else if (zoeBowls(week, t)) {
                field("1");
                field("zoe sub");  // New Sub, the only choice: no substitute exists yet
                field("2");
                enter();  // 2 = keep the average, as offered
                field("150");
            } else {
                enter();
            }
            for (int b = 1; b <= 2; ++b)
                for (int g = 1; g <= 3; ++g) {
                    const bool empty = (late && t == kLate) || absent(week, t, b);
                    field(empty ? "0" : std::to_string(score(week, t, b, g)));
                }
            if (zoeBowls(week, t) || zoeAgain(week, t))
                for (int g = 0; g < 3; ++g) field(zoesGames(week, t)[g]);
            field("Y");
        }
        if (GetParam().dues) payDues(week);
        save();
    }

    // The night's payments typed line by line, whoever bowled: Al pays
    // two weeks in week 1, Bea nothing in week 2, Zoe (from week 3 on the
    // screen) 5.00; the house its lineage.
    void payDues(int week) {
        const char* const people[] = {"Al", "Bea", "Cy", "Di", "Ed", "Flo", "Gus", "Ida", "Zoe"};
        for (int i = 0; i < (week >= 3 ? 9 : 8); ++i) {
            const std::string who = people[i];
            const char* paid = who == "Al" && week == 1 ? "25" : who == "Bea" && week == 2 ? "0"
                               : who == "Zoe"                ? "5,00"
                                                             : "12.50";
            console.pushKey(platform::key::ch(platform::key::CtrlY));
            field(paid);
        }
        console.pushKey(platform::key::ch(platform::key::CtrlY));
        field(std::to_string(70 * week));  // the last line ends the screen
    }

    // A week stepped through in makeup: the first team's sheet is edited
    // (Enter keeps each stored score), every later one shown and accepted;
    // the late team's sheet is answered N and typed.
    void stepWeek(int week) {
        dateWeekAndLane();  // the week's own date and number are offered
        enter();
        bool first = true;
        for (int t : kLanes[week - 1]) {
            if (zoeAgain(week, t)) {
                field("1");
                chooseZoe(*this);
            } else if (zoeBowls(week, t)) {
                enter();  // one substitute offered for the absent Di
                chooseZoe(*this);
            } else if (week == 4 && t == 3) {
                field("0");  // Flo is absent, but nobody bowled for her
            } else {
                enter();
            }
            if (first) {
                enter(6);
            } else if (week == 2 && t == kLate) {
                field("N");
                for (int b = 1; b <= 2; ++b)
                    for (int g = 1; g <= 3; ++g) field(std::to_string(score(week, t, b, g)));
            }
            field("Y");
            first = false;
        }
        // The week's payments as its file holds them.
        if (GetParam().dues) key(platform::key::F10);
        enter();    // "Save as MAR02"
        type("Y");  // "File already exists, replace?"
    }
    static std::string weekFile(int week) { return "0" + std::to_string(week) + "MAR02.KGL"; }
};

}  // namespace

TEST_P(MakeupReplayTest, EveryWeekSavedEqualsTheWeeksBowledInOrder) {
    laneFile(4, {"4", "  1  2  3  4", "  3  4  1  2", "  1  3  2  4", "  1  4  2  3"});
    const League start = GetParam().dues ? duesLeague() : seasonLeague();
    // The season bowled in order, by the night's own screens.
    startNight(start);
    for (int week = 1; week <= 4; ++week) {
        if (week > 1) weeklyNight();
        bowlWeek(week, false);
    }
    endProgram();
    ASSERT_EQ(run(), shell::RunEnd::Ended);
    ASSERT_EQ(console.keysLeft(), 0u);
    std::array<std::string, 5> inOrder;
    for (int week = 1; week <= 4; ++week) {
        inOrder[week] = dir.read(weekFile(week));
        std::filesystem::remove(dir.path() / weekFile(week));
    }

    // The same season with the Ravens' week 2 entered at 0.
    newRun();
    startNight(start);
    for (int week = 1; week <= 4; ++week) {
        if (week > 1) weeklyNight();
        bowlWeek(week, week == 2);
    }
    endProgram();
    ASSERT_EQ(run(), shell::RunEnd::Ended);
    ASSERT_EQ(console.keysLeft(), 0u);
    ASSERT_NE(dir.read(weekFile(4)), inOrder[4]);

    // (d) A week later a new run opens a week first (the latest, as
    // offered, or the first), then makes week 2 up and steps through weeks
    // 3 and 4.
    console.setToday({30, 3, 1990, 5});
    newRun();
    enterLoop();
    for (int w = 4; w > GetParam().firstOpened; --w) key(platform::key::Right);  // listed newest first
    enter();
    openMakeup(1, 2);
    stepWeek(2);
    for (int week = 3; week <= 4; ++week) {
        anyKey();  // "Select next week and repeat through current week, then press ESC"
        chooseWeek(week);
        stepWeek(week);
    }
    anyKey();
    esc();
    endProgram();
    ASSERT_EQ(run(), shell::RunEnd::Ended);
    ASSERT_EQ(console.keysLeft(), 0u);

    for (int week = 1; week <= 4; ++week) {
        SCOPED_TRACE(weekFile(week));
        const std::string made = dir.read(weekFile(week));
        if (made == inOrder[week]) continue;
        // Where they differ, slot by slot.
        const auto a = platform::textLines(made), b = platform::textLines(inOrder[week]);
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string_view x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
            if (x != y) ADD_FAILURE() << "line " << i + 1 << ": made up \"" << x << "\", in order \"" << y << "\"";
        }
    }

    // What the faults were seen on, by name.
    const League made = readLeague(weekFile(4));
    EXPECT_EQ(made.highScores[13], (Record{"Gus", 265}));
    EXPECT_EQ(made.team(kLate).bowler(1).stats[slot::highGame], 265);
    const Bowler& zoe = made.substitute(1);
    EXPECT_EQ(zoe.name, "Zoe Sub");
    EXPECT_EQ(zoe.stats[slot::totalPins], 455 + 606 + 306);
    EXPECT_EQ(zoe.stats[slot::gamesBowled], 9);
    ASSERT_EQ(made.substituteLines.size(), 2u);
    EXPECT_EQ(made.substituteLines[0].team, kLate);
    EXPECT_EQ(made.substituteLines[0].games, (std::array<float, 4>{201, 202, 203, 0}));
    EXPECT_EQ(made.substituteLines[1].team, 2);
    EXPECT_EQ(made.team(kLate).teamStats()[teamSlot::weekSeries],
              made.team(kLate).bowler(1).stats[slot::weekSeries] + made.team(kLate).bowler(2).stats[slot::weekSeries] +
                  606);
    EXPECT_EQ(zoe.stats[slot::average], 150);
    EXPECT_EQ(zoe.stats[slot::newHandicap], 63);  // (220 - 150) x 0.9
    const Slots& flo = made.team(3).bowler(2).stats;
    EXPECT_EQ(flo[slot::weekHandicap], 0);
    EXPECT_EQ(flo[slot::seriesHandicapWork], 0);
    if (!GetParam().dues) return;
    // Four weeks of eight bowlers; Di owes week 3, Zoe's first; Zoe pays
    // week 4 on both her sheets (no one was absent on them); Flo owes
    // nothing for her absence in week 4; the Ravens owe their late week.
    const auto charged = [&](const std::string& name) {
        for (const DuesAccount& a : made.dues.ledger.accounts)
            if (a.name == name) return a.charged;
        ADD_FAILURE() << name;
        return Cents{};
    };
    EXPECT_EQ(charged("Gus"), 4 * 1250);
    EXPECT_EQ(charged("Di"), 4 * 1250);
    EXPECT_EQ(charged("Flo"), 3 * 1250);
    EXPECT_EQ(charged("Zoe Sub"), 2 * 1250);
    EXPECT_EQ(made.dues.ledger.lineageCharged, (4 * 8 - 1 + 2) * 900);
    const auto paid = [&](const std::string& name) {
        for (const DuesAccount& a : made.dues.ledger.accounts)
            if (a.name == name) return a.paid;
        return Cents{-1};
    };
    EXPECT_EQ(paid("Al"), 2500 + 3 * 1250);
    EXPECT_EQ(paid("Bea"), 3 * 1250);
    EXPECT_EQ(paid("Zoe Sub"), 2 * 500);
    EXPECT_EQ(made.dues.ledger.housePaid, 7000 * (1 + 2 + 3 + 4));
}

INSTANTIATE_TEST_SUITE_P(FirstOpened, MakeupReplayTest,
                         ::testing::Values(Replay{4, false}, Replay{1, false}, Replay{4, true}),
                         [](const ::testing::TestParamInfo<Replay>& info) {
                             return std::string(info.param.firstOpened == 4 ? "TheLatestWeek" : "AnOlderWeek") +
                                    (info.param.dues ? "WithDues" : "");
                         });
