// The program run in a tmux pane as a user starts it, and the steps every
// real-terminal test of it goes through: the opening screens and the End
// command.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tmux.h"

namespace kegl::testing {

// The shell command that starts `program` in `dir` with a UTF-8 locale and
// the settings in `env`, then says how it ended and keeps the pane open.
// `after` runs between the two (with its own "; ").
inline std::string programCommand(const std::filesystem::path& dir, const std::string& program = KEGL_PROGRAM,
                                  const std::string& env = "TERM=tmux-256color LANG=C.UTF-8",
                                  const std::string& after = "") {
    return "cd " + shellQuote(dir.string()) + " && env -u LC_ALL " + env + " " + shellQuote(program) +
           "; echo \"program ended: $?\"; " + after + "exec cat";
}

// Waits until the screen no longer shows `gone`.
inline bool waitWithout(const Tmux& tmux, const std::string& gone) {
    return tmux.waitFor(
        [&](const std::vector<std::string>& pane) { return screenText(pane).find(gone) == std::string::npos; });
}

// Escape, and the screen without `gone`: a key sent sooner would be read
// with the Escape as an Alt key.
inline bool escapeFrom(const Tmux& tmux, const std::string& gone) {
    tmux.keys("Escape");
    return waitWithout(tmux, gone);
}

// The banner (and its two pauses), the information window and the opening
// help page, each passed with a key.
inline ::testing::AssertionResult passTheOpening(const Tmux& tmux) {
    const struct {
        const char* shown;
        const char* keys;
    } steps[] = {{"KEGLOMAT Ver 1.0", "Space Space"}, {"[ KEGLOMAT ]", "Space"}, {"Welcome to KEGLOMAT", "Space"}};
    for (const auto& step : steps) {
        if (!tmux.waitForText(step.shown))
            return ::testing::AssertionFailure() << "no \"" << step.shown << "\":\n" << screenText(tmux.capture());
        tmux.keys(step.keys);
    }
    return ::testing::AssertionSuccess();
}

// From the bar: File, End Program, Yes, the end panel, and the program's
// exit status 0.
inline ::testing::AssertionResult endThroughTheFileMenu(const Tmux& tmux) {
    const struct {
        const char* keys;
        const char* shown;
    } steps[] = {{"F", "End Program"},
                 {"E Enter", "End program?"},
                 {"Y", "Thank you for using KEGLOMAT"},
                 {"Space", "program ended: 0"}};
    for (const auto& step : steps) {
        tmux.keys(step.keys);
        if (!tmux.waitForText(step.shown))
            return ::testing::AssertionFailure() << "no \"" << step.shown << "\":\n" << joinLines(tmux.capture());
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kegl::testing
