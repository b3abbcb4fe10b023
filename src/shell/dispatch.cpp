// The command codes of the menu bar (menu x 100 + entry) and what each runs.
#include "league/filechoice.h"
#include "league/leaguefile.h"
#include "league/reset.h"
#include "reports/commands.h"
#include "setup/addresses.h"
#include "setup/commands.h"
#include "setup/highscores.h"
#include "setup/rosterimport.h"
#include "setup/rosters.h"
#include "setup/rulesform.h"
#include "setup/substitutes.h"
#include "shell/mailscreen.h"
#include "shell/menuloop.h"
#include "shell/sidecommands.h"
#include "tui/message.h"
#include "weekly/makeup.h"
#include "weekly/night.h"

namespace kegl::shell {

namespace {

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

Next beepOnly(Program& p, int) {
    tui::beep(p.tk);
    return Next::LoopTop;
}

Next loadFile(Program& p, int) {
    tui::Toolkit& tk = p.tk;
    league::loadFromMenu(tk, p.league, askUnsavedData(p));
    if (p.league.nightInProgress && tk.lastKey == 0) return offerToResume(p);
    return Next::RebuildMenu;
}

Next changeDirectory(Program& p, int) {
    if (auto status = league::changeDirectoryCommand(p.tk)) {
        p.shell.statusLine = *status;
        // Shown at once: the loop writes it only after the next choice.
        writeStatusLine(p);
    }
    return returnToLoop(p);
}

Next leagueNight(Program& p, int) {
    // A night given up at "Abort?" leaves nothing of it: the program
    // starts again and the league is loaded anew. A night resumed and left
    // before its sheets is still the one to go on with.
    const weekly::NightEnd end = p.league.nightInProgress ? weekly::resumeLeagueNight(p.tk, p.league)
                                                          : weekly::runLeagueNight(p.tk, p.league);
    if (end == weekly::NightEnd::Aborted) return Next::Restart;
    return returnToLoop(p);
}

Next leagueRules(Program& p, int) {
    setup::leagueRulesForm(p.tk, p.league);
    if (!escaped(p.tk)) p.league.leaguePresent = "T";
    return Next::ReturnToLoop;
}

Next makeupWeeks(tui::Toolkit& tk, league::League& lg) { return weekly::makeupWeeks(tk, lg); }

// A command of the toolkit and the league, which says how the loop goes on.
template <auto command>
Next onLeague(Program& p, int) {
    return command(p.tk, p.league);
}

// One that ends through returnToLoop whatever it did.
template <auto command>
Next thenReturn(Program& p, int) {
    command(p.tk, p.league);
    return Next::ReturnToLoop;
}

// A command of the shell's own.
template <auto command>
Next onProgram(Program& p, int) {
    return command(p);
}

struct Command {
    int code;
    // Works on the league's teams and bowlers: without any, the command
    // does nothing and the loop goes on.
    bool needsLeague;
    Next (*run)(Program& p, int code);
};

constexpr Command kCommands[] = {
    {100, false, beepOnly},
    {101, false, loadFile},
    {102, true, onLeague<league::saveDialog>},
    {103, false, changeDirectory},
    {104, false, thenReturn<league::deleteFiles>},
    {105, false, onProgram<dosShell>},
    {107, false, onProgram<endProgram>},
    {201, true, leagueNight},
    {202, false, onLeague<makeupWeeks>},
    {203, false, onProgram<setUpNewLeague>},
    {204, false, onProgram<showPicture>},
    {205, true, onLeague<setup::importRosterCommand>},
    {301, true, onLeague<setup::commandEditTeams>},
    {302, true, onLeague<setup::commandEditBowlers>},
    {303, true, onLeague<setup::commandEditSubstitutes>},
    {304, true, onLeague<setup::commandEditHighScores>},
    {305, false, leagueRules},
    {306, true, onLeague<setup::swapSubstitute>},
    {307, false, onLeague<league::clearScores>},
    {308, true, onLeague<setup::addOrDeleteSubstitute>},
    {309, false, onLeague<league::clearTeamStandings>},
    {310, true, onLeague<setup::editAddresses>},
    {401, true, thenReturn<reports::standingsCommand>},
    {402, true, thenReturn<reports::averagesCommand>},
    {404, false, onProgram<printDocument>},
    {405, true, onProgram<emailSheetsCommand>},
    {501, false, onProgram<colourCommand>},
    {502, false, onProgram<messageColours>},
    {503, false, optionSwitch},
    {504, false, optionSwitch},
    {505, false, optionSwitch},
    {506, false, optionSwitch},
    {507, false, optionSwitch},
    {508, false, optionSwitch},
    {509, false, optionSwitch},
    {601, true, thenReturn<reports::sortedListsCommand>},
};

}  // namespace

Next dispatch(Program& p, int code) {
    const league::LeagueRules& r = p.league.rules;
    for (const Command& c : kCommands) {
        if (c.code != code) continue;
        if (c.needsLeague && r.teamCount + r.bowlersPerTeam == 0) return Next::LoopTop;
        return c.run(p, code);
    }
    // Esc on the bar (0) and every code without a command of its own.
    return Next::LoopTop;
}

}  // namespace kegl::shell
