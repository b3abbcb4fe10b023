// The names of rescue files: RESCUE01.KGL, RESCUE02.KGL and on, beside the
// week files; RESCUEnn.BAK once the league loaded from one has been saved.
#pragma once

#include <string>
#include <vector>

namespace kegl::league {

constexpr int kMaxRescueFiles = 99;

// The name for the next rescue, given the names of the league files and served
// rescues already there (any case, padded or not): one above the highest rescue number, and
// RESCUE99.KGL again once all are used.
std::string nextRescueFileName(const std::vector<std::string>& names);

// Whether a file name (any case, padded or not, with or without ".KGL") is
// that of a rescue file.
bool isRescueFileName(const std::string& name);

// A rescue that has served (the league loaded from it was saved) is kept as
// RESCUEnn.BAK, out of the file list. Renames the rescue file `name` of the
// current directory and returns what the user is told of it.
std::string retireRescueFile(const std::string& name, const std::string& folder = "");

}  // namespace kegl::league
