// The weekly command: one league night from the week's date to the points
// and high scores. The makeup procedure runs it once per missed week in
// makeup mode, which keeps the scores stored for that week.
#pragma once

#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::weekly {

enum class NightEnd {
    Completed,  // every sheet in, points and high scores updated
    Stopped,    // No to unsaved data, or Esc before the score sheets
    Aborted,    // "Abort?" answered Yes: the program starts again from the beginning
};

// While it runs, the night keeps what a rescue needs (session.night). Left
// before the score sheets (Stopped), it leaves the league and the session
// exactly as it found them: scores, date, week number, lanes and
// dataChanged.
NightEnd runLeagueNight(tui::Toolkit& tk, league::League& league, league::Session& session);

// The night a rescue file holds (league.nightInProgress, which this takes):
// run again without clearing the week's scores, the accepted sheets shown
// for acceptance, then the rest typed, so every sheet counts once. Left
// before the sheets, the league keeps the night to resume.
NightEnd resumeLeagueNight(tui::Toolkit& tk, league::League& league, league::Session& session);

}  // namespace kegl::weekly
