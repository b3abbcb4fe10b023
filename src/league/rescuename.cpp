#include "league/rescuename.h"

#include <algorithm>
#include <cctype>

#include "platform/doserror.h"
#include "platform/dosfs.h"

namespace kegl::league {

namespace {

constexpr char kServed[] = ".BAK";

// The rescue number of a file name (with the extension given), or 0 for any
// other name.
int rescueNumber(std::string name, const char* extension = ".KGL") {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.find('.') == std::string::npos) name += ".KGL";
    if (name.size() != 12) return 0;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.compare(0, 6, "RESCUE") != 0 || name.compare(8, 4, extension) != 0) return 0;
    const char hi = name[6], lo = name[7];
    if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return 0;
    return (hi - '0') * 10 + (lo - '0');
}

}  // namespace

bool isRescueFileName(const std::string& name) { return rescueNumber(name) != 0; }

std::string nextRescueFileName(const std::vector<std::string>& names) {
    int highest = 0;
    // A served rescue keeps its number: the next one does not take it.
    for (const std::string& n : names) highest = std::max({highest, rescueNumber(n), rescueNumber(n, kServed)});
    const int next = std::min(highest + 1, kMaxRescueFiles);
    return std::string("RESCUE") + static_cast<char>('0' + next / 10) + static_cast<char>('0' + next % 10) + ".KGL";
}

std::string retireRescueFile(const std::string& name, const std::string& folder) {
    std::string served = name;
    while (!served.empty() && served.back() == ' ') served.pop_back();
    const std::string shown = served;
    served.replace(served.size() - 4, 4, kServed);
    // The week is saved whatever happens here: a rescue that cannot be
    // renamed is only named, not a failure of the save.
    try {
        platform::renameFile(folder + shown, folder + served);
    } catch (const platform::DosError&) {
        return shown + " could not be renamed";
    }
    return shown + " kept as " + served;
}

}  // namespace kegl::league
