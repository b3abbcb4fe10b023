// The terminal console with keys typed ahead: the screen goes out only when
// no key waits, and at the latest when the program waits for a key; a pause
// is not taken while a key waits. The terminal is a pair of pipes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/terminal_console.h"
#include "support/piped_terminal.h"

namespace {

using namespace kegl::platform;
using Clock = std::chrono::steady_clock;

class TypeAheadTest : public ::testing::Test {
protected:
    void SetUp() override { shown(); }
    // What went to the terminal since the last call.
    std::string shown() { return terminal_.sent(); }
    void type(const std::string& keys) { terminal_.type(keys); }
    static ScreenImage screenWith(char c) {
        ScreenImage s;
        s.at(3, 5) = {static_cast<std::uint8_t>(c), 0x1F};
        return s;
    }

    kegl::testing::PipedTerminal terminal_;
    std::unique_ptr<TerminalConsole>& console_ = terminal_.console;
};

TEST_F(TypeAheadTest, TheScreenGoesOutOnceForABurstOfKeysJustBeforeTheWait) {
    console_->present(screenWith('A'));
    ASSERT_NE(shown().find('A'), std::string::npos) << "nothing typed: shown at once";
    type("xy");
    console_->present(screenWith('B'));
    EXPECT_EQ(shown(), "") << "keys waiting: not shown";
    EXPECT_EQ(console_->readKey(), "x");
    console_->present(screenWith('C'));
    EXPECT_EQ(console_->readKey(), "y");
    EXPECT_EQ(shown(), "") << "each key answered by the next without a screen between";
    console_->present(screenWith('D'));
    EXPECT_EQ(console_->readKey(0), std::nullopt);
    const std::string last = shown();
    EXPECT_NE(last.find('D'), std::string::npos) << "the keys used up: the last screen shown";
    EXPECT_EQ(last.find('B'), std::string::npos);
    EXPECT_EQ(last.find('C'), std::string::npos);
}

TEST_F(TypeAheadTest, AWaitOutsideTheConsoleShowsTheScreenWithKeysTypedAhead) {
    type("x");
    console_->present(screenWith('P'));
    EXPECT_EQ(shown(), "");
    console_->showNow();  // as a print job begins
    EXPECT_NE(shown().find('P'), std::string::npos);
    console_->showNow();
    EXPECT_EQ(shown(), "") << "shown once";
    EXPECT_EQ(console_->readKey(), "x") << "the key stays for later";
}

TEST_F(TypeAheadTest, APauseIsNotTakenWhileAKeyWaitsAndEndsWhenOneIsTyped) {
    type("x");
    const auto t0 = Clock::now();
    console_->pause(60000);
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(10)) << "typed ahead: no pause";
    EXPECT_EQ(console_->readKey(), "x");
    std::thread typist([&] { type("y"); });
    const auto t1 = Clock::now();
    console_->pause(60000);
    typist.join();
    EXPECT_LT(Clock::now() - t1, std::chrono::seconds(10)) << "a key typed during the pause ends it";
    EXPECT_EQ(console_->readKey(), "y") << "the key that ended the pause is kept";
}

}  // namespace
