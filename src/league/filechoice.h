// Choosing, loading and deleting league files, and moving to another
// directory or drive.
#pragma once

#include <optional>
#include <string>

#include "league/command.h"
#include "league/league.h"
#include "tui/toolkit.h"

namespace kegl::league {

// The league files of the current directory in a grid; the name chosen goes
// to currentFileName. lastKey is 27 when nothing was chosen.
void chooseLeagueFile(tui::Toolkit& tk, League& league, bool newestFirst);
// The step after every load from the menu.
void afterLoad(tui::Toolkit& tk, League& league);
// Command 101 once the unsaved-data question allowed it (goOn), or not.
void loadFromMenu(tui::Toolkit& tk, League& league, bool goOn);
// Command 103; when the directory changed, the status line's new text: where
// the program now is, as start-up shows it.
std::optional<std::string> changeDirectoryCommand(tui::Toolkit& tk);
// Command 104.
void deleteFiles(tui::Toolkit& tk, League& league);

// The file names in the order the chooser shows them (exchange sort,
// descending for newestFirst).
void sortFileNames(std::vector<std::string>& names, bool newestFirst);

}  // namespace kegl::league
