// A league night broken off by a signal and resumed from its rescue file
// saves the week the same night typed without a break saves, byte for
// byte, wherever the break came: at the date, in the lanes, half way
// through a sheet, at a sheet's confirmation, after a new substitute, in a
// made-up week. Whole runs of the program on a headless console, from the
// banner to End or to the signal.
#include <csignal>
#include <filesystem>
#include <functional>

#include "night_fixture.h"
#include "shell/session.h"
#include "support/leaguefile_bytes.h"

using namespace kegl;
using namespace kegl::league;
using kegl::testing::Scripted;
using kegl::testing::TempDir;

namespace {

// Four teams of three: B1 and B2 with averages, B3 without (its handicap is
// typed); Sam Sub exists, Nora is made tonight.
League weekOne(bool dues) {
    League l = kegl::testing::nightLeague({.teams = 4, .bowlers = 3, .mixed = "Y", .keep = 9});
    l.rules.substituteCount = 1;
    Bowler& sam = l.substitute(1);
    sam.name = "Sam Sub";
    sam.stats[slot::sex] = 1;
    sam.stats[slot::totalPins] = 1440;
    sam.stats[slot::gamesBowled] = 9;
    sam.stats[slot::averageMode] = 1;
    weekly::updateHandicap(l.rules, sam.stats);
    // Last week's scores, which the night clears.
    for (int t = 1; t <= 4; ++t)
        for (int b = 1; b <= 3; ++b) {
            Slots& s = l.team(t).bowler(b).stats;
            s[slot::gameScore1] = s[slot::gameScore1 + 1] = s[slot::gameScore1 + 2] = 111;
            s[slot::weekSeries] = 333;
        }
    l.weekNumber = 1;
    l.weekDateText = "February 23  1990";
    if (dues) {
        // Absent bowlers owe nothing unless a substitute bowled for them.
        l.dues.rules = DuesRules{.fee = 1450, .lineage = 1000, .prizeFund = 400, .secretaryFee = 50,
                                 .absentOwes = false, .substitutePays = false};
        DuesLedger& d = l.dues.ledger;
        d.accounts = {{.name = "T1 B1", .team = 1, .position = 1, .weeksCharged = 1, .charged = 1450,
                       .paid = 2900, .weekCharge = 1450, .weekPaid = 2900},
                      {.name = "Gone Gary", .team = 2, .position = 3, .left = true, .weeksCharged = 1,
                       .charged = 1450, .weekCharge = 1450}};
        d.lineageCharged = 2000;
        d.prizeCharged = 800;
        d.secretaryCharged = 100;
        d.housePaid = d.weekHousePaid = 1500;
    }
    return l;
}

// The night, part by part: the keys of each, so a break can come between
// any two parts (or inside one) and the resumed run types the rest.
using Keys = std::function<void(Scripted&)>;

void field(Scripted& s, const std::string& text) {
    s.type(text);
    s.enter();
}
void games(Scripted& s, int first) {
    for (int g = 0; g < 3; ++g) field(s, std::to_string(first + 10 * g));
}

// The lanes are typed: the schedule has no line for week 2.
const std::vector<std::string> kLanes = {"3", "1", "4", "2"};

// Team 3: an absent bowler's score (-150) and B3's typed handicap.
void team3(Scripted& s) {
    s.enter();  // no substitutes
    field(s, "-150");
    field(s, "0");
    field(s, "0");
    games(s, 170);
    field(s, "40");
    games(s, 120);
    field(s, "Y");
}
// Team 1: Nora New, a woman who keeps 140, made on the sheet.
void team1Subs(Scripted& s) {
    field(s, "1");
    s.enter();  // New Sub, the first in the chooser
    field(s, "nora new");
    field(s, "2");
    s.enter();  // keep the average, as offered
    field(s, "140");
}
void team1Sheet(Scripted& s) {
    games(s, 150);
    games(s, 160);
    field(s, "38");
    games(s, 101);
    games(s, 130);  // Nora
    field(s, "Y");
}
// Team 4: Sam Sub; team 2: Sam again, and a forfeit.
void withSam(Scripted& s, int first) {
    field(s, "1");
    s.key(platform::key::Right);
    s.enter();
    games(s, first);
    games(s, first + 5);
    field(s, "44");
    games(s, first - 20);
    games(s, first + 1);  // Sam
}
void team4Sheet(Scripted& s) { withSam(s, 180); }
void team4(Scripted& s) {
    team4Sheet(s);
    field(s, "Y");
}
void team2(Scripted& s) {
    withSam(s, 140);
    field(s, "F");
}
void team1(Scripted& s) {
    team1Subs(s);
    team1Sheet(s);
}

// The parameter: whether the league keeps dues, which the week saved must
// then hold as the night without a break charged them.
class RescueResumeTest : public ::testing::TestWithParam<bool>, public Scripted {
public:
    TempDir dir;

    RescueResumeTest() {
        dir.write("01MAR02.KGL", kegl::testing::leagueFileBytes(weekOne(GetParam())));
        dir.write("4Lanes.dat", "4\r\n  1  2  3  4\r\n");
    }

    shell::SessionResult session() {
        shell::StartOptions o;
        o.installDataDir = kegl::testing::installedData();
        o.quickBanner = true;
        return shell::runSession(console, o);
    }

    // The first pass offers the newest file, which is loaded; then the
    // weekly night from the bar.
    void loadNewestAndStartTheNight() {
        enter();
        esc();
        type("LW");
        enter();
    }
    void dateWeekLane() { enter(3); }
    void lanes() {
        for (const std::string& t : kLanes) field(*this, t);
        enter();  // the pairs are correct
    }
    // File > Save under the name typed, then End.
    void saveAndEnd(const std::string& name) {
        esc();
        type("FS");
        enter();
        field(*this, name);
        esc();
        type("FE");
        enter();
        type("Y");
    }

    std::string uninterrupted() {
        loadNewestAndStartTheNight();
        dateWeekLane();
        lanes();
        for (auto part : {team3, team1, team4, team2}) part(*this);
        duesTaken();
        // The name offered is the loaded week's.
        esc();
        type("FS");
        enter(2);
        esc();
        type("FE");
        enter();
        type("Y");
        const shell::SessionResult r = session();
        EXPECT_EQ(r.status, 0) << r.message;
        EXPECT_EQ(console.keysLeft(), 0u);
        std::string bytes = dir.read("02MAR02.KGL");
        std::filesystem::remove(dir.path() / "02MAR02.KGL");
        return bytes;
    }

    // After the last sheet a league with dues asks the night's payments:
    // taken as offered.
    void duesTaken() {
        if (GetParam()) key(platform::key::F10);
    }

    // The keys up to the break, then the hang-up: the rescue is written.
    void breakOff(const std::function<void()>& upToTheBreak) {
        upToTheBreak();
        console.pushSignal(SIGHUP);
        const shell::SessionResult r = session();
        EXPECT_EQ(r.status, 128 + SIGHUP);
        EXPECT_NE(r.message.find("RESCUE01.KGL"), std::string::npos) << r.message;
    }

    // A new run loads the rescue (listed first) and resumes the night.
    void resume() {
        enter();
        type(" ");  // "This file holds a league night in progress"
        enter();    // "Resume the league night?" Yes
    }
    void finish(const std::function<void()>& rest) {
        rest();
        duesTaken();
        saveAndEnd("MAR02");
        const shell::SessionResult r = session();
        EXPECT_EQ(r.status, 0) << r.message;
        EXPECT_EQ(console.keysLeft(), 0u);
    }
};

// The week the night charged and was paid: every bowler who bowled, T3 B1 not (absent,
// no one bowled for him), Nora for team 1, Sam for both his sheets, the
// forfeit's bowlers as they bowled; Gone Gary's account kept.
void expectNightCharged(const League& week) {
    const auto account = [&](const std::string& name) {
        for (const DuesAccount& a : week.dues.ledger.accounts)
            if (a.name == name) return a;
        ADD_FAILURE() << name;
        return DuesAccount{};
    };
    EXPECT_EQ(account("T3 B1").weekCharge, 0);
    EXPECT_EQ(account("T3 B2").weekCharge, 1450);
    EXPECT_EQ(account("T2 B1").weekCharge, 1450);
    EXPECT_EQ(account("Nora New").weekCharge, 1450);
    EXPECT_EQ(account("Sam Sub").weekCharge, 2 * 1450);
    EXPECT_EQ(account("Sam Sub").weeksCharged, 1);
    // The payments taken as the Dues screen offers them: tonight's charge
    // for those who bowled, 0 for the absent.
    const DuesAccount b1 = account("T1 B1");
    EXPECT_EQ(b1.charged, 2 * 1450);
    EXPECT_EQ(b1.paid, 2900 + 1450);
    EXPECT_EQ(b1.weekPaid, 1450);
    EXPECT_EQ(account("T3 B1").weekPaid, 0);
    EXPECT_EQ(account("Sam Sub").weekPaid, 2 * 1450);
    EXPECT_TRUE(account("Gone Gary").left);
    EXPECT_EQ(account("Gone Gary").charged, 1450);
    // 11 bowlers, Nora, and Sam twice.
    EXPECT_EQ(week.dues.ledger.lineageCharged, 2000 + 14 * 1000);
    EXPECT_EQ(week.dues.ledger.housePaid, 1500);
    EXPECT_EQ(week.dues.ledger.weekHousePaid, 0);
}

}  // namespace

TEST_P(RescueResumeTest, ANightResumedSavesTheWeekTheNightWithoutABreakSaves) {
    const std::string whole = uninterrupted();
    // The night the script types: Nora made on team 1, Sam on teams 4 and
    // 2, team 2's forfeit, B3 of team 3 on the typed handicap 40.
    {
        std::vector<std::string> lines;
        for (std::string_view l : platform::textLines(whole)) lines.emplace_back(l);
        const League week = parseLeagueFile(lines, League{}, false);
        ASSERT_EQ(week.rules.substituteCount, 2);
        EXPECT_EQ(week.substitute(2).name, "Nora New");
        EXPECT_EQ(week.substitute(2).stats[slot::totalPins], 130 + 140 + 150);
        EXPECT_EQ(week.substitute(1).stats[slot::gamesBowled], 9 + 6);
        EXPECT_EQ(week.team(2).teamStats()[teamSlot::weekSeries], 0);
        EXPECT_EQ(week.team(3).bowler(3).stats[slot::weekHandicap], 40);
        EXPECT_EQ(week.team(3).bowler(1).stats[slot::gameScore1], -150);
        EXPECT_EQ(week.weekNumber, 2);
        if (GetParam()) expectNightCharged(week);
    }

    using Part = void (*)(Scripted&);
    const auto typed = [](RescueResumeTest& t, std::initializer_list<Part> parts) {
        for (Part part : parts) part(t);
    };
    const auto atTeam4sConfirmation = [&](RescueResumeTest& t) {
        t.loadNewestAndStartTheNight();
        t.dateWeekLane();
        t.lanes();
        typed(t, {team3, team1, team4Sheet});
    };
    const struct Case {
        const char* where;
        std::function<void(RescueResumeTest&)> upToTheBreak, rest;
    } cases[] = {
        {"at the date",
         [](RescueResumeTest& t) { t.loadNewestAndStartTheNight(); },
         [&](RescueResumeTest& t) {
             t.dateWeekLane();
             t.lanes();
             typed(t, {team3, team1, team4, team2});
         }},
        {"in the lanes",
         [](RescueResumeTest& t) {
             t.loadNewestAndStartTheNight();
             t.dateWeekLane();
             field(t, "3");
         },
         [&](RescueResumeTest& t) {
             t.dateWeekLane();  // the date, week and lane taken, offered again
             t.lanes();
             typed(t, {team3, team1, team4, team2});
         }},
        {"after a new substitute",
         [&](RescueResumeTest& t) {
             t.loadNewestAndStartTheNight();
             t.dateWeekLane();
             t.lanes();
             typed(t, {team3, team1Subs});
         },
         [&](RescueResumeTest& t) {
             t.dateWeekLane();
             t.enter();  // the pairs, kept
             t.enter();  // team 3's sheet, shown: accepted as it was
             typed(t, {team1, team4, team2});
         }},
        {"half way through a sheet",
         [&](RescueResumeTest& t) {
             t.loadNewestAndStartTheNight();
             t.dateWeekLane();
             t.lanes();
             typed(t, {team3, team1Subs});
             games(t, 150);
         },
         [&](RescueResumeTest& t) {
             t.dateWeekLane();
             t.enter();
             t.enter();
             typed(t, {team1, team4, team2});
         }},
        {"at a sheet's confirmation, after a new substitute's sheet", atTeam4sConfirmation,
         [&](RescueResumeTest& t) {
             t.dateWeekLane();
             t.enter();
             t.enter(2);  // teams 3 and 1 (with Nora) accepted as they were
             typed(t, {team4, team2});
         }},
        {"at a sheet's confirmation, resumed, left at the date and run again from the menu", atTeam4sConfirmation,
         [&](RescueResumeTest& t) {
             t.esc();  // at the date: nothing of the night is lost
             t.esc();
             t.type("LW");
             t.enter();
             t.dateWeekLane();
             t.enter();
             t.enter(2);
             typed(t, {team4, team2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        breakOff([&] { c.upToTheBreak(*this); });
        const std::string rescue = dir.read("RESCUE01.KGL");
        EXPECT_NE(rescue.find("\r\nNIGHT IN PROGRESS\r\n"), std::string::npos);
        resume();
        const std::size_t since = mark();
        finish([&] { c.rest(*this); });
        EXPECT_EQ(dir.read("02MAR02.KGL"), whole);
        // Saved as its week, the rescue has served: kept, out of the list
        // the next start offers, and the user is told.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "RESCUE01.KGL"));
        EXPECT_EQ(dir.read("RESCUE01.BAK"), rescue);
        EXPECT_TRUE(shown("RESCUE01.KGL kept as RESCUE01.BAK", since));
        std::filesystem::remove(dir.path() / "02MAR02.KGL");
        std::filesystem::remove(dir.path() / "RESCUE01.BAK");
    }
}

// A week made up, broken off at its third sheet's confirmation: resumed, it
// saves what the makeup without a break saved.
TEST_P(RescueResumeTest, AMadeUpWeekResumedSavesWhatTheMakeupSaves) {
    const std::string week2 = uninterrupted();
    dir.write("02MAR02.KGL", week2);
    const auto anyKey = [&] { type(" "); };
    const auto upToTheNight = [&] {
        enter();  // the first pass loads the newest week
        esc();
        type("LM");
        enter();
        anyKey();  // "Load Week Prior to makeup week"
        enter();   // week 1, listed first
        anyKey();  // "Now Load Makeup Weeks data"
        key(platform::key::Right);
        enter();   // week 2
        anyKey();  // "Step through and enter Missing data for each week"
        dateWeekLane();
        lanes();
    };
    // The first team's sheet is edited (Enter keeps every stored score, and
    // B3's handicap: his average is the one before the week, none); the
    // others are shown, their substitutes chosen again.
    const auto firstTwo = [&] {
        field(*this, "0");  // B1 has only an absent score: one substitute is offered
        enter(10);
        field(*this, "Y");
        field(*this, "1");
        key(platform::key::Right);
        key(platform::key::Right);
        enter();  // Nora, after New Sub and Sam
        field(*this, "Y");
    };
    const auto withSamShown = [&](const char* answer) {
        field(*this, "1");
        key(platform::key::Right);
        enter();
        field(*this, answer);
    };
    upToTheNight();
    firstTwo();
    withSamShown("Y");
    withSamShown("F");
    duesTaken();
    enter();    // "Save as MAR02"
    type("Y");  // "File already exists, replace?"
    anyKey();   // "Select next week and repeat through current week, then press ESC"
    esc();
    esc();
    type("FE");
    enter();
    type("Y");
    shell::SessionResult r = session();
    ASSERT_EQ(r.status, 0) << r.message;
    const std::string madeUp = dir.read("02MAR02.KGL");
    // Made up over the week before it, the week is the one bowled in order,
    // Sam's line on each of his two teams' sheets included.
    ASSERT_EQ(madeUp, week2);

    dir.write("02MAR02.KGL", week2);
    breakOff([&] {
        upToTheNight();
        firstTwo();
        field(*this, "1");
        key(platform::key::Right);
        enter();  // team 4's sheet shown, its confirmation asked
    });
    resume();
    dateWeekLane();
    enter();     // the pairs
    enter(2);    // teams 3 and 1, accepted as they were
    withSamShown("Y");
    withSamShown("F");
    duesTaken();
    esc();
    type("FS");
    enter();
    field(*this, "MAR02");
    type("Y");  // "File already exists, replace?"
    esc();
    type("FE");
    enter();
    type("Y");
    r = session();
    EXPECT_EQ(r.status, 0) << r.message;
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(dir.read("02MAR02.KGL"), madeUp);
}

INSTANTIATE_TEST_SUITE_P(Dues, RescueResumeTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("WithDues") : std::string("WithoutDues");
});
