#include "weekly/night.h"

#include <algorithm>
#include <memory>

#include "dialogs/questions.h"
#include "weekly/dues.h"
#include "weekly/highscoretable.h"
#include "weekly/laneschedule.h"
#include "weekly/nightsteps.h"
#include "weekly/points.h"
#include "weekly/scoreentry.h"
#include "weekly/sheetmath.h"

namespace kegl::weekly {

using league::League;
using league::NightInProgress;
namespace stage = league::nightStage;

namespace {

NightEnd nightSteps(tui::Toolkit& tk, League& league, const NightInProgress* resumed, bool offerStoredDate) {
    if (!enterStartingLane(tk, league, offerStoredDate)) return NightEnd::Stopped;
    bool fromFile = loadLaneSchedule(league, 0).found;
    if (resumed && resumed->stage >= stage::lanesTaken) {
        // The pairs confirmed before the break are shown for confirmation.
        league.laneTable = resumed->laneTable;
        fromFile = true;
    }
    if (!enterLaneAssignments(tk, league, fromFile)) return NightEnd::Stopped;
    if (!enterScores(tk, league, resumed)) return NightEnd::Aborted;
    scoreMatches(league);
    updateHighScores(league);
    // The night's sheets say who bowled for whom: each is charged its week.
    chargeNight(league, attendanceOf(league.night->progress.sheets, league.rules.bowlersPerTeam));
    league.leaguePresent = "T";
    return NightEnd::Completed;
}

NightEnd runNight(tui::Toolkit& tk, League& league, const NightInProgress* resumed) {
    const League before = league;
    bool offerStoredDate = league.makeupMode == "Y";
    if (resumed) {
        league.rules.substituteCount = static_cast<std::int16_t>(resumed->substitutesAtStart);
        if (resumed->makeup) league.makeupMode = "Y";
        offerStoredDate = resumed->makeup || resumed->stage >= stage::dateTaken;
    } else if (league.makeupMode != "Y") {
        resetWeek(league);
        // Also when last week's scores are kept: the charges are the night's.
        beginDuesWeek(league.dues.ledger);
    }
    auto journal = std::make_shared<league::NightJournal>();
    journal->start = league;
    journal->progress.makeup = league.makeupMode == "Y";
    journal->progress.substitutesAtStart = std::clamp<int>(league.rules.substituteCount, 0, league::kMaxSubstitutes);
    if (resumed) {
        journal->progress.stage = resumed->stage;
        journal->progress.laneTable = resumed->laneTable;
        journal->progress.sheets = resumed->sheets;
        // The week number offered is the one the night had taken.
        if (resumed->stage >= stage::weekTaken) --league.weekNumber;
    }
    league.night = journal;

    NightEnd end = NightEnd::Stopped;
    try {
        end = nightSteps(tk, league, resumed, offerStoredDate);
    } catch (const platform::SessionEnd&) {
        throw;  // the rescue is made of the night as it stands
    } catch (...) {
        league.night.reset();
        throw;
    }
    league.night.reset();
    if (end == NightEnd::Stopped) {
        // Nothing of a night left before its sheets stays: not the cleared
        // scores, the date, the week number (the next night offers the same
        // week again), the lanes, nor the unsaved mark.
        league = before;
    } else if (resumed && resumed->makeup) {
        league.makeupMode.clear();
    }
    return end;
}

}  // namespace

NightEnd runLeagueNight(tui::Toolkit& tk, League& league) {
    if (!dialogs::askUnsavedData(tk, league)) return NightEnd::Stopped;
    return runNight(tk, league, nullptr);
}

NightEnd resumeLeagueNight(tui::Toolkit& tk, League& league) {
    if (!league.nightInProgress) return runLeagueNight(tk, league);
    const NightInProgress resumed = *league.nightInProgress;
    league.nightInProgress.reset();
    const NightEnd end = runNight(tk, league, &resumed);
    // Left before its first sheet, the night is still there to resume.
    if (end == NightEnd::Stopped) league.nightInProgress = resumed;
    return end;
}

}  // namespace kegl::weekly
