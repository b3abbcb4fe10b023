// The program's screens on terminals of several types without a UTF-8
// locale: every character it writes is plain ASCII, or, inside the alternate
// character set, one that the terminal's own acsc lists. tmux draws every
// line-drawing letter whatever TERM the program was given, so the pane
// cannot show a fault here: the bytes the program wrote are read instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "program_run.h"
#include "support/leaguefile_bytes.h"
#include "support/terminal_stream.h"
#include "support/leagues.h"

namespace {

using namespace kegl;
using namespace kegl::testing;

// Two teams of one bowler: the league night is two sheets long.
league::League smallLeague() { return tuesdayTrios(3, true); }

class CharsetTerminalTest : public ProgramInTerminal, public ::testing::WithParamInterface<const char*> {};

TEST_P(CharsetTerminalTest, EveryCharacterIsAsciiOrOneTheTerminalsLineDrawingSetLists) {
    const std::string term = GetParam();
    ASSERT_FALSE(terminfoString(term, "acsc").empty()) << "no terminfo entry with acsc for " << term;
    dir.write("03JAN19.KGL", leagueFileBytes(smallLeague()));
    const std::filesystem::path record = dir.path() / "terminal.out";
    // The program waits for a line, so that no byte of it goes by before
    // the recording starts.
    tmux = std::make_unique<Tmux>("read -r go; " + programCommand(dir.path(), KEGL_PROGRAM,
                                                                  "-u LC_CTYPE TERM=" + term + " LANG=C"));
    ASSERT_EQ(tmux->started().status, 0) << tmux->started().out;
    const RunResult piped = tmux->recordOutput(record);
    ASSERT_EQ(piped.status, 0) << piped.out;
    keys("Enter");

    // The menu bar with a menu open and the help panel; a help page, a score
    // sheet and its question box, the report viewer, the picture.
    ASSERT_TRUE(passTheOpening(*tmux));
    ASSERT_TRUE(walk(*tmux, {{"[ Choose Filename ]", "Enter"},
                             {"choose a command", "F1"},
                             {"ESC - Cancel", "Escape", "ESC - Cancel"},
                             {"Load League File", "Escape", "Load League File"}}));
    ASSERT_TRUE(openTheLeagueNight(*tmux));
    ASSERT_TRUE(walk(*tmux, {{"Please enter the Week Number:", "Enter"},
                             {"Starting lane", "Enter"},
                             {"Correct (Y/N/<P>osition:", "Enter"}}));
    for (const char* team : {"Pin Pals", "Gutter Kings"}) {
        SCOPED_TRACE(team);
        ASSERT_TRUE(walk(*tmux, {{"Enter the number of subs for this team.", "Enter"},
                                 {"Pg Up To Redo Subs", "Escape"},
                                 {"Correct (Y/N/<F>orfeit?", "Y Enter", "Correct (Y/N/<F>orfeit?"}}));
    }
    ASSERT_TRUE(walk(*tmux, {{"Weekly League Night", "Escape", "Weekly League Night"},
                             {nullptr, "P"},
                             {"Standings Sheet", "S Enter"},
                             {"[ Preview Save Or Print File ]", "Down Enter"},
                             {"Enter Comment if any", "Enter"},
                             {"PG Up PG Dn ESC", "Escape", "PG Up PG Dn ESC"},
                             {"Bowler Averages Sheet", "Escape", "Bowler Averages Sheet"},
                             {nullptr, "L"},
                             {"Show Logo", "S Enter", "File  League"},
                             {nullptr, "Space"},
                             {"Show Logo", "Escape", "Show Logo"}}));
    ASSERT_TRUE(walk(*tmux, {{nullptr, "F"},
                             {"End Program", "E Enter"},
                             {"Data has not been saved, End anyway?", "Y"},
                             {"Thank you for using KEGLOMAT", "Space"}}));

    // The pane's last words came after the program's: the recording holds
    // everything once they are in it.
    std::string bytes;
    ASSERT_TRUE(tmux->waitFor([&](const std::vector<std::string>&) {
        bytes = TempDir::readFile(record.string());
        return bytes.find("program ended: 0") != std::string::npos;
    }));
    const WrittenCharacters w = readTerminalStream(bytes, term);
    EXPECT_EQ(w.faultCount, 0) << ::testing::PrintToString(w.faults);
    // Frames are still joined lines where the terminal has them.
    for (char c : {'l', 'q', 'k', 'x', 'm', 'j'}) EXPECT_EQ(w.lineDrawing.count(c), 1u) << c;
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, CharsetTerminalTest,
                         ::testing::Values("xterm", "xterm-256color", "screen", "tmux-256color", "linux", "vt100"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
