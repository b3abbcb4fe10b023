// The command codes of the menu bar (menu x 100 + entry) and what each runs.
#include "league/filechoice.h"
#include "league/leaguefile.h"
#include "league/reset.h"
#include "setup/rulesform.h"
#include "shell/menuloop.h"
#include "tui/prompt.h"

namespace kegl::shell {

namespace {

// Commands that work on a league's teams and bowlers do nothing without them.
bool noLeague(const Program& p) { return p.league.rules.teamCount + p.league.rules.bowlersPerTeam == 0; }

}  // namespace

Next dispatch(Program& p, int code) {
    tui::Toolkit& tk = p.tk;
    league::League& lg = p.league;
    switch (code) {
        case 100:
            tui::beep(tk);
            return Next::LoopTop;
        case 101:
            league::loadFromMenu(tk, lg, askUnsavedData(p));
            return Next::RebuildMenu;
        case 102:
            return league::saveDialog(tk, lg);
        case 103:
            if (auto status = league::changeDirectoryCommand(tk)) p.shell.statusLine = *status;
            return returnToLoop(p);
        case 104:
            league::deleteFiles(tk, lg);
            return returnToLoop(p);
        case 107:
            return endProgram(p);
        case 305:
            setup::leagueRulesForm(tk, lg);
            if (tk.lastKey != platform::key::Esc) lg.leaguePresent = "T";
            return Next::ReturnToLoop;
        case 307:
            return league::clearScores(tk, lg);
        case 309:
            return league::clearTeamStandings(tk, lg);
        case 301:
        case 302:
        case 303:
        case 304:
        case 306:
        case 308:
        case 401:
        case 402:
        case 601:
            if (noLeague(p)) return Next::LoopTop;
            return Next::LoopTop;
        default:
            return Next::LoopTop;
    }
}

}  // namespace kegl::shell
