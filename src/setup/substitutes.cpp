#include "setup/substitutes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dialogs/pickers.h"
#include "dialogs/questions.h"
#include "setup/editors.h"
#include "tui/choice.h"
#include "tui/fielded.h"
#include "tui/message.h"
#include "text/numtext.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace kegl::setup {

namespace {

// Where its windows stand.
// a short notice until a key
constexpr tui::Place kNoticeWindow{10, 30, 3, 20};
// "[ Choose Sub, Team and Bowler ]"
constexpr tui::Place kSwapHint{12, 20, 3, 40};
// the bowler and the substitute to swap
constexpr tui::Place kSwapPair{15, 20, 4, 40};

}  // namespace

namespace {

using league::League;
using league::Next;

const char kTooMany[] = "A maximum of 100 subs are allowed in this program";
// What F1 shows in the substitutes' grid of Swap and of Add/Delete.
constexpr int kSwapHelp = 12;
constexpr int kAddOrDeleteHelp = 26;

void exchange(league::Bowler& a, league::Bowler& b) {
    std::swap(a.name, b.name);
    std::swap(a.stats, b.stats);
}

// A small message window with a text at window row 1, column 3, until a key.
void notice(tui::Toolkit& tk, const std::string& text) {
    tui::openWindow(tk, tui::boxAt(kNoticeWindow, tui::messageAttr(tk)));
    tui::windowWrite(tk, 1, 3, text);
    tui::pressAnyKey(tk);
    tui::closeWindow(tk);
}

Next deleteSubstitute(tui::Toolkit& tk, League& league, league::Session& session) {
    if (!dialogs::chooseSubstitute(tk, league, session, 0, kAddOrDeleteHelp)) return Next::LoopTop;
    int& chosen = session.currentSubstitute;
    const int count = std::min<int>(league.rules.substituteCount, league::kMaxSubstitutes);
    if (chosen < 1 || chosen > count) return Next::LoopTop;
    const std::string removing = "Removing " + league.substitute(chosen).name;
    // The removed one goes past the end of the list, where nothing shows or saves it.
    exchange(league.substitute(chosen), league.substitute(count));
    league.rules.substituteCount = static_cast<std::int16_t>(count - 1);
    // The week's lines of several teams follow the substitutes' places.
    auto& lines = league.substituteLines;
    std::erase_if(lines, [&](const league::SubstituteLine& l) { return l.substitute == chosen; });
    for (league::SubstituteLine& l : lines)
        if (l.substitute == count) l.substitute = chosen;
    session.dataChanged = true;
    tui::messageBox(tk, removing);
    return Next::ReturnToLoop;
}

Next addSubstitute(tui::Toolkit& tk, League& league, league::Session& session) {
    std::int16_t& count = league.rules.substituteCount;
    // The form then edits the new entry without asking which.
    session.midSeasonStart = true;
    if (count + 1 > league::kMaxSubstitutes) {
        tui::messageBox(tk, kTooMany);
        session.midSeasonStart = false;
        return Next::LoopTop;
    }
    ++count;
    // A new substitute starts empty: the place past the end of the list may
    // still hold one deleted earlier, whose figures are not the new one's.
    league.substitute(count) = league::Bowler{};
    session.currentSubstitute = count;
    editSubstitute(tk, league, session);
    session.midSeasonStart = false;
    if (league.substitute(session.currentSubstitute).name.empty()) {
        --count;
        session.currentSubstitute = count;
    }
    return Next::RebuildMenu;
}

}  // namespace

bool askSubstituteCount(tui::Toolkit& tk, League& league, league::Session& session) {
    if (!session.midSeasonStart) return true;
    std::int16_t& count = league.rules.substituteCount;
    for (;;) {
        const tui::Answer typed =
            tui::editField(tk, {.row = 10, .col = 10, .title = "Enter Number of Subs 1 - 100",
                                .attr = tui::formAttr(tk), .helpTopic = 38},
                           text::plainNumber(static_cast<int>(count)));
        if (typed.escaped()) return false;
        const int answer = text::roundedInt(typed.text);
        if (answer > league::kMaxSubstitutes) {
            tui::messageBox(tk, kTooMany);
            continue;
        }
        count = static_cast<std::int16_t>(std::max(answer, 0));
        break;
    }
    for (int i = 1; i <= count; ++i) {
        session.currentSubstitute = i;
        if (editSubstitute(tk, league, session) == tui::FormEnd::Escaped) return false;
    }
    return true;
}

Next addOrDeleteSubstitute(tui::Toolkit& tk, League& league, league::Session& session) {
    tui::messageBox(tk, "Warning Deleted subs will not show up in final average sheet");
    const int answer = dialogs::askYesNo(tk, 15, 5, "Yes to Add Sub, No to Delete Sub and ESC to Abort.", 1);
    if (answer == tui::kChoiceEscaped) return Next::RebuildMenu;
    return answer == 1 ? addSubstitute(tk, league, session) : deleteSubstitute(tk, league, session);
}

Next swapSubstitute(tui::Toolkit& tk, League& league, league::Session& session) {
    if (league.rules.substituteCount <= 0) {
        tui::beep(tk);
        notice(tk, "No Subs to swap");
        return Next::LoopTop;
    }
    tui::openWindow(tk, tui::boxAt(kSwapHint, tui::messageAttr(tk)));
    tui::windowWriteCentred(tk, 1, "[ Choose Sub, Team and Bowler ]");
    tui::pressAnyKey(tk);
    tui::closeWindow(tk);

    if (!dialogs::chooseSubstitute(tk, league, session, 0, kSwapHelp)) return Next::LoopTop;
    const int count = std::min<int>(league.rules.substituteCount, league::kMaxSubstitutes);
    if (session.currentSubstitute < 1 || session.currentSubstitute > count) return Next::LoopTop;
    dialogs::pickTeam(tk, league, session, kSwapHelp);
    if (session.currentTeam == 0) return Next::LoopTop;
    dialogs::pickBowler(tk, league, session, kSwapHelp);
    if (session.currentPosition == 0) return Next::LoopTop;

    league::Bowler& bowler = league.team(session.currentTeam).bowler(session.currentPosition);
    league::Bowler& sub = league.substitute(session.currentSubstitute);
    const auto showPair = [&](int attr, const std::string& title) {
        tui::openWindow(tk, tui::boxAt(kSwapPair, attr));
        tui::windowTitle(tk, 5, title);
        tui::windowWriteCentred(tk, 1, bowler.name);
        tui::windowWriteCentred(tk, 2, sub.name);
    };
    showPair(tui::formAttr(tk), "[ Swap these Two (Y/N)? : : ]");
    const tui::Answer typed = tui::editField(tk, {.row = 18, .col = 51, .title = "", .attr = tui::formAttr(tk),
                                                  .frameStyle = 0, .shadow = 0, .explode = 0, .helpTopic = kSwapHelp},
                                             "Y");
    tui::showCursor(tk, false);
    const std::string& answer = typed.text;
    // Esc gives the offered "Y" back, but it means no.
    if (!typed.escaped() && (answer == "Y" || answer == "y")) {
        exchange(bowler, sub);
        showPair(tui::messageAttr(tk), "[ Sub and bowler Swaped ]");
        tui::pressAnyKey(tk);
        tui::closeWindow(tk);
        session.dataChanged = true;
    }
    tui::closeWindow(tk);
    return Next::LoopTop;
}

}  // namespace kegl::setup
