// The program run in a tmux pane as a user starts it, and the steps every
// real-terminal test of it goes through: the opening screens and the End
// command.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/tempdir.h"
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

// One step of a walk through the program's screens: wait until the pane
// shows `shown`, send `keys`, and wait until it no longer shows `gone`
// (each when given).
struct WalkStep {
    const char* shown = nullptr;
    const char* keys = nullptr;
    const char* gone = nullptr;
};

// The steps in order; the first that does not come about is named, with
// the pane as it was.
inline ::testing::AssertionResult walk(const Tmux& tmux, std::initializer_list<WalkStep> steps) {
    for (const WalkStep& step : steps) {
        if (step.shown != nullptr && !tmux.waitForText(step.shown))
            return ::testing::AssertionFailure() << "no \"" << step.shown << "\":\n" << joinLines(tmux.capture());
        if (step.keys != nullptr) tmux.keys(step.keys);
        if (step.gone != nullptr && !waitWithout(tmux, step.gone))
            return ::testing::AssertionFailure() << "still \"" << step.gone << "\":\n" << joinLines(tmux.capture());
    }
    return ::testing::AssertionSuccess();
}

// The banner (and its two pauses), the information window and the opening
// help page, each passed with a key.
inline ::testing::AssertionResult passTheOpening(const Tmux& tmux) {
    return walk(tmux,
                {{"KEGLOMAT Ver 1.0", "Space Space"}, {"[ KEGLOMAT ]", "Space"}, {"Welcome to KEGLOMAT", "Space"}});
}

// The file the list of league files offers first, loaded; back on the bar,
// the File menu closed. Escape waits for the screen to change before a
// key that would be read with it as an Alt key.
inline ::testing::AssertionResult loadTheFileOffered(const Tmux& tmux) {
    return walk(tmux, {{"[ Choose Filename ]", "Enter"}, {"Load League File", "Escape", "Load League File"}});
}

// From the bar: League, Weekly League Night, and the date offered taken;
// the week number is asked next.
inline ::testing::AssertionResult openTheLeagueNight(const Tmux& tmux) {
    return walk(tmux, {{nullptr, "L"}, {"Weekly League Night", "W Enter"}, {"Please enter the date:", "Enter"}});
}

// From the bar: File, End Program, Yes, the end panel, and the program's
// exit status 0.
inline ::testing::AssertionResult endThroughTheFileMenu(const Tmux& tmux) {
    return walk(tmux, {{nullptr, "F"},
                       {"End Program", "E Enter"},
                       {"End program?", "Y"},
                       {"Thank you for using KEGLOMAT", "Space"},
                       {"program ended: 0"}});
}

// The same when the league holds changes not saved: "End anyway?" is
// answered Yes.
inline ::testing::AssertionResult endUnsavedThroughTheFileMenu(const Tmux& tmux) {
    return walk(tmux, {{nullptr, "F"},
                       {"End Program", "E Enter"},
                       {"Data has not been saved, End anyway?", "Y"},
                       {"Thank you for using KEGLOMAT", "Space"},
                       {"program ended: 0"}});
}

// A test that runs the program in a tmux pane of its own, in a fresh
// folder: keys sent, the pane read back as text.
class ProgramInTerminal : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Tmux> tmux;

    // The program started in `where` (the test's folder unless given) with
    // the settings in `env`; `after` runs once it has ended.
    void start(const std::string& env = "TERM=tmux-256color LANG=C.UTF-8", const std::string& after = "",
               const std::filesystem::path& where = {}) {
        tmux = std::make_unique<Tmux>(programCommand(where.empty() ? dir.path() : where, KEGL_PROGRAM, env, after));
        ASSERT_EQ(tmux->started().status, 0) << tmux->started().out;
    }
    bool waitFor(const std::string& t) const { return tmux->waitForText(t); }
    std::string text() const { return screenText(tmux->capture()); }
    void keys(const std::string& k) const { tmux->keys(k); }
    bool escapeFrom(const std::string& gone) const { return kegl::testing::escapeFrom(*tmux, gone); }
};

}  // namespace kegl::testing
