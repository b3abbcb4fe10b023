#include "setup/commands.h"

#include "setup/editors.h"
#include "setup/highscores.h"
#include "setup/pickers.h"
#include "setup/substitutes.h"

namespace kegl::setup {

using league::League;
using league::Next;

namespace {

bool noLeague(const League& league) { return league.rules.teamCount + league.rules.bowlersPerTeam == 0; }

}  // namespace

Next commandEditTeams(tui::Toolkit& tk, League& league) {
    if (noLeague(league)) return Next::LoopTop;
    editTeam(tk, league);
    return Next::ReturnToLoop;
}

Next commandEditBowlers(tui::Toolkit& tk, League& league) {
    if (noLeague(league)) return Next::LoopTop;
    pickTeam(tk, league);
    if (league.currentTeam == 0) return Next::ReturnToLoop;
    pickBowler(tk, league);
    if (league.currentPosition == 0) return Next::ReturnToLoop;
    editBowler(tk, league);
    return Next::ReturnToLoop;
}

Next commandEditSubstitutes(tui::Toolkit& tk, League& league) {
    if (noLeague(league)) return Next::LoopTop;
    tk.currentHelpTopic = 34;
    editSubstitute(tk, league);
    return Next::ReturnToLoop;
}

Next commandEditHighScores(tui::Toolkit& tk, League& league) {
    if (noLeague(league)) return Next::LoopTop;
    editHighScores(tk, league);
    return Next::ReturnToLoop;
}

Next commandSwapSubstitute(tui::Toolkit& tk, League& league) { return swapSubstitute(tk, league); }

Next commandAddOrDeleteSubstitute(tui::Toolkit& tk, League& league) { return addOrDeleteSubstitute(tk, league); }

}  // namespace kegl::setup
