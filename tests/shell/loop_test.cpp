/*
 * Runs the shell's main loop, its menus, its error trap and the two dialogs that zero scores
 * against a scripted console. A test queues its keys first and then calls into the shell, because
 * the call reads those keys as it runs; the console records the screen at each key wait, and the
 * checks read rows, windows and menu states back from there. Some tests run the whole program,
 * others bring it to the loop with enterLoop and then call loopTop, dispatch or errorTrap
 * directly. A count of zero keys left proves that the shell asked as often as the script expected.
 */
#include "shell_fixture.h"

#include "dialogs/questions.h"
#include "league/reset.h"
#include "shell/session.h"
#include "tui/menu.h"
#include "text/text.h"

using namespace kegl;
using kegl::testing::ShellTest;
namespace k = platform::key;
namespace ms = tui::menuState;

namespace {

// Menus count from 1 as they stand on the bar, and entry 0 of a menu is its title, so the first
// command of the File menu is m = 1, e = 1.
std::uint8_t state(const tui::Toolkit& tk, int m, int e) { return tk.menus.menus[m].entries[e].state; }

}  // namespace

TEST_F(ShellTest, StartsUpAndReachesTheBarThroughTheFirstPass) {
    // Nothing to load in a fresh directory: the first pass goes to the file
    // command, which says so; then the bar opens on it; End and Yes end the
    // program.
    keys(" E");
    // The space answered the message about missing data files and E was for the open File menu;
    // Enter runs the command, and Y answers the question that follows.
    enter();
    keys("Y");
    EXPECT_EQ(shell::runProgram(p()), shell::RunEnd::Ended);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(p().shell.firstPass, 1);
    // A command's code is its menu times 100 plus its entry: End is entry 7 of menu 1, so 1 * 100
    // + 7 = 107.
    EXPECT_EQ(p().shell.choice, 107);
    // The bar from column 3, the File drop-down below it, the status line.
    const int atBar = static_cast<int>(console.screensAtKeyWaits().size()) - 3;
    // atBar counts back from the last recorded wait. E, Enter and Y are the last three keys, so
    // the third screen from the end is the one that stood when E was read.
    EXPECT_EQ(row(1, 1, 44, atBar), "  File  League  Edit  Print  Options  Sort  ");
    EXPECT_EQ(row(3, 3, 20, atBar), "│  Load League File ");
    EXPECT_EQ(row(25, 46, 35, atBar), "Press F1 for help F2 for Calculator");
    EXPECT_EQ(row(25, 1, 3, atBar), "C:\\");
    EXPECT_TRUE(shown("End program?"));
    EXPECT_TRUE(shown("No data files found, Change directory, drive or select Input startup"));
    // Under the closing page: the first banner window and the desktop.
    EXPECT_GE(tk().windows.count, 2);
    // Window records count from 1 in the order of opening: record 1 is the banner's window and
    // record 2 the desktop, which is 80 columns wide.
    EXPECT_EQ(tk().windows.records[1].row, 7);
    EXPECT_EQ(tk().windows.records[2].width, 80);
}

TEST_F(ShellTest, BannerAndDesktopFromTheCommandLine) {
    std::filesystem::create_directory(dir.path() / "LEAGUE");
    // The line holds a directory and a colour number parted by a space: LEAGUE is where the
    // program works, and 02 makes the desktop green.
    program = std::make_unique<shell::Program>(console, options(kegl::testing::installedData(), "LEAGUE 02"));
    // Must be on before the run: the banner is looked for in every screen presented, not only in
    // those that stood while a key was awaited.
    console.keepAllPresents(true);
    keys(" E");
    enter();
    keys("Y");
    EXPECT_EQ(shell::runProgram(p()), shell::RunEnd::Ended);
    bool banner = false;
    for (const auto& s : console.allPresents())
        banner = banner || tui::rowText(s, 9, 33, 16) == "KEGLOMAT Ver 1.0";
    EXPECT_TRUE(banner);
    // The desktop is green (2); the program works in the directory named.
    EXPECT_EQ(tk().windows.records[2].attr, 0x2F);
    EXPECT_EQ(p().shell.statusLine, "LEAGUE");
    EXPECT_EQ(row(4, 10, 1), "*");
}

// Goes down into a directory and back up by calling command 103 directly, so no key is spent on
// the menus. The second move shows that the parent's path comes back exactly as it was at the
// start, backslash included.
TEST_F(ShellTest, ChangeDirectoryShowsWhereTheProgramIsOnTheStatusLineAtOnce) {
    enterLoop();
    std::filesystem::create_directory(dir.path() / "league");
    const std::string start = p().session.dataPath;  // "C:\\...\\" with its backslash
    script({k::ch(k::CtrlY), "league\r"});
    shell::dispatch(p(), 103);
    // As start-up shows a directory: drive, whole path, a backslash.
    EXPECT_EQ(p().shell.statusLine, start + "league\\");
    // The path has columns 1 to 45 of row 25 and the help text begins in column 46. Comparing the
    // padded width also proves that nothing of an earlier text is left behind the path.
    EXPECT_EQ(tui::rowText(tk().screen, 25, 1, 45), text::padded(start + "league\\", 45));
    script({k::ch(k::CtrlY), "..\r"});
    shell::dispatch(p(), 103);
    EXPECT_EQ(p().shell.statusLine, start);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ShellTest, DesktopColourRules) {
    const struct { const char* line; int colour; } cases[] = {
        {"C:\\LEAGUE 02", 2}, {"C:\\LEAGUE 99", 1}, {"C:\\LEAGUE", 1}, {"X 5", 5}, {"X ab", 0},
    };
    // The colour comes from what follows the space: 02 gives 2 and 5 gives 5, while 99 and a
    // missing number both give 1. Letters read as 0, and that 0 is kept and not turned into 1.
    // Each line gets a program of its own, so no colour carries over from the case before.
    for (const auto& c : cases) {
        auto pr = std::make_unique<shell::Program>(console, options("", c.line));
        shell::drawDesktop(*pr);
        EXPECT_EQ(pr->session.desktopColour, c.colour) << c.line;
        // For a line without a space find returns npos, and substr then yields the whole line,
        // which is the directory expected in that case.
        EXPECT_EQ(shell::commandLineDirectory(c.line), std::string(c.line).substr(0, std::string(c.line).find(' ')));
    }
}

TEST_F(ShellTest, MissingMenuFileEndsTheProgram) {
    program = std::make_unique<shell::Program>(console, options(""));
    // One key for each of the three requests to insert the disk, and the fourth for the message
    // that the program gives up.
    keys("1234");
    EXPECT_EQ(shell::runProgram(p()), shell::RunEnd::MenuFileMissing);
    EXPECT_EQ(console.keysLeft(), 0u);
    int inserts = 0;
    // Looks through the screens of all key waits, since each request is replaced by the next; the
    // final screen alone could not tell how often the program asked.
    for (std::size_t i = 0; i < console.screensAtKeyWaits().size(); ++i)
        if (row(11, 1, 80, static_cast<int>(i)).find("Please insert disk with KEGL.MNU") != std::string::npos) ++inserts;
    EXPECT_EQ(inserts, 3);
    EXPECT_NE(row(11).find("KEGL.MNU not found, aborting"), std::string::npos);
}

// Calls loopTop three times: without a league, with a saved one, and with unsaved changes. The
// states are worked out on the way to the bar, so each call needs an Esc queued beforehand to
// leave the bar again.
TEST_F(ShellTest, MenuStatesFollowTheLeagueAndTheOptions) {
    enterLoop();
    // Marks the first pass as done; otherwise loopTop would go to the file command, as it does at
    // start-up, and not to the bar.
    p().shell.firstPass = 1;
    esc();
    EXPECT_EQ(shell::loopTop(p()), league::Next::LoopTop);
    // No league: load only; save and the DOS shell greyed out.
    EXPECT_EQ(state(tk(), 1, 1), ms::normal);
    EXPECT_EQ(state(tk(), 1, 2), ms::disabled);
    EXPECT_EQ(state(tk(), 1, 5), ms::disabled);
    EXPECT_EQ(state(tk(), 2, 1), ms::disabled);
    EXPECT_EQ(state(tk(), 2, 3), ms::normal);
    EXPECT_EQ(state(tk(), 2, 5), ms::disabled);  // Import Roster
    EXPECT_EQ(state(tk(), 3, 1), ms::disabled);
    EXPECT_EQ(state(tk(), 3, 10), ms::disabled);  // E-mail Addresses
    EXPECT_EQ(state(tk(), 4, 5), ms::disabled);   // E-mail Sheets
    EXPECT_EQ(state(tk(), 5, 5), ms::ticked);  // proper case names
    EXPECT_EQ(state(tk(), 5, 8), ms::ticked);  // sound
    EXPECT_EQ(tk().menus.menus[2].entries[4].text, "Show Logo");

    p().session.leaguePresent = true;
    p().session.currentFileName = "MAR02";
    // The options move away from the states checked above: proper case names and sound were
    // ticked, and both must have lost their tick below.
    lg().options.nameCase = "U";
    lg().options.soundMode = 0;
    lg().options.formFeed = "N";
    lg().options.snowCheck = 1;
    lg().options.menuHelpPanel = 0;
    // The menu is read anew before loopTop sets the states for the league, so the checks that
    // follow do not rest on what the first call left in the tables.
    ASSERT_TRUE(shell::rebuildMenu(p()));
    esc();
    shell::loopTop(p());
    EXPECT_EQ(state(tk(), 1, 1), ms::ticked);
    EXPECT_EQ(state(tk(), 1, 2), ms::ticked);  // saved under MAR02
    EXPECT_EQ(state(tk(), 1, 5), ms::normal);
    EXPECT_EQ(tk().menus.menus[2].entries[1].hotKey, 'W');
    EXPECT_EQ(tk().menus.menus[2].entries[2].hotKey, 'M');
    EXPECT_EQ(state(tk(), 2, 5), ms::normal);
    for (int e = 1; e <= 10; ++e) EXPECT_EQ(state(tk(), 3, e), ms::normal) << e;
    EXPECT_EQ(state(tk(), 4, 2), ms::normal);
    EXPECT_EQ(state(tk(), 4, 3), ms::separator);  // the Print menu's line stays a line
    EXPECT_EQ(state(tk(), 4, 4), ms::normal);
    EXPECT_EQ(state(tk(), 4, 5), ms::normal);
    EXPECT_EQ(state(tk(), 6, 1), ms::normal);
    EXPECT_EQ(state(tk(), 5, 3), ms::ticked);
    EXPECT_EQ(state(tk(), 5, 4), ms::normal);
    EXPECT_EQ(state(tk(), 5, 5), ms::normal);
    EXPECT_EQ(state(tk(), 5, 6), ms::ticked);
    EXPECT_EQ(state(tk(), 5, 8), ms::normal);
    EXPECT_EQ(state(tk(), 5, 9), ms::normal);

    p().session.dataChanged = true;  // unsaved: no tick on save
    esc();
    shell::loopTop(p());
    EXPECT_EQ(state(tk(), 1, 2), ms::normal);
}

TEST_F(ShellTest, ThePrintMenuSeparatorIsNeverHighlightedOrChosen) {
    enterLoop();
    p().session.leaguePresent = true;
    lg().options.menuHelpPanel = 0;
    lg().rules.teamCount = 4;
    lg().rules.bowlersPerTeam = 4;
    // The Print drop-down opens on the averages sheet. Down passes over the
    // line to the document, Up comes back over it, End and Home land on
    // the last and first commands; then Esc twice leaves the bar.
    p().shell.choice = 402;
    namespace kk = kegl::testing::keys;
    // Six keys make six waits. The screen at wait w shows what the keys before it did: wait 0 is
    // the menu as it opened, wait 1 follows Down, and wait 4 follows Home.
    script({kk::Down, kk::Up, kk::End, kk::Home, kk::Esc, kk::Esc});
    shell::loopTop(p());
    EXPECT_EQ(console.keysLeft(), 0u);
    const char* const expected[] = {"Bowler Averages Sheet", "Print Document", "Bowler Averages Sheet",
                                    "E-mail Sheets", "Standings Sheet"};
    const int select = tk().menuColours.dropSelectAttr;
    for (int w = 0; w < 5; ++w) {
        SCOPED_TRACE(w);
        const auto& s = screenAt(w);
        std::string lit;
        for (int r = 2; r <= 8; ++r) {
            const std::string text = tui::rowText(s, r);
            // Skips blanks and the single and double vertical frame characters from column 21 on,
            // to find the first cell that belongs to the entry itself.
            const std::size_t at = text.find_first_not_of(" \xB3\xBA", 20);
            // The highlighted entry: its text in the highlight colour.
            for (const char* name : {"Standings Sheet", "Bowler Averages Sheet", "Print Document", "Treasurer's Report",
                                     "E-mail Sheets"}) {
                const std::size_t col = text.find(name);
                // find counts columns from 0 and the screen counts them from 1, hence the + 1,
                // here and for the line below.
                if (col != std::string::npos && s.at(r, static_cast<int>(col) + 1).attr == select) lit = name;
            }
            // Ten horizontal line characters in a row tell the separator from an entry with text.
            if (text.find(std::string(10, '\xC4')) != std::string::npos && at != std::string::npos) {
                EXPECT_NE(s.at(r, static_cast<int>(at) + 1).attr, select) << "the line was highlighted";
            }
        }
        // Were no entry highlighted, lit would still be empty and the comparison would fail, so a
        // lost highlight is caught as well as a wrong one.
        EXPECT_EQ(lit, expected[w]);
    }
}

TEST_F(ShellTest, EndAsksOneOfTwoQuestions) {
    enterLoop();
    enter();  // "End program?" starts on Yes
    EXPECT_EQ(shell::dispatch(p(), 107), league::Next::End);
    EXPECT_EQ(row(16, 29, 12), "End program?");

    p().session.dataChanged = true;
    // The same key as before gives the opposite result, because Enter takes whichever answer the
    // question starts on.
    enter();  // with unsaved data the question starts on No
    EXPECT_EQ(shell::dispatch(p(), 107), league::Next::LoopTop);
    EXPECT_EQ(row(16, 22, 36), "Data has not been saved, End anyway?");
    // Esc counts as No, so the loop goes on and the data stays in memory.
    esc();
    EXPECT_EQ(shell::dispatch(p(), 107), league::Next::LoopTop);
}

TEST_F(ShellTest, TheCommandsOfTeamsAndBowlersDoNothingWithoutThem) {
    enterLoop();
    p().session.leaguePresent = true;
    p().session.dataChanged = false;
    lg().rules.substituteCount = 3;  // substitutes alone are no league
    const int windows = tk().windows.count;
    const std::size_t screens = mark();
    // No keys are queued for these commands. Three things must stay as they were: the number of
    // open windows, the number of key waits and the mark for changed data.
    for (int code : {102, 201, 205, 301, 302, 303, 304, 306, 308, 401, 402, 601}) {
        EXPECT_EQ(shell::dispatch(p(), code), league::Next::LoopTop) << code;
        EXPECT_EQ(tk().windows.count, windows) << code;
    }
    EXPECT_EQ(mark(), screens) << "no key was waited for";
    EXPECT_FALSE(p().session.dataChanged);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SCREEN.TXT"));
}

TEST_F(ShellTest, ZeroingScoresAndStandings) {
    enterLoop();
    league::League& l = lg();
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 2;
    l.rules.substituteCount = 1;
    // Fills a third team and a third bowler although the league counts only two of each, so a
    // clearing loop that runs past the counts shows up in the checks below.
    for (int t = 1; t <= 3; ++t) {
        l.team(t).name() = "T" + std::to_string(t);
        l.team(t).teamStats().fill(5);
        for (int b = 1; b <= 3; ++b) l.team(t).bowler(b).stats.fill(7);
    }
    l.substitute(1).stats.fill(9);
    l.highScores[36] = {"Ann", 280};
    l.weeklyHighs[1] = {"Bob", 250};

    keys("N");
    EXPECT_EQ(dialogs::clearScores(tk(), l), league::Next::LoopTop);
    EXPECT_EQ(l.team(1).teamStats()[0], 5);
    // Esc differs from N: both leave the scores alone, but N returns to the loop while Esc asks
    // for the menu to be rebuilt.
    esc();
    EXPECT_EQ(dialogs::clearScores(tk(), l), league::Next::RebuildMenu);
    // Drops the sounds of the two refused calls, so that front() is the first sound of the call
    // that clears.
    console.clearSounds();
    keys("Y");
    EXPECT_EQ(dialogs::clearScores(tk(), l), league::Next::LoopTop);
    EXPECT_EQ(console.sounds().front(), platform::Sound::SweepDown);  // the beep first
    EXPECT_EQ(l.team(2).teamStats(), league::Slots{});
    const league::Slots& kept = l.team(2).bowler(2).stats;
    // Of a bowler's slots, 5, 8 and 9 keep their old 7 and the others go to 0.
    for (int i = 0; i < league::kSlots; ++i)
        EXPECT_EQ(kept[i], (i == 5 || i == 8 || i == 9) ? 7 : 0) << "slot " << i;
    EXPECT_EQ(l.substitute(1).stats, league::Slots{});  // a substitute loses its average too
    // The high scores are cleared with the statistics, while the weekly highs stay.
    EXPECT_EQ(l.highScores[36], league::Record{});
    EXPECT_EQ(l.weeklyHighs[1].name, "Bob");
    EXPECT_EQ(l.team(3).teamStats()[0], 5);  // outside teamCount
    EXPECT_EQ(l.team(1).bowler(3).stats[0], 7);
    EXPECT_EQ(l.team(1).name(), "T1");

    // The clearing above left these at 0, so they get new values; otherwise the next checks could
    // not tell cleared from untouched.
    l.team(1).teamStats().fill(3);
    l.team(1).bowler(1).stats.fill(3);
    keys("Y ");
    EXPECT_EQ(dialogs::clearTeamStandings(tk(), l), league::Next::LoopTop);
    EXPECT_TRUE(shown("Team scores now Zero"));
    EXPECT_EQ(l.team(1).teamStats(), league::Slots{});
    // This command zeroes the teams only; the bowlers keep their figures, unlike with clearScores.
    EXPECT_EQ(l.team(1).bowler(1).stats[0], 3);
    esc();
    EXPECT_EQ(dialogs::clearTeamStandings(tk(), l), league::Next::RebuildMenu);
}

TEST_F(ShellTest, TheErrorTrapNamesEachFailureInTheMessageBox) {
    enterLoop();
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {5, "Illegal Function Call"}, {24, "Device Timeout"}, {27, "Printer Error"},
        {52, "Bad Filename Or Number"}, {53, " Not Found"}, {57, "Device I/O Error"}, {61, "Disk full"},
        {62, "Input Past End Of File"}, {68, "Device Unavailable"},
        {70, "Write protected Disk/ Permission Denided"}, {71, "Disk Not Ready"}, {72, "Disk Media Error"},
        {76, "Path Not Found"}, {9, "An error--9 Trying to recover"},
        {7, "Out Of Memory, remove memory resident programs or delete KEGLHELP.HLP"},
    };
    for (const auto& c : cases) {
        const std::size_t since = mark();
        const int tones = beeps();
        keys(" ");  // the message's key
        if (c.code == 7) keys("N");  // a fatal failure asks whether to end
        // False means that the loop resumes and true that the program ends. Even the fatal code 7
        // resumes here, because its question is answered with N.
        EXPECT_FALSE(shell::errorTrap(p(), c.code));
        EXPECT_GT(beeps(), tones) << c.code;
        // The box on row 11, the text centred in it, the error tone first.
        ASSERT_GT(mark(), since) << c.code;
        // since was the number of waits before the call, which makes it the index of the first
        // wait after it. Matching the frame on both sides of the text leaves no room for a longer
        // message.
        const std::string boxRow = row(11, 1, 80, static_cast<int>(since));
        EXPECT_NE(boxRow.find("\u2551 " + std::string(c.text) + " \u2551"), std::string::npos) << boxRow;
        EXPECT_EQ(console.keysLeft(), 0u) << c.code;
    }
}

TEST_F(ShellTest, ErrorTrapClosesWindowsAndResumes) {
    enterLoop();
    // Plays the part of a window that a command had open when it failed; the trap has to close it.
    tui::openWindow(tk(), {.row = 5, .col = 5, .height = 5, .width = 20, .attr = 7, .explode = 0});
    keys(" ");
    EXPECT_FALSE(shell::errorTrap(p(), 62));
    EXPECT_NE(row(11).find("Input Past End Of File"), std::string::npos);
    // The command's window goes; the desktop is drawn anew over the banner's.
    ASSERT_EQ(tk().windows.count, 2);
    EXPECT_EQ(tk().windows.records[2].width, 80);
    EXPECT_EQ(tk().windows.records[2].height, 25);

    // Out of string space: the message twice, then the End question; No
    // resumes the loop.
    console.screensAtKeyWaits();
    const std::size_t before = console.screensAtKeyWaits().size();
    // Two spaces for the message shown twice, then N for the question: three keys, hence the three
    // further waits expected below.
    keys("  N");
    EXPECT_FALSE(shell::errorTrap(p(), 14));
    const auto& screens = console.screensAtKeyWaits();
    ASSERT_EQ(screens.size(), before + 3);
    for (std::size_t i = before; i < before + 2; ++i)
        EXPECT_NE(row(11, 1, 80, static_cast<int>(i)).find("Out of String Space,"), std::string::npos);
    EXPECT_EQ(row(16, 29, 12), "End program?");
    // Code 7 shows its message once, so a single space comes before the answer; Y makes the trap
    // return true.
    keys(" Y");
    EXPECT_TRUE(shell::errorTrap(p(), 7));
}

namespace {

std::vector<std::uint8_t> installedMenuBytes() {
    const std::string bytes = kegl::testing::TempDir::readFile(kegl::testing::installedData() + "/KEGL.MNU");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

// Each case puts an unusable menu file where the program looks first. The program must say so
// once, go on with the installed file, and stay silent when the menu is read again.
TEST_F(ShellTest, ADamagedMenuFileInTheStartFolderGivesWayToTheInstalledOne) {
    const std::vector<std::uint8_t> installed = installedMenuBytes();
    tui::MenuFile real;
    tui::parseMenuFile(installed, real);
    tui::MenuFile noEnd = real;
    // Without a league, the menu is read with Save and DOS Shell greyed out.
    tui::setMenuItem(real.tables, 1, 2, 0, "");
    tui::setMenuItem(real.tables, 1, 5, 0, "");
    noEnd.tables.menus[1].lastItem = 6;  // the End command's entry is gone
    // The serializer writes this file, so it is not the format but the missing End command that
    // must get it refused.
    const auto withoutEnd = tui::serializeMenuFile(noEnd);
    std::string noise(installed.size(), '\0');
    std::uint32_t seed = 7;
    // A linear congruential generator with a fixed seed gives the same bytes on every run. The top
    // eight bits are taken because the low bits of such a generator repeat after short periods.
    // The multiplication wraps, which is well defined for unsigned values.
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", std::string(installed.begin(), installed.begin() + static_cast<std::ptrdiff_t>(installed.size() / 3))},
        {"random bytes", noise},
        {"without End", std::string(withoutEnd.begin(), withoutEnd.end())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("KEGL.MNU", c.bytes);
        program = std::make_unique<shell::Program>(console, options(kegl::testing::installedData()));
        // The console is shared by the cases; starting the search at this mark keeps the message
        // of an earlier case from passing for this one's.
        const std::size_t since = mark();
        keys(" ");  // the message, once
        enterLoop();
        EXPECT_TRUE(shown("KEGL.MNU is damaged, the installed copy is used", since));
        EXPECT_EQ(tk().menus, real.tables);
        EXPECT_EQ(tk().menuColours, real.colours);
        // Read again after a command: no second message (no key is left).
        EXPECT_TRUE(shell::rebuildMenu(p()));
        // Seven entries mean that End is there, also in the case whose own file stops at 6.
        EXPECT_EQ(tk().menus.menus[1].lastItem, 7);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(ShellTest, ADamagedMenuFileWithNoInstalledOneEndsTheProgram) {
    const std::vector<std::uint8_t> installed = installedMenuBytes();
    // One byte short is enough for the file to count as damaged.
    dir.write("KEGL.MNU", std::string(installed.begin(), installed.end() - 1));
    program = std::make_unique<shell::Program>(console, options(""));
    // Start-up is skipped here, so the directory in which rebuildMenu looks for the file has to be
    // set by hand.
    p().session.dataPath = tui::currentDirectoryText(true);
    // One key for the message about the damage and one for the message that the program gives up;
    // the request to insert a disk must not come between them.
    keys("  ");
    EXPECT_FALSE(shell::rebuildMenu(p()));
    EXPECT_TRUE(shown("KEGL.MNU is damaged"));
    EXPECT_TRUE(shown("KEGL.MNU not found, aborting"));
    EXPECT_FALSE(shown("Please insert disk with KEGL.MNU"));
    EXPECT_EQ(console.keysLeft(), 0u);
}

// The soundness check works on the raw bytes and the command check on the parsed tables, so the
// file has to pass both. The tests with damaged files depend on it as their replacement.
TEST(MenuData, TheInstalledMenuFileIsSoundAndHoldsEveryCommand) {
    const std::vector<std::uint8_t> bytes = installedMenuBytes();
    EXPECT_TRUE(tui::menuFileIsSound(bytes));
    tui::MenuFile file;
    tui::parseMenuFile(bytes, file);
    EXPECT_TRUE(shell::menuHasCommands(file.tables));
}

// A menu file may lack Import Roster and still be accepted. With a league present loopTop enables
// entries of the League menu, and it must not bring back a fifth one that the file does not have.
TEST_F(ShellTest, AMenuFileOfItsOwnWithoutImportRosterIsUsedAsItIs) {
    // As Menu Colors wrote it before the League menu had its fifth entry.
    tui::MenuFile older;
    tui::parseMenuFile(installedMenuBytes(), older);
    tui::setMenuItem(older.tables, 2, 5, -4, "");
    older.tables.menus[2].lastItem = 4;
    const auto bytes = tui::serializeMenuFile(older);
    dir.write("KEGL.MNU", std::string(bytes.begin(), bytes.end()));
    enterLoop();
    p().session.leaguePresent = true;
    esc();
    shell::loopTop(p());
    EXPECT_EQ(tk().menus.menus[2].lastItem, 4) << "no entry without a text is made up";
    EXPECT_EQ(state(tk(), 2, 1), ms::normal);
    EXPECT_EQ(console.keysLeft(), 0u);
}
