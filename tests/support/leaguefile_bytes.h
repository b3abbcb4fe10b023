// A league as the bytes of its week file on disk, lines ended by CR LF.
#pragma once

#include <string>

#include "league/leaguefile.h"

namespace kegl::testing {

inline std::string leagueFileBytes(const league::League& l) {
    std::string bytes;
    for (const std::string& line : league::leagueFileLines(l)) bytes += line + "\r\n";
    return bytes;
}

}  // namespace kegl::testing
