#include "setup/commands.h"

#include "setup/editors.h"
#include "setup/highscores.h"
#include "dialogs/pickers.h"

namespace kegl::setup {

using league::League;
using league::Next;

Next commandEditTeams(tui::Toolkit& tk, League& league) {
    editTeam(tk, league);
    return Next::ReturnToLoop;
}

Next commandEditBowlers(tui::Toolkit& tk, League& league) {
    dialogs::pickTeam(tk, league, kBowlerHelp);
    if (league.currentTeam == 0) return Next::ReturnToLoop;
    dialogs::pickBowler(tk, league, kBowlerHelp);
    if (league.currentPosition == 0) return Next::ReturnToLoop;
    editBowler(tk, league);
    return Next::ReturnToLoop;
}

Next commandEditSubstitutes(tui::Toolkit& tk, League& league) {
    editSubstitute(tk, league);
    return Next::ReturnToLoop;
}

Next commandEditHighScores(tui::Toolkit& tk, League& league) {
    editHighScores(tk, league);
    return Next::ReturnToLoop;
}

}  // namespace kegl::setup
