/*
 * Runs the team, bowler and substitute pickers and the box of editing keys on a headless console,
 * and checks what they draw and what they pick. A picker reads keys until one ends it, so its test
 * queues the keys first, then makes the call, then reads the choice from the session and the text
 * from the screen rows. The session lasts through a test, so a second call meets the selection the
 * first one left.
 */
#include "league/session.h"
#include "dialogs/pickers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "support/headless.h"
#include "tui/attr.h"
#include "tui/screen.h"
#include "tui/windows.h"

using namespace kegl;
namespace k = platform::key;

namespace {

struct PickerTest : kegl::testing::HeadlessTest {
    league::League l;
    league::Session session;

    // Only team 2 gets bowler names, so a bowler test has to select that team first. Teams and
    // bowlers count from 1, the arrays from 0.
    PickerTest() {
        l.rules.teamCount = 3;
        l.rules.bowlersPerTeam = 3;
        const char* teams[] = {"Tigers", "Lions", "Bears"};
        for (int t = 1; t <= 3; ++t) l.team(t).name() = teams[t - 1];
        const char* bowlers[] = {"Ann Smith", "Bob Jones", "Cy Young"};
        for (int b = 1; b <= 3; ++b) l.team(2).bowler(b).name = bowlers[b - 1];
    }

    // Blank-padded to the width.
    static std::string pad(std::string s, std::size_t n) {
        // resize also cuts a string longer than n, so n must be at least the text's length.
        s.resize(n, ' ');
        return s;
    }
};

}  // namespace

TEST_F(PickerTest, TheTeamPickerListsNumberedNamesOverTheHint) {
    key(k::Down);
    enter();
    dialogs::pickTeam(tk, l, session, 32);
    EXPECT_EQ(session.currentTeam, 2);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_EQ(tk.currentHelpTopic, 32);
    EXPECT_NE(row(6).find(pad(" 1...Tigers", 26)), std::string::npos);
    EXPECT_NE(row(8).find(pad(" 3...Bears", 26)), std::string::npos);

    // The list at (5, 25), one line per team plus the frame, 31 wide.
    EXPECT_EQ(row(5, 25, 1), "╔");
    // Frame at row 5, three teams on rows 6 to 8, so the bottom edge is on row 9; columns 25 to 55
    // make the 31.
    EXPECT_EQ(row(9, 25, 1), "╚");
    EXPECT_EQ(row(9, 55, 1), "╝");
    EXPECT_NE(row(7).find("2...Lions"), std::string::npos);
    // The hint box is the same under every picker.
    EXPECT_EQ(row(22, 26, 28), " Select Sub With Arrow Keys ");
    EXPECT_NE(row(23).find("<ENTER> Accepts"), std::string::npos);
    const auto& s = console.screensAtKeyWaits().back();
    EXPECT_EQ(s.at(22, 30).attr, tui::messageAttr(tk));
}

// The twelve rows include the frame: rows 5 to 16 leave ten for names. Eleven Downs from entry 1
// reach team 12, which scrolls onto the last of them, row 15. Team 5 is selected beforehand so
// that the 0 after Esc shows the selection being cleared.
TEST_F(PickerTest, TheTeamListIsAtMostTwelveRowsAndEscPicksNone) {
    l.rules.teamCount = 20;
    l.team(12).name() = "Hawks";
    session.currentTeam = 5;
    for (int i = 0; i < 11; ++i) key(k::Down);
    esc();
    dialogs::pickTeam(tk, l, session, 32);
    EXPECT_EQ(session.currentTeam, 0);
    EXPECT_EQ(row(16, 25, 1), "╚");
    EXPECT_NE(row(15).find(pad("12...Hawks", 26)), std::string::npos);  // scrolled to it
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(PickerTest, TheBowlerPickerShowsTheTeamAboveItsBowlers) {
    session.currentTeam = 2;
    l.rules.bowlersPerTeam = 10;
    l.team(2).bowler(10).name = "Dee Tenth";
    key(k::Down);
    key(k::Down);
    enter();
    dialogs::pickBowler(tk, l, session, 35);
    EXPECT_EQ(session.currentPosition, 3);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_NE(row(9).find(pad(" 2...Bob Jones", 26)), std::string::npos);
    EXPECT_NE(row(17).find(pad(" 10...Dee Tenth", 26)), std::string::npos);
    // The name is centred in 28 columns: twelve blanks, the five letters of Lions, eleven blanks.
    EXPECT_EQ(row(3, 26, 28), pad("            Lions", 28));
    EXPECT_EQ(row(7, 25, 1), "╔");
    EXPECT_EQ(row(18, 25, 1), "╚");  // ten bowlers and the frame
    EXPECT_NE(row(22).find("Select Sub With Arrow Keys"), std::string::npos);

    // Position 3 is still set from the call above, so the 0 below can only come from Esc.
    esc();
    dialogs::pickBowler(tk, l, session, 35);
    EXPECT_EQ(session.currentPosition, 0);
}

TEST_F(PickerTest, ChoosingASubstituteWithAndWithoutNewSub) {
    l.rules.substituteCount = 3;
    l.substitute(1).name = "Al";
    l.substitute(2).name = "A name longer than seventeen";
    l.substitute(3).name = "Cy";

    enter();  // "New Sub" is entry 1
    // The argument 1 puts "New Sub" ahead of the names and shifts them by one entry; picking it
    // gives 0, which is no substitute's number.
    EXPECT_EQ(dialogs::chooseSubstitute(tk, l, session, 1, 26), 0);
    EXPECT_EQ(session.currentSubstitute, 0);
    EXPECT_EQ(tk.currentHelpTopic, 26);
    EXPECT_EQ(row(6, 6, 16), "New Sub         ");
    EXPECT_EQ(row(6, 24, 2), "Al");
    // Columns start 18 apart (6, 24, 42, 60) and hold 17 characters, so a longer name is cut and
    // one blank still parts it from the next.
    EXPECT_EQ(row(6, 42, 17), "A name longer tha");
    EXPECT_EQ(row(6, 60, 17), pad("Cy", 17));

    // Two Rights reach entry 3, which is substitute 2 once "New Sub" is taken off; without that
    // entry, below, one Right is enough.
    key(k::Right);
    key(k::Right);
    enter();
    EXPECT_EQ(dialogs::chooseSubstitute(tk, l, session, 1, 26), 2);
    EXPECT_EQ(session.currentSubstitute, 2);

    key(k::Right);
    enter();
    EXPECT_EQ(dialogs::chooseSubstitute(tk, l, session, 0, 26), 2);
    EXPECT_EQ(session.currentSubstitute, 2);
    EXPECT_EQ(row(6, 6, 17), pad("Al", 17));

    // Esc leaves the selection as it was.
    key(k::Right);
    esc();
    // Since 0 already means a new substitute, Esc needs a result of its own.
    EXPECT_EQ(dialogs::chooseSubstitute(tk, l, session, 0, 26), std::nullopt);
    EXPECT_EQ(session.currentSubstitute, 2);
    EXPECT_EQ(tk.windows.count, 0);
    EXPECT_FALSE(console.lastPresent().cursor.visible);
}

// The box waits for no key and stays open after the call, hence the window count of 1 and the
// reads from the toolkit's own screen.
TEST_F(PickerTest, TheValidKeysBox) {
    dialogs::showValidKeys(tk);
    ASSERT_EQ(tk.windows.count, 1);
    const std::string top = platform::cp437ToUtf8(tui::rowText(tk.screen, 21, 10, 60));
    EXPECT_NE(top.find("[ Valid Keys ]"), std::string::npos);
    EXPECT_EQ(platform::cp437ToUtf8(tui::rowText(tk.screen, 22, 12, 56)),
              "↑↓ PG UP - PG DN Scrolls. <INS> <DEL> <Backspace> Edits.");
    EXPECT_NE(tui::rowText(tk.screen, 23).find("^Y ^U Del/Restore line. <Enter> Accepts. <Esc> Aborts."),
              std::string::npos);
    EXPECT_EQ(tk.screen.at(22, 40).attr, tui::messageAttr(tk));
    EXPECT_EQ(tk.screen.at(24, 10).ch, 200);  // frame style 2, no shadow beyond
}
