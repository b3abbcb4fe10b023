#include "shell/menuloop.h"

#include <exception>
#include <new>

#include "dialogs/questions.h"
#include "platform/doserror.h"
#include "shell/startup.h"
#include "tui/attr.h"
#include "tui/choice.h"
#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/menu.h"
#include "tui/message.h"
#include "tui/prompt.h"
#include "tui/pullmenu.h"
#include "tui/screen.h"
#include "tui/services.h"
#include "text/text.h"
#include "tui/windows.h"

namespace kegl::shell {

namespace {

// The screen base of the loop: the first banner window and the desktop.
constexpr int kBaseWindows = 2;

// Shows a help page left open (helpMode 2) and tells whether a window
// came up for it, so the caller closes only what was opened.
bool showHelpPanel(tui::Toolkit& tk, int topic) {
    const int before = tk.windows.count;
    tk.help.helpMode = 2;
    tui::showHelp(tk, topic);
    tk.help.helpMode = 1;
    return tk.windows.count > before;
}

void setItem(tui::Toolkit& tk, int menu, int item, int op, const std::string& text = "") {
    tui::setMenuItem(tk.menus, menu, item, op, text);
}

// Enables an entry of the league's commands. The menu file's layout lines
// (separators, blank and shaded rows) stay what they are: a separator made
// "normal" would be highlighted and chosen like a command. An entry a menu
// file of its own lacks (one written before the entry was added) is not
// made up as a line without a text.
void enableItem(tui::Toolkit& tk, int menu, int item) {
    const std::uint8_t st = tk.menus.menus[menu].entries[item].state;
    if (st == tui::menuState::separator || st == tui::menuState::blank || st == tui::menuState::shaded ||
        st == tui::menuState::cleared)
        return;
    setItem(tk, menu, item, 1);
}

// The league's options as the toolkit works with them.
void applyOptions(Program& p) {
    p.tk.soundMode = p.league.options.soundMode;
    p.tk.snowCheck = p.league.options.snowCheck;
    p.tk.prompt.nameCase = p.league.options.nameCase;
}

}  // namespace

bool menuHasCommands(const tui::MenuTables& t) {
    // The entries the loop sets and the commands are on: File 1..7 (End is
    // 7), League 1..4, Edit 1..9, Print 1..4, Options 1..9, Sort 1; and the
    // help file's name in menu 0.
    static constexpr int kLastNeeded[7] = {2, 7, 4, 9, 4, 9, 1};
    if (t.lastMenu < 6 || t.barMenus < 6) return false;
    for (int m = 0; m <= 6; ++m)
        if (t.menus[m].lastItem < kLastNeeded[m]) return false;
    return true;
}

namespace {

// Reads the menu file: the start folder's, or the installation's when the
// start folder has none or a damaged one (said once a run, then the
// installed one is taken quietly).
tui::MenuFileRead loadMenuFile(Program& p) {
    tui::Toolkit& tk = p.tk;
    const std::string own = p.session.dataPath + "KEGL.MNU";
    const std::string installed = p.session.installDataDir.empty() ? "" : p.session.installDataDir + "/KEGL.MNU";
    const bool haveInstalled = !installed.empty() && tui::fileExists(installed) == 0;
    if (tui::fileExists(own) == 0 || !haveInstalled) {
        const tui::MenuFileRead r = tui::readMenuFile(tk, own, menuHasCommands);
        if (r != tui::MenuFileRead::Damaged) return r;
        if (!haveInstalled) {
            tui::messageBox(tk, "KEGL.MNU is damaged");
            return r;
        }
        if (!p.shell.menuDamageTold) tui::messageBox(tk, "KEGL.MNU is damaged, the installed copy is used");
        p.shell.menuDamageTold = true;
    }
    const tui::MenuFileRead r = tui::readMenuFile(tk, installed, menuHasCommands);
    if (r == tui::MenuFileRead::Damaged) tui::messageBox(tk, "KEGL.MNU is damaged");
    return r;
}

}  // namespace

bool rebuildMenu(Program& p) {
    tui::Toolkit& tk = p.tk;
    for (;;) {
        tk.lastKey = 0;
        p.session.makeupMode = false;
        tui::clearMenus(tk.menus, true);
        const tui::MenuFileRead read = loadMenuFile(p);
        if (read == tui::MenuFileRead::Read) break;
        if (read == tui::MenuFileRead::Damaged) {
            // Inserting a disk mends nothing here.
            tui::messageBox(tk, "KEGL.MNU not found, aborting");
            return false;
        }
        ++p.shell.menuRetries;
        tui::messageBox(tk, "Please insert disk with KEGL.MNU");
        if (p.shell.menuRetries >= 3) {
            tui::messageBox(tk, "KEGL.MNU not found, aborting");
            return false;
        }
    }
    if (p.shell.openingPage) {
        const bool shown = showHelpPanel(tk, 63);
        tui::waitForKey(tk, 20000);
        if (shown) tui::closeWindow(tk);
    }
    tui::flushKeyboard(tk);
    p.shell.openingPage = false;
    if (!p.session.leaguePresent) {
        setItem(tk, 1, 2, 0);
        setItem(tk, 1, 5, 0);
    }
    return true;
}

Next loopTop(Program& p) {
    tui::Toolkit& tk = p.tk;
    league::League& lg = p.league;
    applyOptions(p);
    tui::splitAttr(tk.menuColours.barAttr, tk.palette.formFg, tk.palette.formBg);
    tui::setCursor(tk, 1, 1);
    tui::showCursor(tk, false);

    if (!p.session.leaguePresent) {
        setItem(tk, 1, 1, 1);
    } else {
        setItem(tk, 1, 2, 1);
        setItem(tk, 1, 2, 5, "S");
        setItem(tk, 2, 1, 1);
        setItem(tk, 2, 1, 5, "W");
        setItem(tk, 2, 2, 1);
        setItem(tk, 2, 2, 5, "M");
        setItem(tk, 2, 3, 1);
        for (int e = 5; e <= 6; ++e) enableItem(tk, 2, e);
        for (int e = 1; e <= 11; ++e) enableItem(tk, 3, e);
        for (int e = 1; e <= 6; ++e) enableItem(tk, 4, e);
        setItem(tk, 6, 1, 1);
        setItem(tk, 1, 1, 2);
    }
    if (!p.session.dataChanged && p.session.currentFileName.size() > 2) setItem(tk, 1, 2, 2);
    setItem(tk, 2, 4, 1, "Show Logo");
    setItem(tk, 2, 4, 5, "S");
    const league::Options& o = lg.options;
    setItem(tk, 5, 3, o.snowCheck == 1 ? 2 : 1);
    setItem(tk, 5, 4, o.formFeed == "Y" ? 2 : 1);
    setItem(tk, 5, 5, o.nameCase == "P" ? 2 : 1);
    setItem(tk, 5, 6, o.nameCase == "U" ? 2 : 1);
    setItem(tk, 5, 7, o.nameCase == "N" ? 2 : 1);
    setItem(tk, 5, 8, o.soundMode == 1 ? 2 : 1);
    setItem(tk, 5, 9, o.menuHelpPanel == 1 ? 2 : 1);
    tui::flushKeyboard(tk);

    if (lg.rules.teamCount + lg.rules.bowlersPerTeam + p.shell.firstPass != 0) {
        const bool panel = o.menuHelpPanel == 1 && showHelpPanel(tk, 46);
        tui::runMenuBar(tk, p.shell.choice, tk.menuColours);
        if (panel && tk.windows.count > 1) tui::closeWindow(tk);
    } else {
        // The first pass with an empty league offers a league file at once.
        p.shell.firstPass = 1;
        p.shell.choice = 101;
    }

    writeStatusLine(p);
    tui::closeWindowsDownTo(tk, kBaseWindows);
    const Next next = dispatch(p, p.shell.choice);
    return next == Next::ReturnToLoop ? returnToLoop(p) : next;
}

// What a command had to tell stands on the status line until the next
// command is chosen, where the folder is shown again.
void showStatusNotice(Program& p) {
    std::string& notice = p.session.statusNotice;
    if (notice.empty()) return;
    tui::writeText(p.tk, 25, 1, formAttr(p.tk), text::padded(notice, 45));
    notice.clear();
}

void writeStatusLine(Program& p) {
    const int form = formAttr(p.tk);
    tui::writeText(p.tk, 25, 1, form, text::padded(p.shell.statusLine, 45));
    tui::writeText(p.tk, 25, 46, form, "Press F1 for help F2 for Calculator");
}

namespace {

// The failure named in the words the user sees.
std::string errorMessage(int code) {
    static const char* const kSuffix = " remove memory resident programs or delete KEGLHELP.HLP";
    switch (code) {
        case 5: return "Illegal Function Call";
        case 7: return std::string("Out Of Memory,") + kSuffix;
        case 14: return std::string("Out of String Space,") + kSuffix;
        case 24: return "Device Timeout";
        case 27: return "Printer Error";
        case 52: return "Bad Filename Or Number";
        case 53: return " Not Found";
        case 57: return "Device I/O Error";
        case 61: return "Disk full";
        case 62: return "Input Past End Of File";
        case 68: return "Device Unavailable";
        case 70: return "Write protected Disk/ Permission Denided";
        case 71: return "Disk Not Ready";
        case 72: return "Disk Media Error";
        case 76: return "Path Not Found";
        default: return "An error--" + std::to_string(code) + " Trying to recover";
    }
}

}  // namespace

Next returnToLoop(Program& p) {
    // What a command set for its own forms ends with it.
    p.session.midSeasonStart = false;
    p.tk.prompt.helpTopic = 0;
    return Next::LoopTop;
}

bool askUnsavedData(Program& p) { return dialogs::askUnsavedData(p.tk, p.session); }

Next endProgram(Program& p) {
    tui::Toolkit& tk = p.tk;
    const bool unsaved = p.session.dataChanged;
    const int answer = unsaved ? dialogs::askYesNo(tk, 15, 20, "Data has not been saved, End anyway?", 0)
                               : dialogs::askYesNo(tk, 15, 27, "End program?", 1);
    if (answer != 1) return Next::LoopTop;

    // Back to the start directory.
    const std::string& dp = p.session.dataPath;
    if (!dp.empty()) tui::selectDrive(std::toupper(static_cast<unsigned char>(dp[0])) - 'A');
    std::string dir = dp;
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();  // "C:\" stays the root
    tui::changeDirectory(dir);

    tui::writeText(tk, 25, 1, formAttr(tk), text::padded(dp, 45));
    showHelpPanel(tk, 70);  // left open: the program ends with it on the screen
    tui::waitForKey(tk, 5000);
    tui::setCursor(tk, 24, 1);
    tui::present(tk);
    return Next::End;
}

bool errorTrap(Program& p, int code) {
    tui::Toolkit& tk = p.tk;
    tui::closeAllFiles(tk.sys);
    // The desktop goes with the command's windows and comes back new: the
    // message and the bar stand on it, not on the banner's window.
    tui::closeWindowsDownTo(tk, 1);
    drawDesktop(p);
    writeStatusLine(p);
    // The abandoned command ends as a finished one does: a set-up cut short
    // in mid season must not leave the editors skipping their pickers.
    returnToLoop(p);
    const bool fatal = code == 7 || code == 14;
    const std::string message = errorMessage(code);
    if (code == 14) tui::messageBox(tk, message);  // this one is shown twice
    tui::messageBox(tk, message);
    // After a fatal failure the user may end the program; No resumes the loop.
    return fatal && endProgram(p) == Next::End;
}

RunEnd menuLoop(Program& p) {
    Next next = Next::RebuildMenu;
    for (;;) {
        int failure = 0;
        try {
            if (next == Next::RebuildMenu && !rebuildMenu(p)) return RunEnd::MenuFileMissing;
            next = loopTop(p);
            showStatusNotice(p);
            if (next == Next::End) return RunEnd::Ended;
            if (next == Next::Restart) return RunEnd::Restart;
            continue;
        } catch (const platform::DosError& e) {
            failure = e.code();
        } catch (const std::bad_alloc&) {
            failure = platform::err::OutOfMemory;
        } catch (const tui::FatalError&) {
            throw;  // the window stack cannot be trusted: the program ends
        } catch (const std::exception&) {
            // A fault of the program itself abandons the command, not the
            // evening: the trap says so and the loop goes on.
            failure = platform::err::InternalError;
        }
        if (errorTrap(p, failure)) return RunEnd::Ended;
        next = Next::LoopTop;
    }
}

}  // namespace kegl::shell
