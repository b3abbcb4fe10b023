// The season as its week files tell it: the weeks in order, every team's
// standing after each of them, and every bowler's line of each week.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "reports/standings.h"
#include "season/matches.h"
#include "season/weekfiles.h"

namespace kegl::season {

// A bowler's week as the week's file holds it.
struct BowlerWeek {
    int week = 0;  // index into Season::weeks
    // Scratch scores; a game entered for an absent bowler as the score it
    // counted for the team (the average it stood for).
    std::array<float, kGameSlots> games{};
    std::array<bool, kGameSlots> absent{};
    float series = 0;          // the week's scratch series, absent games not in it
    float handicapBowled = 0;  // the handicap in force that night
    // After the week.
    float average = 0;
    float handicap = 0;
    float pins = 0;
    float gamesBowled = 0;
    float highGame = 0;
    float highSeries = 0;
    bool keptAverage = false;  // an entered average, kept through the night
    // The team bowled for: a rostered bowler's own; a substitute's as the
    // file's substitute lines or the team's games tell it, 0 when they do
    // not.
    int team = 0;

    // Game g (from 0) bowled: neither entered for an absent bowler nor left out.
    bool bowled(int g) const {
        return !absent[static_cast<std::size_t>(g)] && games[static_cast<std::size_t>(g)] > 0;
    }
    // Not one game of the week bowled: absent, whether a score was entered
    // for the team or a substitute bowled in the bowler's place.
    bool absentAllNight() const;
};

struct SeasonBowler {
    std::string name;  // code page 437, without blanks around it
    int team = 0;      // 0: a substitute
    int position = 0;  // on the team
    bool woman = false;
    std::string page;  // the name of its pages without the extension: "bowler-ann-smith"
    // In week order: a rostered bowler's every week on the roster, a
    // substitute's the weeks bowled.
    std::vector<BowlerWeek> weeks;

    bool substitute() const { return team == 0; }
};

// What a team did in a week: bowled its games; forfeited (a sheet entered
// as a forfeit: its bowlers' games counted for them, not for the team);
// did not bowl; or bowled a week the folder holds first without it and
// then made up.
enum class TeamStatus { Bowled, Forfeit, Absent, MadeUp };

// "bowled", "forfeit", "absent", "made up".
const char* statusText(TeamStatus s);
// Whether the team's games of the week count: bowled, or made up.
inline bool bowledItsGames(TeamStatus s) { return s == TeamStatus::Bowled || s == TeamStatus::MadeUp; }

// A team's week: what it did, and the standings row after it.
struct TeamWeek {
    TeamStatus status = TeamStatus::Bowled;
    std::array<float, kGameSlots> games{};     // the team's scratch games
    std::array<float, kGameSlots> handicaps{};  // its handicap of each game
    int place = 0;         // in the standings, ranked as the standings sheet ranks them
    // Points to date less those of the week before; unknown when the week
    // before is not among the files read (missing, damaged, left out).
    std::optional<float> pointsWeek;
    // The standings row: won (to date), lost, pins, games, average, high
    // game, high series (reports/standings' total:: indexes).
    std::array<float, 7> totals{};
    float series = 0;           // the week's scratch series
    float handicapSeries = 0;   // and with the handicap
    float pinsWithHandicap = 0; // of the season to date
};

struct SeasonTeam {
    int number = 0;
    std::string name;             // as the latest week has it
    std::string page;             // "team-3"
    std::vector<TeamWeek> weeks;  // one a week of the season
    std::vector<int> bowlers;     // its rostered bowlers, in position order (Season::bowlers)
};

// Who bowled which line of a week: the entry-th week of a bowler.
struct WeekLine {
    int bowler = 0;
    int entry = 0;
};

struct SeasonWeek {
    int number = 0;
    std::string date;             // the date text, each run of blanks made one
    std::string file;
    std::string page;             // "week-7"
    std::string isoDate;          // "2026-10-06" from the date text, empty when it names no day
    std::vector<int> standing;    // team numbers, first place first
    std::vector<WeekLine> lines;  // the teams' positions in order, then the substitutes who bowled
    // The lane pairs, as the lane schedule's line of the week has them and
    // the week's points bear out; none when that is not known.
    std::vector<Match> matches;
    int startingLane = 1;
};

// Lane position -> team (entry 0 unused) of each week number the league's
// lane schedule file has a usable line for.
using LaneOrders = std::map<int, std::vector<int>>;

// "October  6  2026" (blanks collapsed or not) as "2026-10-06"; empty when
// the text names no day of a month.
std::string isoDateOf(const std::string& dateText);

struct Season {
    std::string leagueName;
    // The rules of the latest week.
    int gamesPerNight = 3;
    bool mixed = false;
    bool scratch = false;  // no handicap at all
    bool matchPoint = false;
    int teamCount = 0;
    int bowlersPerTeam = 0;
    std::vector<SeasonWeek> weeks;
    std::vector<SeasonTeam> teams;      // team t at t - 1
    // The teams' bowlers in team and position order (a position's later
    // bowler after its earlier), then the substitutes by the week they
    // first bowled, then name.
    std::vector<SeasonBowler> bowlers;
    // Sentences about what the files left unclear, for standard error.
    std::vector<std::string> notes;

    const SeasonTeam& team(int number) const { return teams[static_cast<std::size_t>(number - 1)]; }
    const SeasonBowler& bowler(int i) const { return bowlers[static_cast<std::size_t>(i)]; }
    const BowlerWeek& entry(const WeekLine& l) const {
        return bowler(l.bowler).weeks[static_cast<std::size_t>(l.entry)];
    }
};

// `weeks` as chooseWeeks gives them: one a week, in order, of one league.
// A rostered bowler is followed by team and position while the name stays
// the same (a new name in a position is a new bowler from that week on); a
// substitute by name. `replaced`: the other files of those weeks, saved
// earlier (a team they show not bowling that the week used shows bowling
// made the week up). `lanes`: the lane schedule's pairs.
Season buildSeason(const std::vector<WeekFile>& weeks, const std::vector<WeekFile>& replaced = {},
                   const LaneOrders& lanes = {});

// A name as it is shown; a position without a name has one.
std::string shownName(const SeasonBowler& b);

}  // namespace kegl::season
