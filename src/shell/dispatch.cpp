// The command codes of the menu bar (menu x 100 + entry) and what each runs.
#include <type_traits>

#include "dialogs/files.h"
#include "dialogs/questions.h"
#include "reports/commands.h"
#include "setup/addresses.h"
#include "setup/commands.h"
#include "setup/duesforms.h"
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

// In a league with dues rules a night's payments are asked after its last
// sheet, before the save; a made-up week's night offers those its file
// holds rather than tonight's charges.
weekly::NightEnd withDues(tui::Toolkit& tk, league::League& lg, league::Session& s, weekly::NightEnd end, bool madeUp) {
    if (end == weekly::NightEnd::Completed && lg.dues.rules) setup::duesScreen(tk, lg, s, !madeUp);
    return end;
}

bool resumesAMadeUpWeek(const league::League& lg) { return lg.nightInProgress && lg.nightInProgress->makeup; }

// Command 203: the rules, the rosters and the substitutes of a new league,
// then the start file.
Next setUpNewLeague(Program& p) {
    tui::Toolkit& tk = p.tk;
    league::League& lg = p.league;
    league::Session& s = p.session;
    // Each step goes on only when the one before was not left with Esc.
    const bool goOn = setup::leagueRulesForm(tk, lg, s) != tui::FormEnd::Escaped &&
                      setup::askMidSeasonAndTeamNames(tk, lg, s) && setup::enterBowlerNames(tk, lg, s) &&
                      setup::askSubstituteCount(tk, lg, s);
    if (!goOn) return Next::ReturnToLoop;
    if (s.midSeasonStart) {
        const tui::FormEnd highs = setup::editHighScores(tk, lg, s);
        s.leaguePresent = true;
        if (highs == tui::FormEnd::Escaped) return Next::ReturnToLoop;
    }
    s.leaguePresent = true;
    if (dialogs::askYesNo(tk, 15, 10, "Save as START.KGL ?", 1) == 1) {
        lg.weekNumber = 0;
        s.currentFileName = "Start";
        dialogs::saveLeague(tk, lg, s, s.currentFileName);
    }
    return Next::ReturnToLoop;
}

// A rescue taken during a league night holds the night so far: it is
// offered to go on where it stopped.
Next offerToResume(Program& p) {
    tui::Toolkit& tk = p.tk;
    league::League& lg = p.league;
    tui::messageBox(tk, "This file holds a league night in progress", true);
    if (dialogs::askYesNo(tk, 15, 10, "Resume the league night?", 1) != 1) {
        lg.nightInProgress.reset();
        return Next::RebuildMenu;
    }
    const bool madeUp = resumesAMadeUpWeek(lg);
    if (withDues(tk, lg, p.session, weekly::resumeLeagueNight(tk, lg, p.session), madeUp) == weekly::NightEnd::Aborted)
        return Next::Restart;
    return returnToLoop(p);
}

Next beepOnly(Program& p, int) {
    tui::beep(p.tk);
    return Next::LoopTop;
}

Next loadFile(Program& p, int) {
    tui::Toolkit& tk = p.tk;
    const int unsaved = dialogs::unsavedDataAnswer(tk, p.session);
    const dialogs::LoadAsked asked = unsaved == 1   ? dialogs::LoadAsked::GoOn
                                     : unsaved == 0 ? dialogs::LoadAsked::DeclinedWithNo
                                                    : dialogs::LoadAsked::Escaped;
    if (dialogs::loadFromMenu(tk, p.league, p.session, asked) && p.league.nightInProgress) return offerToResume(p);
    return Next::RebuildMenu;
}

Next changeDirectory(Program& p, int) {
    if (auto status = dialogs::changeDirectoryCommand(p.tk)) {
        p.shell.statusLine = *status;
        p.session.folder = *status;  // the league's files are looked for there now
        // Shown at once: the loop writes it only after the next choice.
        writeStatusLine(p);
    }
    return returnToLoop(p);
}

Next leagueNight(Program& p, int) {
    // A night given up at "Abort?" leaves nothing of it: the program
    // starts again and the league is loaded anew. A night resumed and left
    // before its sheets is still the one to go on with.
    const bool madeUp = resumesAMadeUpWeek(p.league);
    const weekly::NightEnd end =
        withDues(p.tk, p.league, p.session,
                 p.league.nightInProgress ? weekly::resumeLeagueNight(p.tk, p.league, p.session)
                                          : weekly::runLeagueNight(p.tk, p.league, p.session),
                 madeUp);
    if (end == weekly::NightEnd::Aborted) return Next::Restart;
    return returnToLoop(p);
}

Next leagueRules(Program& p, int) {
    if (setup::leagueRulesForm(p.tk, p.league, p.session) != tui::FormEnd::Escaped) p.session.leaguePresent = true;
    return Next::ReturnToLoop;
}

Next makeupWeeks(tui::Toolkit& tk, league::League& lg, league::Session& s) {
    return weekly::makeupWeeks(tk, lg, s, [](tui::Toolkit& t, league::League& l, league::Session& ls) {
        return withDues(t, l, ls, weekly::runLeagueNight(t, l, ls), true);
    });
}

// A command of the toolkit and what it works on: the league, the session
// beside it, or both.
template <auto command>
auto runOn(Program& p) {
    if constexpr (std::is_invocable_v<decltype(command), tui::Toolkit&, league::League&, league::Session&>)
        return command(p.tk, p.league, p.session);
    else if constexpr (std::is_invocable_v<decltype(command), tui::Toolkit&, league::Session&>)
        return command(p.tk, p.session);
    else
        return command(p.tk, p.league);
}

// A command that says how the loop goes on.
template <auto command>
Next onLeague(Program& p, int) {
    return runOn<command>(p);
}

// One that ends through returnToLoop whatever it did.
template <auto command>
Next thenReturn(Program& p, int) {
    runOn<command>(p);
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
    {102, true, onLeague<dialogs::saveDialog>},
    {103, false, changeDirectory},
    {104, false, thenReturn<dialogs::deleteFiles>},
    {105, false, onProgram<dosShell>},
    {107, false, onProgram<endProgram>},
    {201, true, leagueNight},
    {202, false, onLeague<makeupWeeks>},
    {203, false, onProgram<setUpNewLeague>},
    {204, false, onProgram<showPicture>},
    {205, true, onLeague<setup::importRosterCommand>},
    {206, true, onLeague<setup::duesCommand>},
    {301, true, onLeague<setup::commandEditTeams>},
    {302, true, onLeague<setup::commandEditBowlers>},
    {303, true, onLeague<setup::commandEditSubstitutes>},
    {304, true, onLeague<setup::commandEditHighScores>},
    {305, false, leagueRules},
    {306, true, onLeague<setup::swapSubstitute>},
    {307, false, onLeague<dialogs::clearScores>},
    {308, true, onLeague<setup::addOrDeleteSubstitute>},
    {309, false, onLeague<dialogs::clearTeamStandings>},
    {310, true, onLeague<setup::duesRulesCommand>},
    {311, true, onLeague<setup::editAddresses>},
    {401, true, thenReturn<reports::standingsCommand>},
    {402, true, thenReturn<reports::averagesCommand>},
    {404, false, onProgram<printDocument>},
    {405, true, thenReturn<reports::treasurerCommand>},
    {406, true, onProgram<emailSheetsCommand>},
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
