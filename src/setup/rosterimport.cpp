#include "setup/rosterimport.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/questions.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"
#include "setup/textlist.h"
#include "tui/message.h"
#include "tui/poplist.h"
#include "tui/prompt.h"
#include "text/text.h"
#include "tui/windows.h"
#include "weekly/handicap.h"

namespace kegl::setup {

namespace {

// Where its windows stand.
// the name of the CSV file
constexpr tui::Place kFileNameWindow{11, 6, 3, 70};

}  // namespace

namespace {

using league::League;
namespace slot = league::slot;

constexpr int kHelpTopic = 112;
constexpr int kFileFieldWidth = 56;
constexpr int kFileRows = 12;          // the pick list of CSV files in view
constexpr std::size_t kFileWidth = 56;  // and its width, as the typed name's
const char kTypeName[] = "Another file: type its name";

league::Bowler seasonStart(const league::LeagueRules& rules, const league::RosterBowler& r) {
    league::Bowler b;
    b.name = r.name;
    b.email = r.email;
    league::Slots& s = b.stats;
    s[slot::sex] = static_cast<float>(r.sex);
    // An average below 1 is none: kept, it would stand at 0.
    const float average = static_cast<float>(weekly::truncateRule(r.average));
    if (average > 0) {
        s[slot::average] = average;
        s[slot::averageMode] = 2;
    } else if (rules.gamesToKeepAverage > 0) {
        // Without an average to keep, the first night's games make one,
        // as "1 = Calculate" on the roster screen does.
        s[slot::averageMode] = 1;
    }
    weekly::handicapFromAverage(rules, s);
    return b;
}

// The file's name, typed as it stands: a path tells upper from lower case,
// so the league's name case is not put on it.
// The name typed; none after Esc.
std::optional<std::string> askFileName(tui::Toolkit& tk) {
    tui::openWindow(tk, tui::boxAt(kFileNameWindow, tui::formAttr(tk)));
    tui::windowTitle(tk, 2, "[ Import Roster ]");
    tui::windowWrite(tk, 1, 2, "CSV file:");
    tui::PromptSettings& ps = tk.prompt;
    const std::string nameCase = ps.nameCase;
    ps.nameCase = "N";
    const tui::Answer typed =
        tui::promptText(tk, {.width = kFileFieldWidth, .row = 12, .column = 17, .helpTopic = kHelpTopic});
    ps.nameCase = nameCase;
    tui::closeWindow(tk);
    if (typed.escaped() || typed.text.empty()) return std::nullopt;
    return typed.text;
}

// The CSV files of the current folder, by name: what a spreadsheet saved
// there, whatever the length or case of its name.
std::vector<std::string> csvFilesIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    const std::string where = folder.empty() ? std::string(".") : platform::resolvePath(folder);
    for (fs::directory_iterator it(where, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && text::upperCased(name.substr(name.size() - 4)) == ".CSV" && it->is_regular_file(ec))
            names.push_back(name);
    }
    // As the file list sorts its names: capitals and small letters alike.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = text::upperCased(a), ub = text::upperCased(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

// The file to import: one of the folder's CSV files from a pick list, or a
// name typed; none after Esc.
std::optional<std::string> chooseFile(tui::Toolkit& tk, const league::Session& session) {
    const std::vector<std::string> files = csvFilesIn(session.folder);
    if (files.empty()) return askFileName(tk);
    std::vector<std::string> list{kTypeName};
    std::size_t width = list[0].size();
    for (const std::string& f : files) {
        // Shown in the screen's code page; opened by the name it has.
        list.push_back(onScreen(f).substr(0, kFileWidth));
        width = std::max(width, list.back().size());
    }
    const int count = static_cast<int>(list.size());
    const tui::Pick pick =
        tui::popList(tk, {.row = 4, .col = 10, .height = std::min(count, kFileRows) + 2,
                          .width = static_cast<int>(width), .title = "[ Import Roster ]",
                          .choice = 2,  // the first file
                          .helpTopic = kHelpTopic},
                     list, tk.pickColours);
    if (pick.entry == 0) return std::nullopt;
    if (pick.entry > 1) return league::inFolder(session, files[static_cast<std::size_t>(pick.entry - 2)]);
    return askFileName(tk);
}

void showFaults(tui::Toolkit& tk, const std::vector<std::string>& faults) {
    showTextList(tk, "[ The roster has faults: nothing was imported ]", faults, kHelpTopic);
}

}  // namespace

void applyRoster(League& league, const league::RosterRead& roster) {
    const league::LeagueRules& r = league.rules;
    const int teams = std::clamp<int>(r.teamCount, 0, league::kMaxTeams);
    const int bowlers = std::clamp<int>(r.bowlersPerTeam, 0, league::kMaxBowlers);
    for (int t = 1; t <= teams; ++t) {
        league::Team& team = league.team(t);
        // A team without a name in the file keeps the one it has, while a position without a
        // bowler is emptied below.
        const std::string& name = roster.teamNames[static_cast<std::size_t>(t)];
        if (!name.empty()) team.name() = name;
        for (int b = 1; b <= bowlers; ++b) {
            const league::RosterBowler& from = roster.teams[static_cast<std::size_t>(t)][static_cast<std::size_t>(b)];
            team.bowler(b) = from.name.empty() ? league::Bowler{} : seasonStart(r, from);
        }
    }
    // The old substitutes are blanked first, up to the old count. With five before and three in
    // the file, 4 and 5 would otherwise keep their old records beyond the new count.
    const int before = std::clamp<int>(r.substituteCount, 0, league::kMaxSubstitutes);
    for (int s = 1; s <= before; ++s) league.substitute(s) = league::Bowler{};
    int s = 0;
    for (const league::RosterBowler& from : roster.substitutes) league.substitute(++s) = seasonStart(r, from);
    league.rules.substituteCount = static_cast<std::int16_t>(s);
    league.substituteLines.clear();
}

League nextSeasonStart(const League& week) {
    League next;
    next.rules = week.rules;
    next.options = week.options;
    next.dues.rules = week.dues.rules;  // the ledger begins again
    const league::LeagueRules& r = next.rules;
    auto carried = [&](const league::Bowler& b) {
        const league::Slots& s = b.stats;
        const int sex = league::isWoman(s) ? 2 : s[slot::sex] == 1 ? 1 : 0;
        return seasonStart(r, {.name = b.name, .sex = sex, .average = s[slot::average], .email = b.email});
    };
    const int teams = std::clamp<int>(r.teamCount, 0, league::kMaxTeams);
    const int bowlers = std::clamp<int>(r.bowlersPerTeam, 0, league::kMaxBowlers);
    for (int t = 1; t <= teams; ++t) {
        next.team(t).name() = week.team(t).name();
        for (int b = 1; b <= bowlers; ++b)
            if (const league::Bowler& was = week.team(t).bowler(b); !was.name.empty()) next.team(t).bowler(b) = carried(was);
    }
    int s = 0;
    for (int i = 1; i <= std::clamp<int>(r.substituteCount, 0, league::kMaxSubstitutes); ++i)
        if (!week.substitute(i).name.empty()) next.substitute(++s) = carried(week.substitute(i));
    next.rules.substituteCount = static_cast<std::int16_t>(s);
    return next;
}

// An empty answer means the import may go ahead; otherwise it is the text to show.
std::string rosterRefused(const League& league) {
    if (league.weekNumber <= 0) return {};
    return "Week " + std::to_string(league.weekNumber) + " is bowled: a roster goes into a start file";
}

league::Next importRosterCommand(tui::Toolkit& tk, League& league, league::Session& session) {
    if (const std::string why = rosterRefused(league); !why.empty()) {
        tui::messageBox(tk, why);
        return league::Next::ReturnToLoop;
    }
    const std::optional<std::string> file = chooseFile(tk, session);
    if (!file) return league::Next::ReturnToLoop;
    const league::RosterRead roster = league::readRosterCsv(platform::readFileBytes(*file, league::kMaxRosterBytes), league);
    if (!roster.faults.empty()) {
        showFaults(tk, roster.faults);
        return league::Next::ReturnToLoop;
    }
    if (league::rosterReplacesNames(league, roster)) {
        tui::beep(tk);
        if (dialogs::askYesNo(tk, 15, 10, "Replace the names in the roster with the file's?", 0) != 1) {
            tui::messageBox(tk, "Nothing imported", true);
            return league::Next::ReturnToLoop;
        }
    }
    applyRoster(league, roster);
    session.dataChanged = true;
    const std::size_t subs = roster.substitutes.size();
    tui::messageBox(tk,
                    std::to_string(roster.bowlers) + (roster.bowlers == 1 ? " bowler and " : " bowlers and ") +
                        std::to_string(subs) + (subs == 1 ? " substitute" : " substitutes") + " imported",
                    true);
    return league::Next::ReturnToLoop;
}

}  // namespace kegl::setup
