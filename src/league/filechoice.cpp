#include "league/filechoice.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "league/leaguefile.h"
#include "league/rescue.h"
#include "league/reset.h"
#include "platform/dosfs.h"
#include "tui/fielded.h"
#include "tui/gridmenu.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/services.h"
#include "tui/text.h"
#include "tui/windows.h"

namespace kegl::league {

namespace {

const char kNoFiles[] = "No data files found, Change directory, drive or select Input startup";

// The directory field is 68 characters wide, as it always was; a deeper
// folder scrolls in it instead of being cut to a name that is not there.
constexpr int kDirectoryFieldWidth = 68;
constexpr int kDirectoryCapacity = 1024;

void directoryRefused(tui::Toolkit& tk, const char* message) {
    tui::openWindow(tk, {.row = 5, .col = 25, .height = 3, .width = 30, .attr = tui::messageAttr(tk)});
    tui::windowWriteCentred(tk, 1, message);
    tui::beep(tk);
    tui::pressAnyKey(tk);
    tui::closeWindow(tk);
}

}  // namespace

void sortFileNames(std::vector<std::string>& names, bool newestFirst) {
    const std::size_t n = names.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const bool outOfOrder = newestFirst ? names[i] <= names[j] : names[i] >= names[j];
            if (outOfOrder) std::swap(names[i], names[j]);
        }
}

void chooseLeagueFile(tui::Toolkit& tk, League& league, bool newestFirst) {
    std::vector<std::string> names;
    platform::FileEntry entry;
    for (int r = tui::findFirst(tk.sys, "*.KGL", 0, entry); r == 0; r = tui::findNext(tk.sys, entry))
        names.push_back(entry.name);
    sortFileNames(names, newestFirst);
    if (names.empty()) {
        tui::messageBox(tk, kNoFiles);
        tk.lastKey = platform::key::Esc;
        return;
    }
    // Every file is offered, however many there are: the grid scrolls.
    names.insert(names.begin(), "[ Choose Filename ]");
    const int count = static_cast<int>(names.size()) - 1;
    tk.currentHelpTopic = 1;
    int choice = 0;
    tui::gridMenu(tk, {.row = 7, .col = 11, .height = 10, .columns = 4, .colWidth = 14, .count = count}, choice,
                  names, tk.pickColours);
    if (!escaped(tk) && choice > 0) league.currentFileName = tui::trimmedRight(names[static_cast<std::size_t>(choice)]);
}

void afterLoad(tui::Toolkit& tk, League& league) {
    if (escaped(tk)) return;
    if (tk.lastKey == 0) {
        std::string& name = league.currentFileName;
        // A rescue file's name says nothing of the week: the next save
        // offers no name rather than part of "RESCUE01".
        if (isRescueFileName(name)) name.clear();
        const std::size_t dot = name.find('.');
        if (dot != std::string::npos) name.resize(dot);
        if (name.size() > 5) name = name.substr(name.size() - 5);
        league.leaguePresent = "T";
        return;
    }
    tui::messageBox(tk, kNoFiles);
}

void loadFromMenu(tui::Toolkit& tk, League& league, bool goOn) {
    if (goOn) {
        tk.lastKey = 0;
        // A file that fails to load leaves everything as it was, the name
        // the next save offers included.
        const std::string before = league.currentFileName;
        try {
            chooseLeagueFile(tk, league, true);
            loadLeague(tk, league, league.currentFileName);
            if (tk.lastKey == 0 && isRescueFileName(league.currentFileName))
                league.rescueFile = league.currentFileName;
        } catch (...) {
            league.currentFileName = before;
            throw;
        }
    }
    afterLoad(tk, league);
}

std::optional<std::string> changeDirectoryCommand(tui::Toolkit& tk) {
    std::string text = tui::currentDirectoryText(false);
    // Never offered cut: a directory deeper than the field can hold is not
    // offered at all.
    if (text.size() >= static_cast<std::size_t>(kDirectoryCapacity)) text.clear();
    int keep = 0;
    tk.currentHelpTopic = 3;
    tui::editScrollingField(tk, {.row = 5, .col = 5, .title = "Enter directory or drive", .attr = tui::formAttr(tk),
                                 .shown = kDirectoryFieldWidth, .capacity = kDirectoryCapacity}, text, keep);
    tui::setCursor(tk, 1, 1);
    tui::showCursor(tk, false);
    if (escaped(tk)) return std::nullopt;

    // The path keeps the case it was typed in: the file system tells
    // upper from lower case. Only a drive letter is taken either way.
    std::string answer = tui::trimmedRight(text);
    if (answer.size() >= static_cast<std::size_t>(kDirectoryCapacity)) {
        // The field was typed full: what it holds may be a cut path.
        directoryRefused(tk, "Directory name too long");
        return std::nullopt;
    }
    // Either separator may end it: "/srv/league/" is "/srv/league".
    if (!answer.empty() && (answer.back() == '\\' || answer.back() == '/')) answer.pop_back();
    const bool driveOnly = answer.size() == 2 && answer[1] == ':' &&
                           std::toupper(static_cast<unsigned char>(answer[0])) >= 'A' &&
                           std::toupper(static_cast<unsigned char>(answer[0])) <= 'J';
    if (driveOnly) {
        // All the drive letters stand for the one file tree: selecting one
        // changes nothing, and the status line shows where the program is.
        tui::selectDrive(std::toupper(static_cast<unsigned char>(answer[0])) - 'A');
        return tui::currentDirectoryText(true);
    }
    if (answer.empty() || tui::changeDirectory(answer) != 0) {
        directoryRefused(tk, "Invalid Drive Or Directory");
        return std::nullopt;
    }
    // The drive named by the first letter; the directory is not changed to a
    // second time, which would go down (or up, for "..") once more when the
    // answer is a relative path.
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
    if (first >= 'A' && first <= 'Z') tui::selectDrive(first - 'A');
    // Where the program now is, drive and all, as start-up shows it: the
    // answer as typed may be relative ("..") or lack the drive.
    return tui::currentDirectoryText(true);
}

void deleteFiles(tui::Toolkit& tk, League& league) {
    tui::beep(tk);
    tui::openWindow(tk, {.row = 20, .col = 15, .height = 3, .width = 50, .attr = tui::messageAttr(tk)});
    tui::windowWriteCentred(tk, 1, "Warning this option will erase selected files!!!");
    tui::windowTitle(tk, 5, "[ ESC to abort ]");
    do {
        chooseLeagueFile(tk, league, false);
        if (escaped(tk)) break;
        if (askYesNo(tk, 15, 10, "Delete " + league.currentFileName, 0) == 1)
            platform::deleteFile(league.currentFileName);
    } while (!escaped(tk));
    tui::closeWindow(tk);
}

}  // namespace kegl::league
