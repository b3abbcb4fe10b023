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

NightEnd nightSteps(tui::Toolkit& tk, League& league, league::Session& session, const NightInProgress* resumed,
                    bool offerStoredDate) {
    if (!enterStartingLane(tk, league, session, offerStoredDate)) return NightEnd::Stopped;
    bool fromFile = loadLaneSchedule(league, session, 0).found;
    if (resumed && resumed->stage >= stage::lanesTaken) {
        // The pairs confirmed before the break are shown for confirmation.
        league.laneTable = resumed->laneTable;
        fromFile = true;
    }
    if (!enterLaneAssignments(tk, league, session, fromFile)) return NightEnd::Stopped;
    if (!enterScores(tk, league, session, resumed)) return NightEnd::Aborted;
    scoreMatches(league);
    updateHighScores(league);
    // The night's sheets say who bowled for whom: each is charged its week.
    chargeNight(league, attendanceOf(session.night->progress.sheets, league.rules.bowlersPerTeam));
    session.leaguePresent = true;
    return NightEnd::Completed;
}

NightEnd runNight(tui::Toolkit& tk, League& league, league::Session& session, const NightInProgress* resumed) {
    const League before = league;
    const league::Session sessionBefore = session;
    bool offerStoredDate = session.makeupMode;
    if (resumed) {
        league.rules.substituteCount = static_cast<std::int16_t>(resumed->substitutesAtStart);
        if (resumed->makeup) session.makeupMode = true;
        offerStoredDate = resumed->makeup || resumed->stage >= stage::dateTaken;
    } else if (!session.makeupMode) {
        resetWeek(league, session.keepLastWeek);
        // Also when last week's scores are kept: the charges are the night's.
        beginDuesWeek(league.dues.ledger);
    }
    auto journal = std::make_shared<league::NightJournal>();
    journal->start = league;
    journal->progress.makeup = session.makeupMode;
    journal->progress.substitutesAtStart = std::clamp<int>(league.rules.substituteCount, 0, league::kMaxSubstitutes);
    if (resumed) {
        journal->progress.stage = resumed->stage;
        journal->progress.laneTable = resumed->laneTable;
        journal->progress.sheets = resumed->sheets;
        // The week number offered is the one the night had taken.
        if (resumed->stage >= stage::weekTaken) --league.weekNumber;
    }
    session.night = journal;

    NightEnd end = NightEnd::Stopped;
    try {
        end = nightSteps(tk, league, session, resumed, offerStoredDate);
    } catch (const platform::SessionEnd&) {
        throw;  // the rescue is made of the night as it stands
    } catch (...) {
        session.night.reset();
        throw;
    }
    session.night.reset();
    if (end == NightEnd::Stopped) {
        // Nothing of a night left before its sheets stays: not the cleared
        // scores, the date, the week number (the next night offers the same
        // week again), the lanes, nor the unsaved mark.
        league = before;
        session = sessionBefore;
    } else if (resumed && resumed->makeup) {
        session.makeupMode = false;
    }
    return end;
}

}  // namespace

NightEnd runLeagueNight(tui::Toolkit& tk, League& league, league::Session& session) {
    if (!dialogs::askUnsavedData(tk, session)) return NightEnd::Stopped;
    return runNight(tk, league, session, nullptr);
}

NightEnd resumeLeagueNight(tui::Toolkit& tk, League& league, league::Session& session) {
    if (!league.nightInProgress) return runLeagueNight(tk, league, session);
    const NightInProgress resumed = *league.nightInProgress;
    league.nightInProgress.reset();
    const NightEnd end = runNight(tk, league, session, &resumed);
    // Left before its first sheet, the night is still there to resume.
    if (end == NightEnd::Stopped) league.nightInProgress = resumed;
    return end;
}

}  // namespace kegl::weekly
