/*
 * Pop-up lists from which the user picks a team, a bowler of that team or a substitute, along with
 * the key hints shown beside them. Each picker builds its entries from the league in number order,
 * starting at 1, so the entry number that comes back serves directly as the league index. The
 * choice goes into the session, and the bowler picker reads the team that the team picker left
 * there. The league itself is only read.
 */
#include "dialogs/pickers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tui/gridmenu.h"
#include "tui/keyboard.h"
#include "text/numtext.h"
#include "tui/poplist.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::dialogs {

namespace {

// Where its windows stand.
// the hint under every picker
constexpr tui::Place kSelectHint{21, 25, 4, 30};
// the key help under the record forms
constexpr tui::Place kValidKeys{21, 10, 4, 60};
// the team above its bowlers
constexpr tui::Place kTeamAbove{2, 25, 3, 30};

}  // namespace

using league::League;
using league::kMaxTeams;
using league::kMaxBowlers;
using league::kMaxSubstitutes;
using league::Team;

namespace {

// "nn..." and the name, cut to the width of the pick list.
std::string pickEntry(const std::string& number, const std::string& name) {
    // The added blanks pad a short name and substr cuts a long one: after " 7..." 21 characters of
    // the name remain.
    return (number + "..." + name + std::string(20, ' ')).substr(0, 26);
}

// Cuts as well as pads; the text is taken by value, so the league's own name stays whole.
std::string fitted(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace

// Leaves its window open: the caller owes one closeWindow once its list is done.
void showSelectHint(tui::Toolkit& tk) {
    tui::openWindow(tk, tui::boxAt(kSelectHint, tui::messageAttr(tk), {.shadow = 0}));
    tui::windowWriteCentred(tk, 1, "Select Sub With Arrow Keys");
    tui::windowWriteCentred(tk, 2, "<ENTER> Accepts");
}

void showValidKeys(tui::Toolkit& tk) {
    const int attr = tui::messageAttr(tk);
    tui::openWindow(tk, tui::boxAt(kValidKeys, attr, {.shadow = 0}));
    tui::windowTitle(tk, 2, "[ Valid Keys ]");
    // Codes 18 and 19 hex are the up and down arrows of code page 437.
    tui::windowPrintCentred(tk, 1, attr,
                            std::string{'\x18', '\x19'} + " PG UP - PG DN Scrolls. <INS> <DEL> <Backspace> Edits.");
    tui::windowPrintCentred(tk, 2, attr, "^Y ^U Del/Restore line. <Enter> Accepts. <Esc> Aborts.");
}

void pickTeam(tui::Toolkit& tk, const League& league, league::Session& session, int helpTopic) {
    // The clamp keeps the loop within the team table whatever count the rules hold.
    const int count = std::clamp<int>(league.rules.teamCount, 0, kMaxTeams);
    std::vector<std::string> entries;
    for (int t = 1; t <= count; ++t) {
        std::string number = std::to_string(t);
        if (number.size() < 2) number.insert(0, 1, ' ');
        entries.push_back(pickEntry(number, league.team(t).name()));
    }
    showSelectHint(tk);
    session.currentTeam = tui::popList(tk, {.row = 5, .col = 25, .height = std::min(count + 2, 12), .width = 27,
                                           .centred = true, .helpTopic = helpTopic},
                                      entries, tk.pickColours).entry;
    tui::closeWindow(tk);
}

void pickBowler(tui::Toolkit& tk, const League& league, league::Session& session, int helpTopic) {
    const int count = std::clamp<int>(league.rules.bowlersPerTeam, 0, kMaxBowlers);
    // Returns before a window is opened, so there is none to close; position 0 stands for no
    // bowler.
    if (session.currentTeam < 1 || session.currentTeam > kMaxTeams) {
        session.currentPosition = 0;
        return;
    }
    const Team& team = league.team(session.currentTeam);
    std::vector<std::string> entries;
    for (int b = 1; b <= count; ++b) entries.push_back(pickEntry(text::plainNumber(b), team.bowler(b).name));
    tui::openWindow(tk, tui::boxAt(kTeamAbove, tui::messageAttr(tk)));
    tui::windowWriteCentred(tk, 1, team.name());
    showSelectHint(tk);
    session.currentPosition =
        tui::popList(tk, {.row = 7, .col = 25, .height = count + 2, .width = 26, .centred = true,
                          .helpTopic = helpTopic},
                     entries, tk.pickColours).entry;
    // The first call closes the hint, the second the team window opened before it.
    tui::closeWindow(tk);
    tui::closeWindow(tk);
}

std::optional<int> chooseSubstitute(tui::Toolkit& tk, const League& league, league::Session& session, int withNewEntry,
                                    int helpTopic) {
    const int count = std::clamp<int>(league.rules.substituteCount, 0, kMaxSubstitutes);
    std::vector<std::string> entries;
    if (withNewEntry == 1) entries.emplace_back("New Sub         ");
    for (int s = 1; s <= count; ++s) entries.push_back(fitted(league.substitute(s).name, 17));
    showSelectHint(tk);
    tui::flushKeyboard(tk);
    const tui::Pick pick = tui::gridMenu(tk, {.row = 5, .col = 4, .height = 14, .columns = 4, .colWidth = 18,
                                              .helpTopic = helpTopic},
                                         entries, tk.pickColours);
    // Done before the Esc test, so both ways out hide the cursor and close the hint.
    tui::showCursor(tk, false);
    tui::closeWindow(tk);
    if (pick.escaped()) return std::nullopt;
    // With the new entry in front, entry 1 gives 0, a new substitute, and entry 4 gives substitute
    // 3; without it the entry is the number itself. Esc leaves the earlier choice in place.
    session.currentSubstitute = pick.entry - withNewEntry;
    return session.currentSubstitute;
}

}  // namespace kegl::dialogs
