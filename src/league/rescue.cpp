#include "league/rescue.h"

#include <algorithm>
#include <cctype>

#include "league/leaguefile.h"
#include "platform/dosfs.h"

namespace kegl::league {

namespace {

// The rescue number of a file name, or 0 for any other name.
int rescueNumber(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.find('.') == std::string::npos) name += ".KGL";
    if (name.size() != 12) return 0;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.compare(0, 6, "RESCUE") != 0 || name.compare(8, 4, ".KGL") != 0) return 0;
    const char hi = name[6], lo = name[7];
    if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return 0;
    return (hi - '0') * 10 + (lo - '0');
}

}  // namespace

bool isRescueFileName(const std::string& name) { return rescueNumber(name) != 0; }

std::string nextRescueFileName(const std::vector<std::string>& names) {
    int highest = 0;
    for (const std::string& n : names) highest = std::max(highest, rescueNumber(n));
    const int next = std::min(highest + 1, kMaxRescueFiles);
    return std::string("RESCUE") + static_cast<char>('0' + next / 10) + static_cast<char>('0' + next % 10) + ".KGL";
}

std::string writeRescueFile(const League& league, const std::string& dir) {
    std::vector<std::string> names;
    platform::DirectorySearch search;
    platform::FileEntry entry;
    for (int r = search.findFirst(dir + "*.KGL", 0, entry); r == 0; r = search.findNext(entry))
        names.push_back(entry.name);
    platform::TextFileWriter out(dir + nextRescueFileName(names));
    for (const std::string& line : leagueFileLines(league)) out.writeLine(line);
    out.commit();
    return out.target();
}

}  // namespace kegl::league
