/*
 * Runs one editor for each menu command and then returns to the loop, whichever way the editor's
 * form was left. The choices travel between pickers and editors in the session.
 */
#include "setup/commands.h"

#include "setup/editors.h"
#include "setup/highscores.h"
#include "dialogs/pickers.h"

namespace kegl::setup {

using league::League;
using league::Next;

Next commandEditTeams(tui::Toolkit& tk, League& league, league::Session& session) {
    editTeam(tk, league, session);
    return Next::ReturnToLoop;
}

Next commandEditBowlers(tui::Toolkit& tk, League& league, league::Session& session) {
    dialogs::pickTeam(tk, league, session, kBowlerHelp);
    // The pick is read back from the session, where 0 means no team; a bowler can only be asked
    // for within a team.
    if (session.currentTeam == 0) return Next::ReturnToLoop;
    dialogs::pickBowler(tk, league, session, kBowlerHelp);
    if (session.currentPosition == 0) return Next::ReturnToLoop;
    editBowler(tk, league, session);
    return Next::ReturnToLoop;
}

Next commandEditSubstitutes(tui::Toolkit& tk, League& league, league::Session& session) {
    editSubstitute(tk, league, session);
    return Next::ReturnToLoop;
}

Next commandEditHighScores(tui::Toolkit& tk, League& league, league::Session& session) {
    editHighScores(tk, league, session);
    return Next::ReturnToLoop;
}

}  // namespace kegl::setup
