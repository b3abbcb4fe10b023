// The menu definition file: the menu tables and both colour records read
// from it and written back to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tui/menutables.h"

namespace kegl::tui {

struct Toolkit;

// Everything the menu definition file holds.
struct MenuFile {
    MenuTables tables;
    MenuColours colours;
    PickColours pick;
};

// The file's bytes into the tables. Counts and lengths are taken as read but
// kept inside the tables (menus 0..30, entries 0..30); a file that ends
// early leaves what was read before its end.
void parseMenuFile(const std::vector<std::uint8_t>& bytes, MenuFile& into);
std::vector<std::uint8_t> serializeMenuFile(const MenuFile& file);

// Whether the bytes hold a whole menu definition, as the writer makes one:
// the counts within the tables (menus 0..30, at most 10 on the bar, entries
// 0..30), the entries of every bar menu no longer than its width and the
// width within the screen, every record whole and nothing after the last. An empty file,
// one cut short or random bytes are not one.
bool menuFileIsSound(const std::vector<std::uint8_t>& bytes);

enum class MenuFileRead {
    Read,        // the tables hold the file
    CannotOpen,  // lastKey holds the negative DOS error code
    Damaged,     // not a sound menu file, or not usable: the tables are as they were
};

// Reads into the toolkit's tables and copies menu 0's entries 2 and 3 into
// the help settings. A file that cannot be opened leaves the negative DOS
// error code in lastKey and changes nothing; so does, without a code, a
// damaged one or one that `usable` (when given) refuses.
MenuFileRead readMenuFile(Toolkit& tk, const std::string& fileName,
                          const std::function<bool(const MenuTables&)>& usable = {});
// Writes the tables as safely as a league file is saved: into a new file
// beside the old one, which it replaces only once complete, so that a failed
// write leaves the old file whole and no part of a file behind. A failure
// leaves the negative DOS error code in lastKey.
void writeMenuFile(Toolkit& tk, const std::string& fileName);

}  // namespace kegl::tui
