// The dialogs of the league files: choosing, loading, saving and deleting
// them, with their progress window, and moving to another directory or
// drive.
#pragma once

#include <optional>
#include <string>

#include "league/command.h"
#include "league/league.h"
#include "league/session.h"
#include "tui/toolkit.h"

namespace kegl::dialogs {

// The league files of the current directory in a grid, newest first or
// oldest first; the name chosen, or none after Esc or when there is no file
// (which it says).
std::optional<std::string> chooseLeagueFile(tui::Toolkit& tk, const std::string& folder, bool newestFirst);
// What the unsaved-data question answered before a load from the menu.
enum class LoadAsked { GoOn, DeclinedWithNo, Escaped };
// Command 101 once the unsaved-data question was answered: a file chosen
// and loaded unless declined. A load, and a decline with No too, leaves the
// name part of currentFileName and makes the league present. Whether a file
// was loaded.
bool loadFromMenu(tui::Toolkit& tk, league::League& league, league::Session& session, LoadAsked asked);
// Command 103; when the directory changed, the status line's new text: where
// the program now is, as start-up shows it.
std::optional<std::string> changeDirectoryCommand(tui::Toolkit& tk);
// Command 104.
void deleteFiles(tui::Toolkit& tk, league::Session& session);

// How a save went: written, not (a bad name, a file not to be replaced),
// or a question of it left with Esc.
enum class Saved { Written, NotWritten, Escaped };
// Writes the league under the name built from the week and namePart, in the
// session's folder, with the progress window; asks before replacing a file.
Saved saveLeague(tui::Toolkit& tk, league::League& league, league::Session& session, const std::string& namePart);
// Replaces the league by the file's (a name in the session's folder), with
// the progress window. A file that
// cannot be read whole leaves the league as it was.
void loadLeague(tui::Toolkit& tk, league::League& league, league::Session& session, const std::string& fileName);
// Command 102: asks for the name part with a calendar beside it and saves.
league::Next saveDialog(tui::Toolkit& tk, league::League& league, league::Session& session);
// "Save as " + currentFileName.
Saved saveAs(tui::Toolkit& tk, league::League& league, league::Session& session);

}  // namespace kegl::dialogs
