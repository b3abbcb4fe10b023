// The whole league as it is held in memory while the program runs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "league/dues.h"

namespace kegl::league {

constexpr int kMaxTeams = 36;
constexpr int kMaxBowlers = 10;  // positions 1..10; position 0 is the team's own row
constexpr int kMaxSubstitutes = 100;
constexpr int kSlots = 16;
constexpr int kHighScores = 36;
constexpr int kWeeklyHighs = 8;

// Slots of a bowler's or substitute's numbers. The numbers are part of the
// league file and are used by number in the editors and reports.
namespace slot {
constexpr int gameScore1 = 0;  // games 1..4 in slots 0..3
constexpr int weekSeries = 4;
constexpr int average = 5;
constexpr int totalPins = 6;
constexpr int gamesBowled = 7;
constexpr int sex = 8;          // 2 = woman, anything else a man
constexpr int averageMode = 9;  // 2 = keep the entered average
constexpr int highGame = 10;
constexpr int highSeries = 11;
constexpr int weekHandicap = 12;
constexpr int newHandicap = 13;
constexpr int seriesHandicapWork = 14;
constexpr int spare = 15;
}  // namespace slot

// Slots of a team's own row (position 0).
namespace teamSlot {
constexpr int gameScore1 = 0;
constexpr int weekSeries = 4;
constexpr int pinsWithHandicap = 5;
constexpr int pointsWon = 6;
constexpr int gamesBowled = 7;
constexpr int highGame = 8;
constexpr int highSeries = 9;
constexpr int gameHandicap1 = 10;  // games 1..4 in slots 10..13
constexpr int pinsScratch = 14;
constexpr int seriesHandicap = 15;
}  // namespace teamSlot

using Slots = std::array<float, kSlots>;

struct Bowler {  // also a substitute, and a team's own row at position 0
    std::string name;
    Slots stats{};
    // The bowler's e-mail address (league/emailaddress), empty for none;
    // it goes where the bowler goes.
    std::string email;
    bool operator==(const Bowler&) const = default;
};

struct Team {
    // Position 0 holds the team's name and team row; 1..10 the bowlers.
    std::array<Bowler, kMaxBowlers + 1> positions{};

    std::string& name() { return positions[0].name; }
    const std::string& name() const { return positions[0].name; }
    Slots& teamStats() { return positions[0].stats; }
    const Slots& teamStats() const { return positions[0].stats; }
    Bowler& bowler(int position) { return positions[position]; }
    const Bowler& bowler(int position) const { return positions[position]; }
    bool operator==(const Team&) const = default;
};

struct Record {  // a high-score or weekly-high record
    std::string name;
    float value = 0;
    bool operator==(const Record&) const = default;
};

// A row of the standings work table: "NN  team name" and won, lost, pins,
// games, average, high game, high series. Rebuilt for every standings sheet.
struct StandingsRow {
    std::string label;
    std::array<float, 7> totals{};
    bool operator==(const StandingsRow&) const = default;
};

// One score sheet accepted on a league night that was then broken off, as a
// rescue keeps it so the sheet can be shown again when the night resumes.
struct NightSheet {
    int team = 0;
    bool forfeit = false;
    int substitutes = 0;     // lines after the rostered bowlers
    int newSubstitutes = 0;  // of them, substitutes made on this sheet
    std::vector<int> linePositions;      // line k -> the position that bowled it
    std::vector<int> substituteNumbers;  // substitute line k -> the substitute
    // Positions 1..bowlersPerTeam + substitutes as the sheet was accepted.
    std::vector<Bowler> lines;
    bool operator==(const NightSheet&) const = default;
};

// A substitute's line on one team's sheet of the week. A substitute's own
// record holds only the last team he bowled for: the week file keeps the
// lines of those who bowled for more than one, so that the week can be
// run again (made up) as it was bowled.
struct SubstituteLine {
    int team = 0;
    int substitute = 0;
    std::array<float, 4> games{};
    float handicap = 0;
    bool operator==(const SubstituteLine&) const = default;
};

// How far a league night had come when a rescue was taken.
namespace nightStage {
constexpr int started = 0, dateTaken = 1, weekTaken = 2, laneTaken = 3, lanesTaken = 4;
}

// A league night under way, as a rescue file keeps it: what was entered
// beyond the league itself, which holds the accepted sheets' scores as the
// week's scores on top of the season as the night began.
struct NightInProgress {
    int stage = nightStage::started;
    bool makeup = false;         // a made-up week's night
    int substitutesAtStart = 0;  // the substitutes that existed as score entry began
    std::array<std::int16_t, kMaxTeams + 1> laneTable{};
    std::vector<NightSheet> sheets;  // in lane order
    bool operator==(const NightInProgress&) const = default;
};

struct LeagueRules {
    std::string leagueName;
    std::string leaguePresident;
    std::string leagueSecretary;
    std::string association;
    std::string mixedLeague;    // "Y" or "N"
    std::string scratchLeague;  // "Y", "N" or "P"
    std::string matchPoint = "N";
    float handicapFactor = 0;
    std::int16_t femaleBase = 0;
    std::int16_t maleBase = 0;
    std::int16_t maxHandicapMale = 999;
    std::int16_t maxHandicapFemale = 999;
    std::int16_t minHandicap = 0;
    std::int16_t individualPoints = 0;
    std::int16_t pointsPerGame = 0;
    std::int16_t pointsPerSeries = 0;
    std::int16_t maximumScore = 300;
    std::int16_t teamCount = 0;
    std::int16_t bowlersPerTeam = 0;
    std::int16_t gamesToKeepAverage = 0;
    std::int16_t positionRounds = 0;
    std::int16_t gamesPerNight = 3;
    std::int16_t substituteCount = 0;
    bool operator==(const LeagueRules&) const = default;
};

// Display, sound and output options, saved with the league.
struct Options {
    int snowCheck = 0;
    int soundMode = 1;
    int menuHelpPanel = 1;
    std::string formFeed = "Y";
    std::string nameCase = "P";  // "P" proper case, "U" upper case, "N" as typed
    bool operator==(const Options&) const = default;
};

struct League {
    LeagueRules rules;
    std::int16_t weekNumber = 0;
    std::string weekDateText;
    std::int16_t startingLane = 1;
    std::int16_t fileVersion = 3;
    std::array<Team, kMaxTeams + 1> teams{};                // 1..36
    std::array<Bowler, kMaxSubstitutes + 1> substitutes{};  // 1..100
    std::array<Record, kHighScores + 1> highScores{};       // 1..36
    std::array<Record, kWeeklyHighs + 1> weeklyHighs{};     // 1..8
    std::array<std::int16_t, kMaxTeams + 1> laneTable{};   // lane position -> team
    std::array<std::array<std::int16_t, kMaxBowlers + 1>, kMaxTeams + 1> lineups{};
    std::array<StandingsRow, kMaxTeams + 1> standings{};  // 1..36
    Options options;
    // The week's lines of substitutes who bowled for two teams or more.
    std::vector<SubstituteLine> substituteLines;
    // The dues rules and the ledger of who paid and who owes.
    Dues dues;

    // Read from a rescue taken during a league night: the night to resume.
    std::optional<NightInProgress> nightInProgress;

    Team& team(int t) { return teams[t]; }
    const Team& team(int t) const { return teams[t]; }
    Bowler& substitute(int s) { return substitutes[s]; }
    const Bowler& substitute(int s) const { return substitutes[s]; }
};

// Weekly-high record numbers.
namespace weeklyHigh {
constexpr int menHandicapGame = 1, menHandicapSeries = 2, womenHandicapGame = 3, womenHandicapSeries = 4,
              menGameOverAverage = 5, menSeriesOverAverage = 6, womenGameOverAverage = 7,
              womenSeriesOverAverage = 8;
}

bool isWoman(const Slots& s);
// A text as a league file holds it: a comma would split it when read, so it
// is written as "-"; a line end or Ctrl-Z (the end of a DOS text file)
// inside it would cut the file short, so each is written as a blank.
std::string fileText(std::string s);

// "BLIND" in any case marks a team or position whose scores carry over.
bool isBlind(const std::string& name);

}  // namespace kegl::league
