#include "weekly/night.h"

#include "league/reset.h"
#include "weekly/highscoretable.h"
#include "weekly/laneschedule.h"
#include "weekly/nightsteps.h"
#include "weekly/points.h"
#include "weekly/scoreentry.h"
#include "weekly/sheetmath.h"

namespace kegl::weekly {

namespace {
bool escaped(const tui::Toolkit& tk) { return tk.lastKey == platform::key::Esc; }
}  // namespace

NightEnd runLeagueNight(tui::Toolkit& tk, league::League& league) {
    if (!league::askUnsavedData(tk, league)) return NightEnd::Stopped;
    if (league.makeupMode != "Y") {
        resetWeek(league);
        // The loaded week's scores are gone from memory from here on, even
        // when the night is left at the date: the next load or End must ask.
        league.dataChanged = "T";
    }
    enterStartingLane(tk, league);
    if (escaped(tk)) return NightEnd::Stopped;
    const bool fromFile = loadLaneSchedule(league, 0).found;
    enterLaneAssignments(tk, league, fromFile);
    if (escaped(tk)) return NightEnd::Stopped;
    if (!enterScores(tk, league)) return NightEnd::Aborted;
    scoreMatches(league);
    updateHighScores(league);
    league.leaguePresent = "T";
    tk.prompt.displayOnly = false;
    return NightEnd::Completed;
}

}  // namespace kegl::weekly
