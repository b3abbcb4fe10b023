// The weekly command: one league night from the week's date to the points
// and high scores. The makeup procedure runs it once per missed week with
// makeupMode "Y", which keeps the scores stored for that week.
#pragma once

#include "league/league.h"
#include "tui/toolkit.h"

namespace kegl::weekly {

enum class NightEnd {
    Completed,  // every sheet in, points and high scores updated
    Stopped,    // No to unsaved data, or Esc before the score sheets
    Aborted,    // "Abort?" answered Yes: the program starts again from the beginning
};

NightEnd runLeagueNight(tui::Toolkit& tk, league::League& league);

}  // namespace kegl::weekly
