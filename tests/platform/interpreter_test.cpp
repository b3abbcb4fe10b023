/*
 * Runs small shell scripts as the command interpreter and checks which program is chosen, what
 * exit code comes back and what happens to signal handling. The fixture writes a script, makes it
 * executable and points SHELL at it, and the code under test starts whatever SHELL names. SHELL
 * belongs to the whole process, so the fixture saves it when constructed and restores it when
 * destroyed.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/interpreter.h"
#include "support/tempdir.h"

using namespace kegl;

namespace {

class InterpreterTest : public ::testing::Test {
protected:
    kegl::testing::TempDir dir;
    std::string oldShell;
    // Tells an unset SHELL from an empty one: oldShell is empty in both cases, but only the first
    // must be unset again.
    bool hadShell = false;

    InterpreterTest() {
        if (const char* s = std::getenv("SHELL")) oldShell = s, hadShell = true;
    }
    ~InterpreterTest() override {
        if (hadShell)
            ::setenv("SHELL", oldShell.c_str(), 1);
        else
            ::unsetenv("SHELL");
    }
    // An interpreter made of the script's lines.
    void interpreter(const std::string& body) {
        dir.write("sh.sh", "#!/bin/sh\n" + body);
        std::filesystem::permissions(dir.path() / "sh.sh", std::filesystem::perms::owner_all);
        ::setenv("SHELL", (dir.path() / "sh.sh").c_str(), 1);
    }
};

struct sigaction actionOf(int sig) {
    struct sigaction sa {};
    // With a null new action, sigaction only reports the current one and changes nothing.
    sigaction(sig, nullptr, &sa);
    return sa;
}

}  // namespace

TEST_F(InterpreterTest, TheInterpreterIsShellElseBinSh) {
    ::setenv("SHELL", "/bin/bash", 1);
    EXPECT_EQ(platform::commandInterpreter(), "/bin/bash");
    ::setenv("SHELL", "", 1);
    EXPECT_EQ(platform::commandInterpreter(), "/bin/sh");
    ::unsetenv("SHELL");
    EXPECT_EQ(platform::commandInterpreter(), "/bin/sh");
}

TEST_F(InterpreterTest, KeyboardSignalsInTheInterpreterLeaveTheProgramAlone) {
    // The interpreter gets the signals with their usual effect, and sends
    // the keyboard's signals to the program that started it: ignored there
    // meanwhile, and handled as before afterwards.
    interpreter("trap '' TERM\n"
                "kill -INT $PPID; kill -QUIT $PPID; kill -TSTP $PPID\n"
                "echo \"$#\" > args.txt\n"
                "exit 4\n");
    const struct sigaction before = actionOf(SIGINT);
    EXPECT_EQ(platform::runCommandInterpreter(), 4);
    EXPECT_EQ(dir.read("args.txt"), "0\n");  // no command given
    const struct sigaction after = actionOf(SIGINT);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(actionOf(SIGTSTP).sa_handler, SIG_DFL);
}

TEST_F(InterpreterTest, AnInterpreterThatIsNotThereReportsLikeAShell) {
    ::setenv("SHELL", (dir.path() / "missing").c_str(), 1);
    // A shell gives 127 for a command it cannot find.
    EXPECT_EQ(platform::runCommandInterpreter(), 127);
    interpreter("kill -KILL $$\n");
    // The script kills itself, so there is no exit code to pass on and -1 stands for that.
    EXPECT_EQ(platform::runCommandInterpreter(), -1);
}
