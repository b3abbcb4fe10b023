#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "league/session.h"
#include "league/leaguefile.h"
#include "platform/doserror.h"
#include "support/headless.h"
#include "support/tempdir.h"
#include "weekly/makeup.h"
#include "support/leaguefile_bytes.h"

using namespace kegl;
using namespace kegl::league;
using kegl::testing::TempDir;
using weekly::makeupWeeks;
namespace k = platform::key;
namespace fs = std::filesystem;
namespace keys = kegl::testing::keys;

TEST(MakeupFileNames, WeekAndNamePart) {
    const struct {
        const char* file;
        int week;
        const char* part;
    } cases[] = {
        {"07MAR02.KGL", 7, "MAR02"}, {"12DEC24.KGL", 12, "DEC24"}, {"00START.KGL", 0, "START"},
        {"3MAR.KGL", 3, "AR"},       {"START.KGL", 0, "ART"},      {"07.KGL", 7, ""},
        {"", 0, ""},                  {"99999999.KGL", 9999, "99999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(weekly::weekOfFileName(c.file), c.week) << c.file;
        EXPECT_EQ(weekly::namePartOfFileName(c.file), c.part) << c.file;
    }
}

namespace {

// A week of a one-pair league as its file holds it: the week's scores and
// the season totals up to that week.
League week(int number, float game, float seasonPins) {
    League l;
    l.rules.leagueName = "Makeup Test";
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 1;
    l.rules.gamesPerNight = 3;
    l.weekNumber = static_cast<std::int16_t>(number);
    l.team(1).name() = "Eagles";
    l.team(2).name() = "Hawks";
    l.team(1).bowler(1).name = "Al";
    l.team(2).bowler(1).name = "Cy";
    Slots& al = l.team(1).bowler(1).stats;
    al[slot::gameScore1] = game;
    al[slot::weekSeries] = game;
    al[slot::totalPins] = seasonPins;
    al[slot::gamesBowled] = 1;
    return l;
}

struct NightSeen {
    int weekNumber;
    std::string makeupMode;
    float game, seasonPins;
    bool operator==(const NightSeen&) const = default;
};

struct MakeupTest : kegl::testing::HeadlessTest {
    TempDir dir;
    League lg;
    league::Session session;
    std::vector<NightSeen> nights;
    weekly::NightEnd nightResult = weekly::NightEnd::Completed;

    MakeupTest() {
        dir.write("01JAN07.KGL", kegl::testing::leagueFileBytes(week(1, 0, 150)));
        // Week 2 was saved without Al's game, and the files after it
        // carry season totals that miss it.
        dir.write("02JAN14.KGL", kegl::testing::leagueFileBytes(week(2, 0, 150)));
        dir.write("03JAN21.KGL", kegl::testing::leagueFileBytes(week(3, 170, 320)));
        session.leaguePresent = true;
    }

    // A night that bowls the week: Al's game counts into his season pins,
    // and the week number offered is taken.
    weekly::NightRun night() {
        return [this](tui::Toolkit&, League& l, league::Session& s) {
            Slots& al = l.team(1).bowler(1).stats;
            nights.push_back({l.weekNumber, s.makeupMode ? "Y" : "", al[slot::gameScore1], al[slot::totalPins]});
            if (al[slot::gameScore1] == 0) al[slot::gameScore1] = al[slot::weekSeries] = 160;  // entered late
            al[slot::totalPins] += al[slot::weekSeries];
            l.weekNumber = static_cast<std::int16_t>(l.weekNumber + 1);
            s.dataChanged = true;
            return nightResult;
        };
    }

    void anyKey() { type(" "); }
    // The chooser lists the files oldest first, four to a row.
    void choose(int entry) {
        for (int i = 1; i < entry; ++i) key(k::Right);
        enter();
    }
    void saveAndReplace() {
        enter();  // "Save as ..." Yes
        type("Y");           // "File already exists, replace?" Yes
    }
    Slots seasonOf(const std::string& file) {
        std::vector<std::string> lines;
        std::istringstream in(dir.read(file));
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
        return parseLeagueFile(lines, League{}, false).team(1).bowler(1).stats;
    }
};

}  // namespace

TEST_F(MakeupTest, TheLateWeekAndEveryLaterWeekAreSteppedThrough) {
    anyKey();
    choose(1);
    anyKey();
    choose(2);
    anyKey();
    saveAndReplace();
    anyKey();
    choose(3);
    saveAndReplace();
    anyKey();
    esc();
    EXPECT_EQ(makeupWeeks(tk, lg, session, night()), league::Next::RebuildMenu);

    // Each night runs with one below the file's week, so that the night
    // offers the file's own week (and its lane schedule line).
    EXPECT_EQ(nights, (std::vector<NightSeen>{{1, "Y", 0, 150}, {2, "Y", 170, 310}}));
    EXPECT_EQ(seasonOf("02JAN14.KGL")[slot::totalPins], 310);
    EXPECT_EQ(seasonOf("03JAN21.KGL")[slot::totalPins], 480);
    EXPECT_EQ(seasonOf("03JAN21.KGL")[slot::gameScore1], 170);
    EXPECT_FALSE(session.makeupMode);
    EXPECT_FALSE(session.dataChanged);
    for (const char* text : {"Load Week Prior to makeup week", "Now Load Makeup Weeks data",
                             "Step through and enter Missing data for each week",
                             "Select next week and repeat through current week, then press ESC", "Save as JAN14",
                             "Save as JAN21"})
        EXPECT_TRUE(shown(text)) << text;
    EXPECT_EQ(beeps(), 2);  // the two "replace?" questions; the messages are silent
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 3);
}

TEST_F(MakeupTest, EveryWayOutEndsMakeupMode) {
    const struct Case {
        const char* what;
        std::vector<platform::Key> keys;
        league::Next result;
        int nights;
    } cases[] = {
        {"Esc at the week before", {" ", keys::Esc}, league::Next::RebuildMenu, 0},
        {"Esc at the late week", {" ", keys::Enter, " ", keys::Esc}, league::Next::RebuildMenu, 0},
        {"Esc at Save as", {" ", keys::Enter, " ", keys::Right, keys::Enter, " ", keys::Esc}, league::Next::RebuildMenu, 1},
        {"Esc at the next week",
         {" ", keys::Enter, " ", keys::Right, keys::Enter, " ", keys::Enter, "Y", " ", keys::Esc},
         league::Next::RebuildMenu, 1},
    };
    for (const Case& c : cases) {
        nights.clear();
        session.dataChanged = false;
        session.makeupMode = true;  // even left over, it goes
        script(c.keys);
        EXPECT_EQ(makeupWeeks(tk, lg, session, night()), c.result) << c.what;
        EXPECT_FALSE(session.makeupMode) << c.what;
        EXPECT_EQ(static_cast<int>(nights.size()), c.nights) << c.what;
        EXPECT_EQ(console.keysLeft(), 0u) << c.what;
    }
}

TEST_F(MakeupTest, DeclinedOrRestartedItEndsToo) {
    session.dataChanged = true;
    script({" ", keys::Enter});  // "Continue anyway?" No
    EXPECT_EQ(makeupWeeks(tk, lg, session, night()), league::Next::ReturnToLoop);
    EXPECT_TRUE(shown("Data has not been saved, Continue anyway?"));
    EXPECT_TRUE(nights.empty());

    // "Abort?" inside the night starts the program again: nothing is saved.
    const std::string before = dir.read("02JAN14.KGL");
    session.dataChanged = false;
    nightResult = weekly::NightEnd::Aborted;
    script({" ", keys::Enter, " ", keys::Right, keys::Enter, " "});
    EXPECT_EQ(makeupWeeks(tk, lg, session, night()), league::Next::Restart);
    EXPECT_EQ(nights.size(), 1u);
    EXPECT_FALSE(session.makeupMode);
    EXPECT_EQ(dir.read("02JAN14.KGL"), before);
}

// A night left before its sheets (Esc at the date, say) has not folded the
// week into the season: saving it would give the later weeks totals that
// miss it. The procedure ends without offering the save.
TEST_F(MakeupTest, ANightLeftBeforeItsSheetsEndsItUnsaved) {
    for (int later : {0, 1}) {
        nights.clear();
        session.dataChanged = false;
        const std::string before = dir.read("02JAN14.KGL"), after = dir.read("03JAN21.KGL");
        if (later) {
            nightResult = weekly::NightEnd::Completed;
            script({" ", keys::Enter, " ", keys::Right, keys::Enter, " ", keys::Enter, "Y", " ", keys::Right,
                    keys::Right, keys::Enter});
        } else {
            script({" ", keys::Enter, " ", keys::Right, keys::Enter, " "});
        }
        auto run = night();
        auto stopLast = [&, run, later](tui::Toolkit& t, League& l, league::Session& s) {
            const weekly::NightEnd end = run(t, l, s);
            return nights.size() == static_cast<std::size_t>(later + 1) ? weekly::NightEnd::Stopped : end;
        };
        EXPECT_EQ(makeupWeeks(tk, lg, session, stopLast), league::Next::RebuildMenu) << later;
        EXPECT_EQ(nights.size(), static_cast<std::size_t>(later + 1));
        EXPECT_FALSE(session.makeupMode);
        EXPECT_EQ(console.keysLeft(), 0u);
        EXPECT_EQ(dir.read("03JAN21.KGL"), after) << later;
        if (!later) {
            EXPECT_EQ(dir.read("02JAN14.KGL"), before);
        }
    }
    EXPECT_FALSE(shown("Save as JAN21"));
}

// A later week's file that cannot be read: the error trap's message follows
// (the failure leaves the procedure), makeup mode ends, the league is the
// one the last good step left, and nothing is saved for that week.
TEST_F(MakeupTest, AnUnreadableLaterWeekLeavesTheLastGoodStep) {
    const std::string whole = dir.read("03JAN21.KGL");
    const std::string cut = whole.substr(0, whole.size() / 2);
    dir.write("03JAN21.KGL", cut);
    anyKey();
    choose(1);
    anyKey();
    choose(2);
    anyKey();
    saveAndReplace();
    anyKey();
    choose(3);
    int code = 0;
    try {
        makeupWeeks(tk, lg, session, night());
    } catch (const platform::DosError& e) {
        code = e.code();
    }
    EXPECT_EQ(code, platform::err::InputPastEnd);
    EXPECT_FALSE(session.makeupMode);
    EXPECT_EQ(nights.size(), 1u);
    EXPECT_EQ(kegl::testing::leagueFileBytes(lg), dir.read("02JAN14.KGL"));
    EXPECT_EQ(session.currentFileName, "JAN14") << "the next save offers the last good week's name";
    EXPECT_EQ(lg.team(1).bowler(1).stats[slot::totalPins], 310);
    EXPECT_EQ(dir.read("03JAN21.KGL"), cut);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 3);
}
