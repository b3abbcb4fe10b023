// A program run on a headless console in a fresh directory, with the build's
// data folder as the installation.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "shell/menuloop.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/tempdir.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::testing {

class ShellTest : public ::testing::Test {
protected:
    TempDir dir;
    platform::HeadlessConsole console;
    std::unique_ptr<shell::Program> program;

    ShellTest() { program = std::make_unique<shell::Program>(console, options(installedData())); }

    static shell::StartOptions options(const std::string& install, const std::string& commandLine = "") {
        shell::StartOptions o;
        o.installDataDir = install;
        o.commandLine = commandLine;
        o.quickBanner = true;
        return o;
    }

    shell::Program& p() { return *program; }
    tui::Toolkit& tk() { return program->tk; }
    league::League& lg() { return program->league; }

    void keys(const std::string& typed) { console.type(typed); }
    void key(const platform::Key& k) { console.pushKey(k); }
    void enter() { console.pushKey(platform::key::ch(platform::key::Enter)); }
    void esc() { console.pushKey(platform::key::ch(platform::key::Esc)); }

    // The state the menu loop runs in, without the banner: the base
    // windows, the start directory, the help settings and the menu read.
    void enterLoop() {
        shell::Program& pr = p();
        pr.shell.dataPath = shell::currentDirectoryText();
        pr.shell.statusLine = pr.shell.dataPath;
        tui::openWindow(pr.tk, 7, 31, 11, 20, 14, 2, 1, 0);
        shell::drawDesktop(pr);
        pr.tk.help.helpPath = pr.shell.dataPath;
        pr.tk.help.fallbackPath = pr.options.installDataDir + "/";
        ASSERT_TRUE(shell::rebuildMenu(pr));
    }

    // Screen rows as text, for the screen a widget showed while waiting.
    std::string row(int r, int col = 1, int width = 80, int wait = -1) const {
        const auto& screens = console.screensAtKeyWaits();
        const platform::ScreenImage& s = wait < 0 ? screens.back() : screens.at(static_cast<std::size_t>(wait));
        return platform::cp437ToUtf8(tui::rowText(s, r, col, width));
    }

    // Whether any screen shown at a key wait holds this text.
    bool shown(const std::string& utf8) const {
        const std::string text = platform::utf8ToCp437(utf8);
        for (const auto& s : console.screensAtKeyWaits())
            for (int r = 1; r <= 25; ++r)
                if (tui::rowText(s, r).find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace kegl::testing
