// Start-up: the opening banner, the information window, the desktop and the
// command line.
#include "shell/startup.h"

#include <array>
#include <cctype>

#include "platform/tempfiles.h"
#include "tui/attr.h"
#include "tui/keyboard.h"
#include "text/numtext.h"
#include "tui/screen.h"
#include "tui/services.h"
#include "tui/windows.h"

namespace kegl::shell {

namespace {

// Where its windows stand.
// the program's name and where it is
constexpr tui::Place kInformationWindow{6, 11, 12, 60};
// the whole screen behind the menus
constexpr tui::Place kDesktop{1, 1, 25, 80};

}  // namespace

namespace {

struct BannerWindow {
    int row, col, attr;
};

// The banner windows, in the order they open.
constexpr std::array<BannerWindow, 20> kBanner = {{
    {7, 31, 14},   {14, 3, 48},  {1, 60, 78},  {1, 3, 166},  {14, 60, 30}, {4, 16, 75},  {11, 46, 80},
    {9, 20, 159},  {5, 42, 191}, {7, 31, 112}, {10, 41, 14}, {8, 37, 48},  {12, 25, 78}, {8, 41, 166},
    {7, 21, 30},   {11, 55, 75}, {4, 8, 80},   {4, 55, 159}, {13, 11, 191}, {7, 33, 112},
}};

// Fixed pauses in place of the counting loops, which ran at the speed of
// the processor: a moment after each window, a visible one after the tenth.
constexpr int kBannerStepMs = 20;
constexpr int kBannerMiddleMs = 500;

void banner(Program& p) {
    tui::Toolkit& tk = p.tk;
    for (std::size_t i = 0; i < kBanner.size(); ++i) {
        const BannerWindow& b = kBanner[i];
        tui::openWindow(tk, {.row = b.row, .col = b.col, .height = 11, .width = 20, .attr = b.attr, .explode = 3});
        tui::windowWriteCentred(tk, 2, "KEGLOMAT Ver 1.0");
        tui::windowWriteCentred(tk, 4, "by");
        tui::windowWriteCentred(tk, 6, "League Secretary");
        tui::present(tk);
        if (!p.options.quickBanner) tk.console.pause(i == 9 ? kBannerMiddleMs : kBannerStepMs);
    }
    tui::waitForKey(tk, 2000);
    tui::closeWindowsDownTo(tk, 2);
    tui::waitForKey(tk, 1000);
    tui::closeWindow(tk);
}

void informationWindow(Program& p) {
    tui::Toolkit& tk = p.tk;
    constexpr int kYellowOnCyan = 0x3E;
    tui::openWindow(tk, tui::boxAt(kInformationWindow, 0x30, {.explode = 0}));
    tui::windowTitle(tk, 2, "[ KEGLOMAT ]");
    const std::string description = "The bowling league secretary's book-keeper";
    const int inner = static_cast<int>(description.size()) + 4;
    const int left = tui::halfToEven(60 - inner);  // centred in the window
    tui::windowPrint(tk, 1, left, kYellowOnCyan, "\xDA" + std::string(inner - 2, '\xC4') + "\xBF");
    tui::windowPrint(tk, 2, left, kYellowOnCyan, "\xB3 " + description + " \xB3");
    tui::windowPrint(tk, 3, left, kYellowOnCyan, "\xC0" + std::string(inner - 2, '\xC4') + "\xD9");
    static const char* const kLines[6] = {
        "Rules and handicaps, up to 36 teams of 10 bowlers and",
        "100 substitutes, score sheets, averages, points, high",
        "scores, standings and averages sheets, sorted lists.",
        "",
        "F1 shows help on every menu entry and field,",
        "F2 opens the calculator in every entry field.",
    };
    for (int i = 0; i < 6; ++i) tui::windowWriteCentred(tk, 4 + i, kLines[i]);
    tui::waitForKey(tk, 8000);
    tui::closeWindow(tk);
}

}  // namespace

void drawDesktop(Program& p) {
    tui::Toolkit& tk = p.tk;
    const std::string& cl = p.options.commandLine;
    // A command line ending in 99 keeps last week's scores at the weekly
    // reset, whether or not it names a directory as well.
    p.session.keepLastWeek = cl.size() >= 2 && text::numberValue(cl.substr(cl.size() - 2)) == 99;
    if (cl.find(' ') != std::string::npos && cl.size() >= 2) {
        // The last two characters name the desktop colour; 99 means blue
        // (and also keeps last week's scores at the next weekly reset).
        const int colour = static_cast<int>(text::numberValue(cl.substr(cl.size() - 2)));
        p.session.desktopColour = colour == 99 ? 1 : colour;
    }
    int white = 15, green = 10, bg = p.session.desktopColour;
    tui::openWindow(tk, tui::boxAt(kDesktop, tui::makeAttr(white, bg), {.frameStyle = 0, .shadow = 0}));
    bg = p.session.desktopColour;
    const int stars = tui::makeAttr(green, bg);
    for (int row : {4, 10, 16, 22})
        tui::writeText(tk, row, 10, stars, "*                   *                   *                   *");
}

std::string commandLineDirectory(const std::string& commandLine) {
    const std::size_t blank = commandLine.find(' ');
    return blank == std::string::npos ? commandLine : commandLine.substr(0, blank);
}

void enterCommandLineDirectory(Program& p) {
    const std::string dir = commandLineDirectory(p.options.commandLine);
    if (dir.empty() || tui::changeDirectory(dir) != 0) return;
    p.shell.statusLine = dir;
    // The first character names the drive, whether or not a drive was typed.
    // The directory is entered once only: a second time would go one level
    // further for a relative one.
    const char d = static_cast<char>(std::toupper(static_cast<unsigned char>(dir[0])));
    if (d >= 'A' && d <= 'Z') tui::selectDrive(d - 'A');
}

void startUp(Program& p) {
    tui::Toolkit& tk = p.tk;
    tk.soundMode = p.league.options.soundMode;
    tk.snowCheck = p.league.options.snowCheck;
    banner(p);
    p.session.dataPath = tui::currentDirectoryText(true);
    p.session.folder = p.session.dataPath;
    p.session.installDataDir = p.options.installDataDir;
    p.shell.statusLine = p.session.dataPath;
    // A save cut short by a killed program left its temporary file behind.
    platform::removeLeftoverTemporaryFiles("");
    p.session.leaguePresent = false;
    tui::flushKeyboard(tk);
    informationWindow(p);
    drawDesktop(p);
    enterCommandLineDirectory(p);
    platform::removeLeftoverTemporaryFiles("");
    tk.help.helpMode = 1;
    tk.help.topicFiles = 0;
    tk.help.helpPath = p.session.dataPath;
    tk.help.fallbackPath = p.options.installDataDir.empty() ? "" : p.options.installDataDir + "/";
    p.shell.openingPage = true;
    p.shell.menuRetries = 0;
}

}  // namespace kegl::shell
