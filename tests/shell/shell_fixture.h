// A program run on a headless console in a fresh directory, with the build's
// data folder as the installation.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/headless.h"
#include "tui/services.h"
#include "shell/menuloop.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "support/tempdir.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::testing {

class ShellTest : public ::testing::Test, public Scripted {
protected:
    TempDir dir;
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

    void keys(const std::string& typed) { type(typed); }

    // The state the menu loop runs in, without the banner: the base
    // windows, the start directory, the help settings and the menu read.
    void enterLoop() {
        shell::Program& pr = p();
        pr.session.dataPath = tui::currentDirectoryText(true);
        pr.session.installDataDir = pr.options.installDataDir;
        pr.shell.statusLine = pr.session.dataPath;
        tui::openWindow(pr.tk, {.row = 7, .col = 31, .height = 11, .width = 20, .attr = 14, .explode = 0});
        shell::drawDesktop(pr);
        pr.tk.help.helpPath = pr.session.dataPath;
        pr.tk.help.fallbackPath = pr.options.installDataDir + "/";
        ASSERT_TRUE(shell::rebuildMenu(pr));
    }

    // The menu loop with the bar opened on command `choice`: Enter runs it,
    // its keys follow, Esc leaves the bar's drop-down, then File, End and
    // Yes end the run. How the run ended.
    shell::RunEnd runFromTheBar(int choice, const std::vector<platform::Key>& commandKeys) {
        p().shell.firstPass = 1;
        p().shell.choice = choice;
        enter();
        script(commandKeys);
        esc();
        keys("FE");
        enter();
        keys("Y");
        return shell::menuLoop(p());
    }
};

}  // namespace kegl::testing
