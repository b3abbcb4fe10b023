// Every byte of code page 437 on terminals of several types without a UTF-8
// locale: drawn in plain ASCII, or from the terminal's own line-drawing set
// where its acsc lists a character like it.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "support/piped_terminal.h"
#include "support/terminal_stream.h"

namespace {

using namespace kegl::platform;

TEST(TerminalLook, WithoutUtf8EveryByteIsAsciiOrInTheTerminalsOwnLineDrawingSet) {
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    ScreenImage all;
    for (int b = 0; b < 256; ++b) all.cells[static_cast<std::size_t>(b)] = {static_cast<std::uint8_t>(b), 0x1F};
    for (const char* term : {"xterm", "xterm-256color", "screen", "tmux-256color", "linux", "vt100"}) {
        SCOPED_TRACE(term);
        kegl::testing::PipedTerminal terminal(term);
        terminal.console->present(all);
        const kegl::testing::WrittenCharacters w = kegl::testing::readTerminalStream(terminal.sent(), term);
        EXPECT_EQ(w.faultCount, 0) << ::testing::PrintToString(w.faults);
        for (char c : {'l', 'q', 'k', 'x', 'm', 'j'}) EXPECT_EQ(w.lineDrawing.count(c), 1u) << c;
    }
}

}  // namespace
