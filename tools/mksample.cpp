// Builds the sample league from its readable source: the start file, then
// every night the source lists, bowled through the program's own league
// night on a headless console with fixed made-up scores, and saved as the
// week's file, as a secretary would. A change of the roster before a night
// is typed into the bowler editor.
//   mksample <league.txt> <data folder> <folder>...
// The data folder holds the lane schedules the nights take their lanes from.
// The weeks are bowled in a folder of their own and then put into each
// folder named, beside whatever else it holds: a user who saved weeks there
// keeps them (see publish).
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/files.h"
#include "league/leaguefile.h"
#include "league/session.h"
#include "platform/cp437.h"
#include "platform/filerecord.h"
#include "platform/headless_console.h"
#include "setup/editors.h"
#include "tui/services.h"
#include "tui/toolkit.h"
#include "weekly/handicap.h"
#include "weekly/laneschedule.h"
#include "weekly/night.h"

using namespace kegl;

namespace {

int fail(const std::string& where, const std::string& what) {
    std::cerr << where << ": " << what << "\n";
    return 1;
}

// "<name words> M|F <average>": a bowler who brings an average, kept until
// the games to keep it are bowled.
bool bowlerFrom(const std::string& rest, const league::LeagueRules& rules, league::Bowler& b) {
    std::istringstream in(rest);
    std::string word, name, sex;
    std::vector<std::string> words;
    while (in >> word) words.push_back(word);
    if (words.size() < 3) return false;
    sex = words[words.size() - 2];
    if (sex != "M" && sex != "F") return false;
    for (std::size_t i = 0; i + 2 < words.size(); ++i) name += (i ? " " : "") + words[i];
    b.name = platform::utf8ToCp437(name);
    b.stats[league::slot::sex] = sex == "F" ? 2 : 1;
    b.stats[league::slot::averageMode] = 2;
    b.stats[league::slot::average] = std::stof(words.back());
    weekly::handicapFromAverage(rules, b.stats);
    b.stats[league::slot::weekHandicap] = b.stats[league::slot::newHandicap];
    return true;
}

// A rostered bowler who stays away, and who bowls instead: a substitute of
// the league, one entered on the sheet, or nobody.
struct Absence {
    std::string name;  // code page 437, as the others
    std::string substitute;
    std::optional<league::Bowler> newSubstitute;
    bool withSubstitute() const { return !substitute.empty() || newSubstitute.has_value(); }
};

// A bowler who leaves the roster before the night, and the one who takes
// the place.
struct RosterChange {
    std::string leaving;
    league::Bowler joining;
};

// One night of the season as the source lists it.
struct Night {
    std::chrono::year_month_day date;
    std::vector<Absence> absences;
    std::vector<RosterChange> changes;
    std::string firstSavedAs;  // a name part the week was saved under before its own
    std::vector<std::string> forfeits;  // teams whose sheets are answered F
    std::vector<std::string> noShows;   // teams that do not bowl: every game 0
    // The night bowled again with the teams that did not come, made up on
    // this day and saved under its name part beside the first.
    std::optional<std::chrono::year_month_day> madeUp;
};

std::string trimmed(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::optional<std::chrono::year_month_day> dateFrom(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return std::nullopt;
    const std::chrono::year_month_day date = std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d};
    return date.ok() ? std::optional(date) : std::nullopt;
}

// "<yyyy-mm-dd> [| absent <name> [| sub <name> | newsub <name> M|F <average>]]...
//  [| roster <name> -> <name> M|F <average>]... [| first saved as <name part>]
//  [| forfeit <team>]... [| noshow <team>]... [| made up <yyyy-mm-dd>]"
bool nightFrom(const std::string& rest, const league::LeagueRules& rules, Night& n) {
    std::vector<std::string> parts;
    std::stringstream in(rest);
    for (std::string part; std::getline(in, part, '|');) parts.push_back(trimmed(part));
    int y = 0;
    unsigned m = 0, d = 0;
    if (parts.empty() || std::sscanf(parts[0].c_str(), "%d-%u-%u", &y, &m, &d) != 3) return false;
    n.date = std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d};
    if (!n.date.ok()) return false;
    auto after = [](const std::string& part, const std::string& word) {
        return part.rfind(word + " ", 0) == 0 ? std::optional(part.substr(word.size() + 1)) : std::nullopt;
    };
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (auto name = after(part, "absent")) {
            n.absences.push_back({platform::utf8ToCp437(*name), {}, {}});
        } else if (auto sub = after(part, "sub")) {
            if (n.absences.empty() || n.absences.back().withSubstitute()) return false;
            n.absences.back().substitute = platform::utf8ToCp437(*sub);
        } else if (auto fresh = after(part, "newsub")) {
            if (n.absences.empty() || n.absences.back().withSubstitute()) return false;
            league::Bowler b;
            if (!bowlerFrom(*fresh, rules, b)) return false;
            n.absences.back().newSubstitute = b;
        } else if (auto change = after(part, "roster")) {
            const std::size_t arrow = change->find(" -> ");
            if (arrow == std::string::npos) return false;
            RosterChange c{platform::utf8ToCp437(change->substr(0, arrow)), {}};
            if (!bowlerFrom(change->substr(arrow + 4), rules, c.joining)) return false;
            n.changes.push_back(c);
        } else if (auto name = after(part, "first saved as")) {
            n.firstSavedAs = *name;
        } else if (auto team = after(part, "forfeit")) {
            n.forfeits.push_back(platform::utf8ToCp437(*team));
        } else if (auto team = after(part, "noshow")) {
            n.noShows.push_back(platform::utf8ToCp437(*team));
        } else if (auto day = after(part, "made up")) {
            n.madeUp = dateFrom(*day);
            if (!n.madeUp) return false;
        } else {
            return false;
        }
    }
    return true;
}

// The made-up scores: a fixed swing around the average the bowler came
// with, different for every week, team, bowler and game.
constexpr int kSwing[16] = {-31, 12, -8, 25, 3, -17, 40, -2, 18, -24, 7, 31, -12, 0, 21, -5};

int madeUpScore(float average, int week, int team, int bowler, int game) {
    const int swing = kSwing[(week * 11 + team * 7 + bowler * 5 + game * 3) % 16];
    return std::clamp(static_cast<int>(average) + swing, 60, 300);
}

// "SEP10" for 10 September: the name part a secretary types.
std::string namePart(const std::chrono::year_month_day& d) {
    static const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const unsigned day = static_cast<unsigned>(d.day());
    return std::string(kMonths[static_cast<unsigned>(d.month()) - 1]) + (day < 10 ? "0" : "") + std::to_string(day);
}

// The keys a secretary types for the night, in the order the league night
// asks: the calendar's date and the week offered, lane 1, the lanes of the
// schedule, then every team's score sheet in lane order.
std::string nightKeys(platform::HeadlessConsole& console, const league::League& lg, const league::Session& session,
                      const Night& n, int week,
                      const std::vector<float>& broughtAverage, bool madeUp) {
    league::League probe = lg;
    probe.weekNumber = static_cast<std::int16_t>(week);
    const weekly::LaneScheduleLine lanes = weekly::readLaneSchedule(probe, session, 0);
    if (!lanes.found) return "no lane schedule line for week " + std::to_string(week);
    const platform::Key enter = platform::key::ch(platform::key::Enter);
    auto field = [&](const std::string& typed) {
        console.type(typed);
        console.pushKey(enter);
    };
    // An edit since the last save: the night asks whether to go on.
    if (session.dataChanged) console.type("Y");
    for (int i = 0; i < 4; ++i) console.pushKey(enter);
    const league::LeagueRules& r = lg.rules;
    auto substituteNumber = [&](const std::string& name) {
        for (int s = 1; s <= r.substituteCount; ++s)
            if (lg.substitute(s).name == name) return s;
        return 0;
    };
    std::size_t found = 0;
    auto listed = [&](const std::vector<std::string>& teams, int t) {
        return std::find(teams.begin(), teams.end(), lg.team(t).name()) != teams.end();
    };
    for (int p = 1; p <= r.teamCount; ++p) {
        const int t = lanes.lanes[p];
        if (listed(n.noShows, t) && !madeUp) {
            // Nobody came: no substitutes, every game 0, the sheet accepted.
            console.pushKey(enter);
            for (int b = 1; b <= r.bowlersPerTeam * r.gamesPerNight; ++b) field("0");
            field("Y");
            continue;
        }
        // The team's absent bowlers by position, and who bowls for them.
        std::vector<const Absence*> absentAt(static_cast<std::size_t>(r.bowlersPerTeam + 1), nullptr);
        std::vector<const Absence*> subs;
        for (int b = 1; b <= r.bowlersPerTeam; ++b)
            for (const Absence& a : n.absences)
                if (lg.team(t).bowler(b).name == a.name) {
                    absentAt[static_cast<std::size_t>(b)] = &a;
                    ++found;
                    if (a.withSubstitute()) subs.push_back(&a);
                }
        if (subs.empty()) console.pushKey(enter);  // no substitutes
        else field(std::to_string(subs.size()));
        for (const Absence* a : subs) {
            // The chooser offers a new substitute first, then the league's
            // substitutes to its right; without any there is no chooser.
            if (!a->substitute.empty()) {
                const int sub = substituteNumber(a->substitute);
                if (sub == 0) return "no substitute " + a->substitute;
                for (int s = 0; s < sub; ++s) console.pushKey(platform::key::ext(platform::key::Right));
                console.pushKey(enter);
                continue;
            }
            const league::Bowler& fresh = *a->newSubstitute;
            if (r.substituteCount > 0) console.pushKey(enter);  // New Sub
            field(fresh.name);
            if (r.mixedLeague == "Y") field(league::isWoman(fresh.stats) ? "2" : "1");
            if (r.gamesToKeepAverage > 0) {
                console.pushKey(enter);  // keep the average, as offered
                field(std::to_string(static_cast<int>(fresh.stats[league::slot::average])));
            }
        }
        for (int b = 1; b <= r.bowlersPerTeam; ++b) {
            const Absence* absent = absentAt[static_cast<std::size_t>(b)];
            const float average = lg.team(t).bowler(b).stats[league::slot::average];
            for (int g = 1; g <= r.gamesPerNight; ++g) {
                // An absent bowler with a substitute bowls nothing (0);
                // without one the team bowls the average less ten, typed
                // negative: it counts for the team, not the bowler.
                if (absent && absent->withSubstitute()) field("0");
                else if (absent) field("-" + std::to_string(std::max(0, static_cast<int>(average) - 10)));
                else field(std::to_string(madeUpScore(broughtAverage[static_cast<std::size_t>((t - 1) * 10 + b)], week, t, b, g)));
            }
        }
        for (std::size_t k = 0; k < subs.size(); ++k) {
            const Absence& a = *subs[k];
            const float average = a.newSubstitute ? a.newSubstitute->stats[league::slot::average]
                                                  : lg.substitute(substituteNumber(a.substitute)).stats[league::slot::average];
            for (int g = 1; g <= r.gamesPerNight; ++g)
                field(std::to_string(madeUpScore(average, week, t, static_cast<int>(k), g)));
        }
        field(listed(n.forfeits, t) ? "F" : "Y");
    }
    if (found != n.absences.size()) return "an absent bowler who is on no team";
    return {};
}

// A bowler leaves and another takes the place, typed into the bowler
// editor: the name, no games and pins yet, the average brought and kept.
std::string changeRoster(league::League& lg, league::Session& session, const RosterChange& c) {
    for (int t = 1; t <= lg.rules.teamCount; ++t)
        for (int b = 1; b <= lg.rules.bowlersPerTeam; ++b) {
            if (lg.team(t).bowler(b).name != c.leaving) continue;
            platform::HeadlessConsole console;
            console.keepScreensAtKeyWaits(false);
            tui::Toolkit tk(console);
            const league::Slots& s = c.joining.stats;
            auto field = [&](const std::string& typed) {
                console.pushKey(platform::key::ch(platform::key::CtrlY));
                console.type(typed);
                console.pushKey(platform::key::ch(platform::key::Enter));
            };
            field(c.joining.name);
            for (const std::string& v :
                 {std::string("0"), std::string("0"), std::to_string(static_cast<int>(s[league::slot::average])),
                  std::string(league::isWoman(s) ? "2" : "1"), std::string("2"), std::string("0"), std::string("0")})
                field(v);
            session.currentTeam = t;
            session.currentPosition = b;
            try {
                setup::editBowler(tk, lg, session);
            } catch (const platform::ScriptExhausted& e) {
                return std::string("the bowler editor asked for more keys: ") + e.what();
            }
            if (console.keysLeft() != 0) return "the bowler editor left keys over";
            if (lg.team(t).bowler(b).name != c.joining.name) return "the bowler editor kept the name";
            return {};
        }
    return "no bowler " + c.leaving;
}

// Waits until the file system's clock has passed the change time of `name`,
// so a file saved now is seen as saved later (the clock moves in ticks of a
// few milliseconds).
void afterChangeOf(const std::string& name) {
    struct stat st;
    if (::stat(name.c_str(), &st) != 0) return;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        timespec now;
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > st.st_mtim.tv_sec || (now.tv_sec == st.st_mtim.tv_sec && now.tv_nsec > st.st_mtim.tv_nsec)) return;
        if (std::chrono::steady_clock::now() > limit) return;
    }
}

// One night bowled and saved; the league then as the saved week loads. A
// night made up is bowled again from the week before, every team there,
// and saved under the name part of the day it was made up.
std::string playNight(league::League& lg, league::Session& session, const Night& n, int week,
                      std::vector<float>& broughtAverage,
                      bool madeUp = false) {
    for (const RosterChange& c : n.changes) {
        if (std::string why = changeRoster(lg, session, c); !why.empty()) return why;
        for (int t = 1; t <= lg.rules.teamCount; ++t)
            for (int b = 1; b <= lg.rules.bowlersPerTeam; ++b)
                if (lg.team(t).bowler(b).name == c.joining.name)
                    broughtAverage[static_cast<std::size_t>((t - 1) * 10 + b)] = c.joining.stats[league::slot::average];
    }
    platform::HeadlessConsole console;
    console.keepScreensAtKeyWaits(false);
    const std::chrono::weekday weekday{std::chrono::sys_days{n.date}};
    console.setToday({static_cast<int>(static_cast<unsigned>(n.date.day())),
                      static_cast<int>(static_cast<unsigned>(n.date.month())), static_cast<int>(n.date.year()),
                      static_cast<int>(weekday.c_encoding())});
    tui::Toolkit tk(console);
    if (std::string why = nightKeys(console, lg, session, n, week, broughtAverage, madeUp); !why.empty()) return why;
    try {
        if (weekly::runLeagueNight(tk, lg, session) != weekly::NightEnd::Completed) return "the night did not complete";
        if (console.keysLeft() != 0) return std::to_string(console.keysLeft()) + " keys left over";
        if (lg.weekNumber != week) return "the night was saved as week " + std::to_string(lg.weekNumber);
        const std::string part = namePart(madeUp ? *n.madeUp : n.date);
        const std::string name = league::leagueFileName(week, part);
        if (madeUp) afterChangeOf(league::leagueFileName(week, namePart(n.date)));
        if (!n.firstSavedAs.empty() && !madeUp) {
            dialogs::saveLeague(tk, lg, session, n.firstSavedAs);
            afterChangeOf(league::leagueFileName(week, n.firstSavedAs));
        }
        dialogs::saveLeague(tk, lg, session, part);
        league::League back;
        dialogs::loadLeague(tk, back, session, name);
        lg = back;
    } catch (const platform::ScriptExhausted& e) {
        return std::string("the night asked for more keys than a secretary types: ") + e.what();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

namespace fs = std::filesystem;

// The record a folder keeps of the weeks the build put there
// (platform/filerecord): a later build tells by it its own files, still as
// written, from the user's.
constexpr const char* kRecord = ".sample-weeks";

std::optional<std::string> fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Written beside the target and renamed over it, so that an interrupted
// build leaves either the old file or the new one.
bool writeWhole(const fs::path& target, const std::string& bytes) {
    const fs::path part = target.parent_path() / ("." + target.filename().string() + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(part, target, ec);
    return !ec;
}

// Puts the staged weeks into `folder`. A week goes where no file of its name
// is, where the file is still as a build wrote it, or where it holds the same
// bytes already. A week a build wrote earlier that the sample no longer has
// goes if it is still as written. Any other file is the user's: it stays as
// it is, and so does a sample week the user saved over.
bool publish(const fs::path& staged, const std::vector<std::string>& names, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const platform::FileRecord before = platform::readFileRecord((folder / kRecord).string());
    auto asWritten = [&](const std::string& name, const std::optional<std::string>& bytes) {
        return bytes && platform::asWritten(before, name, *bytes);
    };
    platform::FileRecord record;
    for (const std::string& name : names) {
        const std::optional<std::string> bytes = fileBytes(staged / name);
        if (!bytes) {
            fail((staged / name).string(), "could not be read back");
            return false;
        }
        const std::optional<std::string> there = fileBytes(folder / name);
        if (fs::exists(folder / name, ec) && there != bytes && !asWritten(name, there)) {
            std::cout << (folder / name).string() << " is not as a build wrote it: kept, without the sample's week\n";
            continue;
        }
        if (there != bytes && !writeWhole(folder / name, *bytes)) {
            fail((folder / name).string(), "could not be written");
            return false;
        }
        // The time each week was saved, as a reader of the folder tells
        // which of two files of a week was saved last.
        const fs::file_time_type saved = fs::last_write_time(staged / name, ec);
        if (!ec) fs::last_write_time(folder / name, saved, ec);
        record[name] = platform::fileDigest(*bytes);
    }
    for (const auto& [name, hash] : before) {
        if (record.count(name)) continue;
        if (asWritten(name, fileBytes(folder / name))) fs::remove(folder / name, ec);
    }
    if (!writeWhole(folder / kRecord, platform::fileRecordText(record))) {
        fail((folder / kRecord).string(), "could not be written");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: mksample <league source> <data folder> <folder>...\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) return fail(argv[1], "cannot be read");
    league::League l;
    league::LeagueRules& r = l.rules;
    std::string line;
    int lineNo = 0, team = 0;
    std::vector<std::string> subs;
    std::vector<Night> nights;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = std::string(argv[1]) + ":" + std::to_string(lineNo);
        if (line.empty() || line[0] == '#') continue;
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank), rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        auto number = [&](const std::string& s) { return static_cast<std::int16_t>(std::stoi(s.substr(s.rfind(' ') + 1))); };
        if (key == "name") r.leagueName = rest;
        else if (key == "president") r.leaguePresident = rest;
        else if (key == "secretary") r.leagueSecretary = rest;
        else if (key == "association") r.association = rest;
        else if (key == "mixed") r.mixedLeague = rest;
        else if (key == "scratch") r.scratchLeague = rest;
        else if (key == "matchpoint") r.matchPoint = rest;
        else if (key == "handicap") r.handicapFactor = std::stof(rest);
        else if (key == "base") (rest.rfind("women", 0) == 0 ? r.femaleBase : r.maleBase) = number(rest);
        else if (key == "maxhandicap") (rest.rfind("women", 0) == 0 ? r.maxHandicapFemale : r.maxHandicapMale) = number(rest);
        else if (key == "points") (rest.rfind("per game", 0) == 0 ? r.pointsPerGame : r.pointsPerSeries) = number(rest);
        else if (key == "games") r.gamesPerNight = number(rest);
        else if (key == "keep") r.gamesToKeepAverage = number(rest);
        else if (key == "substitute") subs.push_back(rest);
        else if (key == "night") {
            Night n;
            if (!nightFrom(rest, r, n))
                return fail(where, "expected night <yyyy-mm-dd> [| absent <name> [| sub <name> | newsub <name> M|F "
                                   "<average>]]... [| roster <name> -> <name> M|F <average>]... [| first saved as "
                                   "<name part>]");
            nights.push_back(n);
        }
        else if (key == "team") {
            if (++team > league::kMaxTeams) return fail(where, "more than 36 teams");
            l.team(team).name() = platform::utf8ToCp437(rest);
            r.teamCount = static_cast<std::int16_t>(team);
        } else if (key == "bowler") {
            if (team == 0) return fail(where, "a bowler before the first team");
            league::Team& t = l.team(team);
            int position = 1;
            while (position <= league::kMaxBowlers && !t.bowler(position).name.empty()) ++position;
            if (position > league::kMaxBowlers) return fail(where, "more than 10 bowlers");
            if (!bowlerFrom(rest, r, t.bowler(position))) return fail(where, "expected <name> M|F <average>");
            if (position > r.bowlersPerTeam) r.bowlersPerTeam = static_cast<std::int16_t>(position);
        } else {
            return fail(where, "unknown line " + key);
        }
    }
    for (const std::string& s : subs) {
        league::Bowler& b = l.substitute(++r.substituteCount);
        if (!bowlerFrom(s, r, b)) return fail(argv[1], "bad substitute " + s);
    }
    if (r.teamCount % 2 != 0) return fail(argv[1], "the number of teams must be even");
    l.weekNumber = 0;

    // The nights are bowled in a fresh folder of the tool's own, beside the
    // first folder named, as the saves ask before replacing a file.
    const fs::path dataDir = fs::absolute(argv[2]);
    std::vector<fs::path> folders(argv + 3, argv + argc);
    for (fs::path& f : folders) f = fs::absolute(f);
    std::error_code ec;
    fs::create_directories(folders[0].parent_path(), ec);
    std::string pattern = (folders[0].parent_path() / ".mksample-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return fail(pattern, "cannot be made");
    const fs::path staging = pattern;
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ignored;
            fs::current_path(dir.parent_path(), ignored);
            fs::remove_all(dir, ignored);
        }
    } cleanup{staging};
    fs::current_path(staging, ec);
    if (ec) return fail(staging.string(), "cannot be entered");
    std::vector<std::string> names{"00START.KGL"};
    {
        std::ofstream out("00START.KGL", std::ios::binary);
        for (const std::string& text : league::leagueFileLines(l)) out << text << "\r\n";
        out.close();
        if (!out) return fail("00START.KGL", "could not be written");
    }

    std::vector<float> broughtAverage(static_cast<std::size_t>(league::kMaxTeams * 10 + 11));
    for (int t = 1; t <= r.teamCount; ++t)
        for (int b = 1; b <= r.bowlersPerTeam; ++b)
            broughtAverage[static_cast<std::size_t>((t - 1) * 10 + b)] = l.team(t).bowler(b).stats[league::slot::average];
    league::Session session{.leaguePresent = true, .dataPath = tui::currentDirectoryText(true),
                            .installDataDir = dataDir.string()};
    for (std::size_t i = 0; i < nights.size(); ++i) {
        const int week = static_cast<int>(i) + 1;
        const league::League before = l;
        const std::vector<float> averagesBefore = broughtAverage;
        if (const std::string why = playNight(l, session, nights[i], week, broughtAverage); !why.empty())
            return fail(std::string(argv[1]) + ": night of week " + std::to_string(week), why);
        if (!nights[i].firstSavedAs.empty()) names.push_back(league::leagueFileName(week, nights[i].firstSavedAs));
        names.push_back(league::leagueFileName(week, namePart(nights[i].date)));
        if (nights[i].madeUp) {
            l = before;
            broughtAverage = averagesBefore;
            if (const std::string why = playNight(l, session, nights[i], week, broughtAverage, true); !why.empty())
                return fail(std::string(argv[1]) + ": week " + std::to_string(week) + " made up", why);
            names.push_back(league::leagueFileName(week, namePart(*nights[i].madeUp)));
        }
    }
    for (const fs::path& folder : folders)
        if (!publish(staging, names, folder)) return 1;
    return 0;
}
