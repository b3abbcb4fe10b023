/*
 * Joins the menu bar to the editors: each command runs its editor to the end and returns
 * ReturnToLoop however the form was left.
 */
#include "setup/commands.h"

#include "setup/editors.h"
#include "setup/highscores.h"
#include "setup/pickers.h"

namespace kegl::setup {

using league::League;
using league::Next;

Next commandEditTeams(tui::Toolkit& tk, League& league) {
    editTeam(tk, league);
    return Next::ReturnToLoop;
}

Next commandEditBowlers(tui::Toolkit& tk, League& league) {
    pickTeam(tk, league);
    // 0 means nothing was picked. The team must be settled first, since a position counts within
    // the current team.
    if (league.currentTeam == 0) return Next::ReturnToLoop;
    pickBowler(tk, league);
    if (league.currentPosition == 0) return Next::ReturnToLoop;
    editBowler(tk, league);
    return Next::ReturnToLoop;
}

Next commandEditSubstitutes(tui::Toolkit& tk, League& league) {
    tk.currentHelpTopic = 34;
    editSubstitute(tk, league);
    return Next::ReturnToLoop;
}

Next commandEditHighScores(tui::Toolkit& tk, League& league) {
    editHighScores(tk, league);
    return Next::ReturnToLoop;
}

}  // namespace kegl::setup
