// The command codes of the menu bar (menu x 100 + entry) and what each runs.
#include "league/filechoice.h"
#include "league/leaguefile.h"
#include "league/reset.h"
#include "reports/commands.h"
#include "setup/commands.h"
#include "setup/highscores.h"
#include "setup/rosterimport.h"
#include "setup/rosters.h"
#include "setup/rulesform.h"
#include "setup/substitutes.h"
#include "shell/menuloop.h"
#include "shell/sidecommands.h"
#include "tui/message.h"
#include "weekly/makeup.h"
#include "weekly/night.h"

namespace kegl::shell {

namespace {

// Commands that work on a league's teams and bowlers do nothing without them.
bool noLeague(const Program& p) { return p.league.rules.teamCount + p.league.rules.bowlersPerTeam == 0; }

bool escaped(const tui::Toolkit& tk) { return tk.lastKey == platform::key::Esc; }

// Command 203: the rules, the rosters and the substitutes of a new league,
// then the start file.
Next setUpNewLeague(Program& p) {
    tui::Toolkit& tk = p.tk;
    league::League& lg = p.league;
    setup::leagueRulesForm(tk, lg);
    if (!escaped(tk)) setup::askMidSeasonAndTeamNames(tk, lg);
    if (!escaped(tk)) setup::enterBowlerNames(tk, lg);
    if (!escaped(tk)) setup::askSubstituteCount(tk, lg);
    if (lg.midSeasonStart == "Y" && !escaped(tk)) {
        setup::editHighScores(tk, lg);
        lg.leaguePresent = "T";
    }
    if (!escaped(tk)) {
        lg.leaguePresent = "T";
        if (league::askYesNo(tk, 15, 10, "Save as START.KGL ?", 1) == 1) {
            lg.weekNumber = 0;
            lg.currentFileName = "Start";
            league::saveLeague(tk, lg, lg.currentFileName);
        }
    }
    return Next::ReturnToLoop;
}

// A rescue taken during a league night holds the night so far: it is
// offered to go on where it stopped.
Next offerToResume(Program& p) {
    tui::Toolkit& tk = p.tk;
    league::League& lg = p.league;
    tui::messageBox(tk, "This file holds a league night in progress", true);
    if (league::askYesNo(tk, 15, 10, "Resume the league night?", 1) != 1) {
        lg.nightInProgress.reset();
        return Next::RebuildMenu;
    }
    if (weekly::resumeLeagueNight(tk, lg) == weekly::NightEnd::Aborted) return Next::Restart;
    return returnToLoop(p);
}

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
            if (lg.nightInProgress && tk.lastKey == 0) return offerToResume(p);
            return Next::RebuildMenu;
        case 102:
            return league::saveDialog(tk, lg);
        case 103:
            if (auto status = league::changeDirectoryCommand(tk)) {
                p.shell.statusLine = *status;
                // Shown at once: the loop writes it only after the next choice.
                writeStatusLine(p);
            }
            return returnToLoop(p);
        case 104:
            league::deleteFiles(tk, lg);
            return returnToLoop(p);
        case 105:
            return dosShell(p);
        case 107:
            return endProgram(p);
        case 201:
            if (noLeague(p)) return Next::LoopTop;
            // A night given up at "Abort?" leaves nothing of it: the
            // program starts again and the league is loaded anew.
            if (weekly::runLeagueNight(tk, lg) == weekly::NightEnd::Aborted) return Next::Restart;
            return returnToLoop(p);
        case 202:
            return weekly::makeupWeeks(tk, lg);
        case 203:
            return setUpNewLeague(p);
        case 204:
            return showPicture(p);
        case 205:
            return noLeague(p) ? Next::LoopTop : setup::importRosterCommand(tk, lg);
        case 305:
            setup::leagueRulesForm(tk, lg);
            if (tk.lastKey != platform::key::Esc) lg.leaguePresent = "T";
            return Next::ReturnToLoop;
        case 307:
            return league::clearScores(tk, lg);
        case 309:
            return league::clearTeamStandings(tk, lg);
        case 404:
            return printDocument(p);
        case 501:
            return colourCommand(p);
        case 502:
            return messageColours(p);
        case 503:
        case 504:
        case 505:
        case 506:
        case 507:
        case 508:
        case 509:
            return optionSwitch(p, code);
        case 401:
            if (!noLeague(p)) reports::standingsCommand(tk, lg);
            return Next::ReturnToLoop;
        case 402:
            if (!noLeague(p)) reports::averagesCommand(tk, lg);
            return Next::ReturnToLoop;
        case 601:
            if (!noLeague(p)) reports::sortedListsCommand(tk, lg);
            return Next::ReturnToLoop;
        case 301:
            return noLeague(p) ? Next::LoopTop : setup::commandEditTeams(tk, lg);
        case 302:
            return noLeague(p) ? Next::LoopTop : setup::commandEditBowlers(tk, lg);
        case 303:
            return noLeague(p) ? Next::LoopTop : setup::commandEditSubstitutes(tk, lg);
        case 304:
            return noLeague(p) ? Next::LoopTop : setup::commandEditHighScores(tk, lg);
        case 306:
            return noLeague(p) ? Next::LoopTop : setup::commandSwapSubstitute(tk, lg);
        case 308:
            return noLeague(p) ? Next::LoopTop : setup::commandAddOrDeleteSubstitute(tk, lg);
        default:
            // Esc on the bar (0) and every code without a command of its own.
            return Next::LoopTop;
    }
}

}  // namespace kegl::shell
