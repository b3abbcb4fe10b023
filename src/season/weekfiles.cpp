/*
 * Turns a folder of league files into the weeks of one season. Names are filtered first, then each
 * match is parsed, and a file that fails is set aside with its reason while the rest go on. The
 * parsed files pass to a chooser that touches no disk: it drops start files, picks the league that
 * most files hold, and keeps one file for each week number. What it drops is either noted in a
 * sentence or handed back, so the caller can tell the user.
 */
#include "season/weekfiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

#include "league/leaguefile.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"

namespace kegl::season {

namespace {

// The cast matters: std::isdigit is undefined for a negative char, which a byte above 127 can be.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// What makes two files the same league's.
struct LeagueKey {
    // Compared exactly, name first and then team count, so a name that differs only in case makes
    // another league.
    std::string name;
    int teams = 0;
    auto operator<=>(const LeagueKey&) const = default;
};

LeagueKey keyOf(const league::League& lg) { return {lg.rules.leagueName, lg.rules.teamCount}; }

// In UTF-8, as the message's file names are: a control byte of the name
// becomes its picture, and reaches no terminal as a control.
std::string described(const LeagueKey& k) {
    return (k.name.empty() ? std::string("a league without a name") : platform::cp437ToUtf8(k.name)) + ", " +
           std::to_string(k.teams) + " teams";
}

// Whether a was saved after b.
bool savedAfter(const WeekFile& a, const WeekFile& b) {
    // Equal times fall back to the name, so two files of one folder always have a definite order.
    return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.name > b.name;
}

}  // namespace

bool isWeekFileName(std::string_view name) {
    // Six is two digits plus the ending, so "07.KGL" passes with an empty name part. The length is
    // tested first because the indexing and the subtractions below rely on it.
    if (name.size() < 6 || !isDigit(name[0]) || !isDigit(name[1])) return false;
    if (upper(name.substr(name.size() - 4)) != ".KGL") return false;
    // A name part holds no further point.
    if (name.substr(2, name.size() - 6).find('.') != std::string_view::npos) return false;
    return !(name[0] == '0' && name[1] == '0');
}

// Works in three passes: drop the start files, count files by league, then place the files of the
// winning league by week.
WeekFiles chooseWeeks(std::vector<WeekFile> files) {
    WeekFiles out;
    std::vector<WeekFile> weeks;
    for (WeekFile& f : files) {
        if (f.league.weekNumber <= 0) out.notes.push_back(f.name + ": a start file, not a week: left out");
        else weeks.push_back(std::move(f));
    }
    if (weeks.empty()) return out;

    struct Count {
        int files = 0;
        int latestWeek = 0;
    };
    std::map<LeagueKey, Count> counts;
    for (const WeekFile& f : weeks) {
        Count& c = counts[keyOf(f.league)];
        // Counts files, not weeks: two copies of one week add two.
        ++c.files;
        c.latestWeek = std::max<int>(c.latestWeek, f.league.weekNumber);
    }
    auto chosen = counts.begin();
    // Files weigh before the latest week: 6 files up to week 2 beat 5 up to week 9, and 5 up to
    // week 9 beat 5 up to week 5. On a full tie the strict comparison keeps the first key in map
    // order.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (std::pair(it->second.files, it->second.latestWeek) > std::pair(chosen->second.files, chosen->second.latestWeek))
            chosen = it;
    const LeagueKey league = chosen->first;

    std::map<int, WeekFile> byWeek;
    for (WeekFile& f : weeks) {
        if (keyOf(f.league) != league) {
            out.notes.push_back(f.name + ": a week of another league (" + described(keyOf(f.league)) +
                                "; the season's is " + described(league) + "): left out");
            continue;
        }
        // Creates an empty entry only when the week has none yet; otherwise it yields the file
        // kept so far.
        auto [at, fresh] = byWeek.try_emplace(f.league.weekNumber);
        if (fresh) {
            at->second = std::move(f);
            continue;
        }
        WeekFile& kept = at->second;
        const bool later = savedAfter(f, kept);
        // Both names are copied here, before the moves below empty one of the files. With three
        // files of a week saved at 10, 20 and 15, the second displaces the first and the third
        // goes straight to the replaced ones, giving two notes.
        const std::string used = later ? f.name : kept.name, unused = later ? kept.name : f.name;
        out.notes.push_back(unused + " and " + used + " both hold week " + std::to_string(f.league.weekNumber) + ": " +
                            used + ", saved last, is used");
        if (later) {
            out.replaced.push_back(std::move(kept));
            kept = std::move(f);
        } else {
            out.replaced.push_back(std::move(f));
        }
    }
    // The map is ordered by week number, so the weeks come out ascending whatever order the files
    // came in.
    for (auto& [week, f] : byWeek) out.weeks.push_back(std::move(f));
    return out;
}

WeekFiles readWeekFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec) platform::throwPathErrno(ec.value(), folder, "cannot read the folder " + folder);
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) platform::throwErrno(ec.value(), "cannot read the folder " + folder);
        const std::string name = it->path().filename().string();
        if (isWeekFileName(name)) names.push_back(name);
    }
    // A directory is listed in no particular order; sorting makes the notes and the unread files
    // come out the same on each run.
    std::sort(names.begin(), names.end());

    std::vector<WeekFile> files;
    std::vector<UnreadFile> unread;
    const league::League none;
    for (const std::string& name : names) {
        const std::string path = (fs::path(folder.empty() ? "." : folder) / name).string();
        // A folder can bear a week file's name, so it is reported as unread instead of being
        // opened.
        if (fs::is_directory(path, ec)) {
            unread.push_back({name, platform::DosError(platform::err::PathFileAccessError, "a folder", EISDIR)});
            continue;
        }
        try {
            const platform::TextFileReader in(path);
            WeekFile f;
            f.name = name;
            f.league = league::parseLeagueFile(in.lines(), none, false);
            // An old file that does not say: the program's own default.
            if (f.league.rules.gamesPerNight == 0) f.league.rules.gamesPerNight = 3;
            struct stat st;
            // When stat fails the time stays 0, and the file loses to one of the same week with a
            // later time. The cast comes before the multiplication so that it is done in 64 bits.
            if (::stat(path.c_str(), &st) == 0)
                f.savedAt = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
            files.push_back(std::move(f));
        } catch (const platform::DosError& e) {
            // A DosError is kept with the name as the reason; another exception leaves the reason
            // empty. Either way the loop goes on to the next file.
            unread.push_back({name, e});
        } catch (const std::exception&) {
            unread.push_back({name, std::nullopt});
        }
    }
    WeekFiles out = chooseWeeks(std::move(files));
    out.unread = std::move(unread);
    return out;
}

}  // namespace kegl::season
