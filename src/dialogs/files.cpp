#include "dialogs/files.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <vector>

#include "dialogs/questions.h"
#include "league/leaguefile.h"
#include "league/rescuename.h"
#include "platform/dosfs.h"
#include "text/numtext.h"
#include "text/text.h"
#include "tui/calendar.h"
#include "tui/choice.h"
#include "tui/fielded.h"
#include "tui/gridmenu.h"
#include "tui/keyboard.h"
#include "tui/message.h"
#include "tui/prompt.h"
#include "tui/screen.h"
#include "tui/services.h"
#include "tui/windows.h"

namespace kegl::dialogs {

namespace {

// Where its windows stand.
// a save or a load under way
constexpr tui::Place kSavingWindow{12, 30, 5, 20};
constexpr tui::Place kLoadingWindow{12, 28, 5, 25};
// why a directory was refused
constexpr tui::Place kDirectoryMessage{5, 25, 3, 30};
// the warning above the files to delete
constexpr tui::Place kDeleteWarning{20, 15, 3, 50};
// "Bad Filename"
constexpr tui::Place kBadNameMessage{12, 30, 3, 20};
// the example above the name of the file to save
constexpr tui::Place kNameExample{2, 22, 3, 38};
// "Filename:" with its field
constexpr tui::Place kFileNameWindow{20, 22, 3, 38};

}  // namespace

using league::League;
using league::Next;

namespace {

const char kNoFiles[] = "No data files found, Change directory, drive or select Input startup";

// The directory field is 68 characters wide, as it always was; a deeper
// folder scrolls in it instead of being cut to a name that is not there.
constexpr int kDirectoryFieldWidth = 68;
constexpr int kDirectoryCapacity = 1024;

void directoryRefused(tui::Toolkit& tk, const char* message) {
    tui::openWindow(tk, tui::boxAt(kDirectoryMessage, tui::messageAttr(tk)));
    tui::windowWriteCentred(tk, 1, message);
    tui::beep(tk);
    tui::pressAnyKey(tk);
    tui::closeWindow(tk);
}

// The window that shows a save or a load under way. Row 3 follows the team
// and position being written or read; it goes to the screen at most every
// tenth of a second, so a slow disk shows progress and a fast one is not
// slowed down by drawing.
class ProgressWindow {
public:
    ProgressWindow(tui::Toolkit& tk, const tui::Place& place, const std::string& first) : tk_(tk) {
        tui::openWindow(tk, tui::boxAt(place, tui::messageAttr(tk)));
        tui::windowWriteCentred(tk, 1, first);
        tui::windowWriteCentred(tk, 2, "Please stand by");
        tui::present(tk);
        shown_ = std::chrono::steady_clock::now();
    }
    void position(int team, int position) {
        const tui::WindowRecord& w = tk_.windows.top();
        tui::windowWrite(tk_, 3, 1, std::string(static_cast<std::size_t>(w.width - 2), ' '));
        tui::windowWriteCentred(tk_, 3, text::plainNumber(team) + " " + text::plainNumber(position) + " ");
        const auto now = std::chrono::steady_clock::now();
        if (now - shown_ >= std::chrono::milliseconds(100)) {
            tui::present(tk_);
            shown_ = now;
        }
    }
    void close() { tui::closeWindow(tk_); }

private:
    tui::Toolkit& tk_;
    std::chrono::steady_clock::time_point shown_;
};

// The step after a load from the menu: the name part of the file's name
// is what the next save offers.
void afterLoad(league::Session& session) {
    std::string& name = session.currentFileName;
    // A rescue file's name says nothing of the week: the next save
    // offers no name rather than part of "RESCUE01".
    if (league::isRescueFileName(name)) name.clear();
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    if (name.size() > 5) name = name.substr(name.size() - 5);
    session.leaguePresent = true;
}

}  // namespace

std::optional<std::string> chooseLeagueFile(tui::Toolkit& tk, const std::string& folder, bool newestFirst) {
    std::vector<std::string> names;
    platform::FileEntry entry;
    for (int r = tui::findFirst(tk.sys, folder + "*.KGL", 0, entry); r == 0; r = tui::findNext(tk.sys, entry))
        names.push_back(entry.name);
    league::sortFileNames(names, newestFirst);
    if (names.empty()) {
        tui::messageBox(tk, kNoFiles);
        return std::nullopt;
    }
    // Every file is offered, however many there are: the grid scrolls.
    const tui::Pick pick = tui::gridMenu(tk, {.row = 7, .col = 11, .height = 10, .columns = 4, .colWidth = 14,
                                              .title = "[ Choose Filename ]", .helpTopic = 1},
                                         names, tk.pickColours);
    if (pick.escaped() || pick.entry < 1) return std::nullopt;
    return text::trimmedRight(names[static_cast<std::size_t>(pick.entry - 1)]);
}

bool loadFromMenu(tui::Toolkit& tk, League& league, league::Session& session, LoadAsked asked) {
    if (asked == LoadAsked::Escaped) return false;
    if (asked == LoadAsked::DeclinedWithNo) {
        // Declined with No, the after-load step runs all the same.
        afterLoad(session);
        return false;
    }
    const std::optional<std::string> chosen = chooseLeagueFile(tk, session.folder, true);
    if (!chosen) return false;
    // A file that fails to load leaves everything as it was, the name the
    // next save offers included.
    loadLeague(tk, league, session, *chosen);
    session.currentFileName = *chosen;
    if (league::isRescueFileName(*chosen)) session.rescueFile = *chosen;
    afterLoad(session);
    return true;
}

std::optional<std::string> changeDirectoryCommand(tui::Toolkit& tk) {
    std::string shown = tui::currentDirectoryText(false);
    // Never offered cut: a directory deeper than the field can hold is not
    // offered at all.
    if (shown.size() >= static_cast<std::size_t>(kDirectoryCapacity)) shown.clear();
    const tui::Answer answered =
        tui::editScrollingField(tk, {.row = 5, .col = 5, .title = "Enter directory or drive", .attr = tui::formAttr(tk),
                                     .shown = kDirectoryFieldWidth, .capacity = kDirectoryCapacity, .helpTopic = 3},
                                shown);
    tui::setCursor(tk, 1, 1);
    tui::showCursor(tk, false);
    if (answered.escaped()) return std::nullopt;

    // The path keeps the case it was typed in: the file system tells
    // upper from lower case. Only a drive letter is taken either way.
    std::string answer = text::trimmedRight(answered.text);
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

void deleteFiles(tui::Toolkit& tk, league::Session& session) {
    tui::beep(tk);
    tui::openWindow(tk, tui::boxAt(kDeleteWarning, tui::messageAttr(tk)));
    tui::windowWriteCentred(tk, 1, "Warning this option will erase selected files!!!");
    tui::windowTitle(tk, 5, "[ ESC to abort ]");
    for (;;) {
        const std::optional<std::string> chosen = chooseLeagueFile(tk, session.folder, false);
        if (!chosen) break;
        session.currentFileName = *chosen;
        const int answer = askYesNo(tk, 15, 10, "Delete " + *chosen, 0);
        if (answer == tui::kChoiceEscaped) break;
        if (answer == 1) platform::deleteFile(league::inFolder(session, *chosen));
    }
    tui::closeWindow(tk);
}

Saved saveLeague(tui::Toolkit& tk, League& league, league::Session& session, const std::string& namePart) {
    if (league::badNamePart(namePart)) {
        tui::beep(tk);
        tui::openWindow(tk, tui::boxAt(kBadNameMessage, tui::messageAttr(tk)));
        tui::windowWriteCentred(tk, 1, "Bad Filename");
        tui::pressAnyKey(tk);
        tui::closeWindow(tk);
        return Saved::NotWritten;
    }
    // Saved as a week, a resumable night read from a rescue is the week's
    // scores and nothing more.
    league.nightInProgress.reset();
    const std::string name = league::inFolder(session, league::leagueFileName(league.weekNumber, namePart));
    // A pipe or a device under the week's name is refused before anything
    // is asked or opened: writing it could wait for ever.
    platform::requireFileOrNothing(name);
    if (tui::fileExists(name) == 0) {
        tui::beep(tk);
        const int value = tui::choicePrompt(tk, {.row = 15, .col = 10, .pair = tui::pair::NoYes, .normalAttr = 31,
                                                 .highlightAttr = 112},
                                            "File already exists, replace?", 0);
        if (value == tui::kChoiceEscaped) return Saved::Escaped;
        if (value != 1) return Saved::NotWritten;
    }
    ProgressWindow progress(tk, kSavingWindow, "Saving " + text::upperCased(text::trimmed(namePart)) + ".KGL");
    league::writeLeagueFile(name, league, [&](int t, int b) { progress.position(t, b); });
    progress.close();
    session.dataChanged = false;
    if (!session.rescueFile.empty()) {
        session.statusNotice = league::retireRescueFile(session.rescueFile, session.folder);
        session.rescueFile.clear();
    }
    return Saved::Written;
}

void loadLeague(tui::Toolkit& tk, League& league, league::Session& session, const std::string& fileName) {
    ProgressWindow progress(tk, kLoadingWindow, "Loading " + text::trimmed(fileName));
    // The league is replaced only by a file read whole: a damaged one leaves
    // the books as they were.
    league = league::readLeagueFile(league::inFolder(session, fileName), league, session.makeupMode,
                                    [&](int t, int b) { progress.position(t, b); });
    progress.close();
    session.dataChanged = false;
    if (league.rules.gamesPerNight == 0) askFourGames(tk, league);
}

Next saveDialog(tui::Toolkit& tk, League& league, league::Session& session) {
    int day, month, year, weekday;
    tui::getDate(tk.console, day, month, year, weekday);
    tui::showCalendar(tk, {.row = 7, .col = 22, .month = month, .day = day, .year = year,
                           .attr = tui::messageAttr(tk)});
    tui::openWindow(tk, tui::boxAt(kNameExample, tui::messageAttr(tk)));
    tui::windowWriteCentred(tk, 1, "Example, Enter MAR02 for March  2");
    tui::openWindow(tk, tui::boxAt(kFileNameWindow, tui::formAttr(tk)));
    tui::windowWriteCentred(tk, 1, "Filename:     .KGL");

    // The field fills the blanks of the "Filename:" line.
    const tui::Answer answer = tui::promptText(
        tk, {.entryText = session.currentFileName, .width = 5, .row = 21, .column = 40, .helpTopic = 2});
    std::string name = answer.text;
    for (char& c : name)
        if (c == ' ' || c == '.') c = '0';  // MAR 2 becomes MAR02
    session.currentFileName = name;
    for (int i = 0; i < 3; ++i) tui::closeWindow(tk);
    if (!answer.escaped()) saveLeague(tk, league, session, session.currentFileName);
    return Next::RebuildMenu;
}

Saved saveAs(tui::Toolkit& tk, League& league, league::Session& session) {
    const int answer = askYesNo(tk, 15, 10, "Save as " + session.currentFileName, 1);
    if (answer == tui::kChoiceEscaped) return Saved::Escaped;
    return answer == 1 ? saveLeague(tk, league, session, session.currentFileName) : Saved::NotWritten;
}

}  // namespace kegl::dialogs
