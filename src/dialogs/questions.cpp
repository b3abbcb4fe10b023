/*
 * Asks Yes/No questions in the drop-down colours and acts on the answers. Every question goes
 * through askYesNo, whose result has three outcomes to tell apart: 1, 0 and the escape value. The
 * two clearing commands turn an escape into RebuildMenu and both Yes and No into LoopTop.
 */
#include "dialogs/questions.h"

#include "league/reset.h"
#include "tui/choice.h"
#include "tui/message.h"
#include "tui/services.h"

namespace kegl::dialogs {

using league::League;
using league::Next;

int askYesNo(tui::Toolkit& tk, int row, int col, const std::string& question, int highlighted) {
    return tui::choicePrompt(tk, {.row = row, .col = col, .pair = tui::pair::NoYes,
                                  .normalAttr = tk.menuColours.dropAttr,
                                  .highlightAttr = tk.menuColours.dropSelectAttr},
                             question, highlighted);
}

int unsavedDataAnswer(tui::Toolkit& tk, const league::Session& session) {
    if (!session.dataChanged) return 1;
    return askYesNo(tk, 15, 10, "Data has not been saved, Continue anyway?", 0);
}

// Esc counts as No here; a caller that must tell the two apart uses unsavedDataAnswer.
bool askUnsavedData(tui::Toolkit& tk, const league::Session& session) { return unsavedDataAnswer(tk, session) == 1; }

void askFourGames(tui::Toolkit& tk, League& league) {
    const int answer = askYesNo(tk, 15, 27, "Is this a 4 game league?", 0);
    // No and Esc both give 3, so the old value is replaced whatever the answer.
    league.rules.gamesPerNight = answer == 1 ? 4 : 3;
}

Next clearScores(tui::Toolkit& tk, League& league) {
    tui::beep(tk);
    const int answer = askYesNo(tk, 15, 10, "Do you wish to zero scores and leave only teams and bowlers names");
    if (answer == tui::kChoiceEscaped) return Next::RebuildMenu;
    if (answer == 1) league::zeroScores(league);
    return Next::LoopTop;
}

Next clearTeamStandings(tui::Toolkit& tk, League& league) {
    const int answer = askYesNo(tk, 15, 10, "Do you wish to zero Team Standings");
    if (answer == tui::kChoiceEscaped) return Next::RebuildMenu;
    if (answer == 1) {
        league::zeroTeamStandings(league);
        tui::messageBox(tk, "Team scores now Zero");
    }
    return Next::LoopTop;
}

}  // namespace kegl::dialogs
