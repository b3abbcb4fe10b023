#include "league/league.h"

#include <algorithm>
#include <cctype>

#include "platform/dosfs.h"

namespace kegl::league {

void noteNightStage(League& league, int stage) {
    if (!league.night) return;
    NightJournal& j = *league.night;
    j.progress.stage = std::max(j.progress.stage, stage);
    j.reached = std::max(j.reached, stage);
}

std::string fileText(std::string s) {
    for (char& c : s) {
        if (c == ',') c = '-';
        else if (c == '\r' || c == '\n' || c == '\x1A') c = ' ';
    }
    return s;
}

bool isWoman(const Slots& s) { return s[slot::sex] == 2; }

bool isBlind(const std::string& name) {
    static const char kBlind[] = "BLIND";
    if (name.size() != 5) return false;
    for (std::size_t i = 0; i < 5; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != kBlind[i]) return false;
    return true;
}

std::string programFile(const League& league, const std::string& name) {
    const std::string inStart = league.dataPath + name;
    if (platform::fileExists(inStart) == 0 || league.installDataDir.empty()) return inStart;
    const std::string installed = league.installDataDir + "/" + name;
    return platform::fileExists(installed) == 0 ? installed : inStart;
}

}  // namespace kegl::league
