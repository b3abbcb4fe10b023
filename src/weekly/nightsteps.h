// The steps of a league night before and around the score sheets: the
// one-letter answer prompt and "Abort?", the date and week, the starting
// lane, the lane assignments and a match-point team's lineup. Each says
// whether it was left with Esc.
#pragma once

#include <string>

#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::weekly {

// The confirmation question of the night: a one-letter answer, one of Y, N,
// F, D, P; anything else sounds the falling sweep and is asked again. Esc
// answers "N" (with the key 27). helpTopic: that of the form it is asked in.
tui::Answer askLetter(tui::Toolkit& tk, const std::string& question, const std::string& preset, int helpTopic);
// "Abort?"; true for Yes.
bool askAbort(tui::Toolkit& tk);

// "March  2  1990": a number is written with its sign position.
std::string dateText(int month, int day, int year);

// Today's calendar page, then the date text and the week number. A week
// run again (made up, or a night resumed) offers the date it holds rather
// than today's (offerStoredDate), when it holds one. False after Esc.
bool enterDateAndWeek(tui::Toolkit& tk, league::League& league, league::Session& session,
                      bool offerStoredDate = false);
// enterDateAndWeek, then the starting lane, which must be odd and leave the
// night's last lane pair at lane 99 at most; a refused lane is not kept.
// False after Esc.
bool enterStartingLane(tui::Toolkit& tk, league::League& league, league::Session& session,
                       bool offerStoredDate = false);
// The team of every lane position, typed or from the schedule file
// (fromFile), and the confirmation of the pairs. False after Esc.
bool enterLaneAssignments(tui::Toolkit& tk, league::League& league, league::Session& session, bool fromFile);
// A match-point team's bowlers put in bowling order: lineups[team] is
// rebuilt, and the number of lines placed returned. helpTopic: what F1
// shows in the list and the question after it.
int enterLineup(tui::Toolkit& tk, league::League& league, int team, int lanePosition, int lines, int helpTopic);

}  // namespace kegl::weekly
