// Small leagues as a league night leaves them: team rows, bowlers' week and
// season figures, high scores, weekly highs and substitutes, filled in
// directly for the sheets to print.
#pragma once

#include <array>
#include <cmath>
#include <string>

#include "league/league.h"

namespace kegl::testing {

namespace sl = league::slot;
namespace tsl = league::teamSlot;

// Input for foldIn only. The prior figures must leave out tonight's games, because foldIn adds
// those itself; putting them in both places would count them twice.
struct NightBowler {
    std::string name;
    int sex;                       // 1 man, 2 woman, 0 never set
    std::array<float, 4> games;   // this week; 0 not bowled, negative absent
    float weekHandicap;
    float priorPins, priorGames;   // the season before this week
    float priorHighGame, priorHighSeries;
};

// A bowler's week folded into the season, as the night does: series of the
// positive games, pins, games, average (truncated), highs and the new
// handicap by base 200 and 80 %.
inline void foldIn(league::Bowler& b, const NightBowler& n, int gamesPerNight, bool scratch) {
    b.name = n.name;
    league::Slots& s = b.stats;
    float series = 0, played = 0, best = 0;
    // Only the first gamesPerNight entries are read, so the fourth game of a three-game league is
    // a filler. The raw score goes into the slot with its sign, which teamRow needs later to count
    // an absent bowler.
    for (int g = 0; g < gamesPerNight; ++g) {
        s[static_cast<std::size_t>(g)] = n.games[static_cast<std::size_t>(g)];
        // Absent scores stay out of the bowler's own season. Cora's three games of -130 give
        // series 0 and no games played, so she keeps 2430 pins in 18 games, an average of 135.
        if (n.games[static_cast<std::size_t>(g)] > 0) {
            series += n.games[static_cast<std::size_t>(g)];
            ++played;
            best = std::max(best, n.games[static_cast<std::size_t>(g)]);
        }
    }
    s[sl::weekSeries] = series;
    s[sl::totalPins] = n.priorPins + series;
    s[sl::gamesBowled] = n.priorGames + played;
    // Anna bowls 459: 2754 + 459 = 3213 pins in 21 games, average 153. The 0.001 keeps a quotient
    // that float arithmetic leaves just under a whole number from being cut to the one below.
    // Without games the average is 0, which avoids a division by zero.
    s[sl::average] = s[sl::gamesBowled] > 0 ? std::trunc(s[sl::totalPins] / s[sl::gamesBowled] + 0.001f) : 0;
    s[sl::sex] = static_cast<float>(n.sex);
    s[sl::averageMode] = 1;
    // Tonight's best replaces the old high only when it is larger. Since best starts at 0 and
    // skips absent scores, a bowler who did not play keeps the prior high.
    s[sl::highGame] = std::max(n.priorHighGame, best);
    s[sl::highSeries] = std::max(n.priorHighSeries, series);
    // weekHandicap is the one tonight's games were bowled with, taken as given; newHandicap below
    // comes from the average that already includes tonight.
    s[sl::weekHandicap] = scratch ? 0 : n.weekHandicap;
    // Anna's average of 153 gives 47 × 0.8 = 37.6, cut to 37. Gus averages 210, which would give a
    // negative handicap, so the result is held at 0. Base and percentage are fixed here and do not
    // follow the league's rules.
    s[sl::newHandicap] = scratch ? 0 : std::max(0.0f, std::trunc((200 - s[sl::average]) * 0.8f + 0.001f));
}

// The team row from its bowlers' week (positions 1..count), plus the season
// before it.
inline void teamRow(league::Team& t, int count, int gamesPerNight, float pointsWon, float priorPinsHdcp,
                    float priorPinsScratch, float priorGames, float priorHighGame, float priorHighSeries) {
    // The row is summed from the bowlers' slots, so foldIn must have run for positions 1 to count
    // before this is called.
    league::Slots& s = t.teamStats();
    float series = 0, hdcp = 0, best = 0;
    for (int g = 0; g < gamesPerNight; ++g) {
        float game = 0, h = 0;
        for (int b = 1; b <= count; ++b) {
            // The sign only marks absence; the team still gets the pins. Pin Pals' first game is
            // 152 + 201 + 130 = 483, with Cora's -130 counted as 130.
            game += std::fabs(t.bowler(b).stats[static_cast<std::size_t>(g)]);
            // Each bowler's handicap is added once per game, absent bowlers included: 40 + 4 + 56
            // = 100 for each Pin Pals game, 300 for the series.
            h += t.bowler(b).stats[sl::weekHandicap];
        }
        s[static_cast<std::size_t>(g)] = game;
        // The handicaps of the games are written to slots that follow gameHandicap1 one after the
        // other, so those slots must stay adjacent and in game order.
        s[static_cast<std::size_t>(tsl::gameHandicap1 + g)] = h;
        series += game;
        hdcp += h;
        best = std::max(best, game);
    }
    s[tsl::weekSeries] = series;
    s[tsl::seriesHandicap] = hdcp;
    // For Pin Pals this is 8900 + 1451 + 300 = 10651, while the scratch total below is 8574 + 1451
    // = 10025.
    s[tsl::pinsWithHandicap] = priorPinsHdcp + series + hdcp;
    s[tsl::pinsScratch] = priorPinsScratch + series;
    // Unlike the pins, the points are stored as passed; the caller gives the total including this
    // week.
    s[tsl::pointsWon] = pointsWon;
    // These are the team's games, not its bowlers': 18 before tonight and 3 tonight make 21,
    // whoever was absent.
    s[tsl::gamesBowled] = priorGames + static_cast<float>(gamesPerNight);
    // Both highs are compared without handicap, so the prior values passed in must be scratch
    // scores too.
    s[tsl::highGame] = std::max(priorHighGame, best);
    s[tsl::highSeries] = std::max(priorHighSeries, series);
}

// Sets what the leagues share. Flags, handicap bases and games per night are left to the caller,
// and a league that differs, as in pointsPerSeries, must set its own value after this call or it
// is overwritten.
inline void rules(league::League& lg, const std::string& name, int teams, int perTeam) {
    lg.rules.leagueName = name;
    lg.rules.leaguePresident = "Greta Lindqvist";
    lg.rules.leagueSecretary = "Hans Ober";
    lg.rules.association = "Lakeside USBC";
    lg.rules.teamCount = static_cast<std::int16_t>(teams);
    lg.rules.bowlersPerTeam = static_cast<std::int16_t>(perTeam);
    lg.rules.pointsPerGame = 1;
    lg.rules.pointsPerSeries = 1;
    lg.weekNumber = 7;
    lg.weekDateText = "March  2  1990";
    lg.startingLane = 5;
}

// k is used directly as the index and is not checked here; these leagues fill places from 1 up.
// Entries are typed in, not worked out from the bowlers, so a changed score does not reach them.
inline void highScore(league::League& lg, int k, const std::string& name, float value) {
    lg.highScores[static_cast<std::size_t>(k)] = {name, value};
}

// A mixed handicap league in week 7: four teams of three, three
// substitutes (two bowled tonight), one rostered bowler absent with a score
// counted for her, a position left empty, names with code page 437 letters.
inline league::League mixedHandicapLeague() {
    league::League lg;
    rules(lg, "Thursday Night Mixed", 4, 3);
    lg.rules.mixedLeague = "Y";
    lg.rules.scratchLeague = "N";
    lg.rules.handicapFactor = 0.8f;
    lg.rules.maleBase = 200;
    lg.rules.femaleBase = 200;
    lg.rules.substituteCount = 3;
    // The empty first entry lets the team number serve as the index.
    const char* const teams[] = {"", "Pin Pals", "Split Happens", "Gutter Gang", "The Strikers"};
    for (int t = 1; t <= 4; ++t) lg.team(t).name() = teams[t];
    // The letters are written as hex escapes to fix the byte whatever the encoding of the source.
    // Such an escape takes in every hex digit that follows, so a name with a to f right after it
    // would need the string split there.
    const NightBowler b[4][3] = {
        {{"Anna M\x81ller", 2, {152, 167, 140, 0}, 40, 2754, 18, 188, 501},
         {"Bert Lang", 1, {201, 188, 213, 0}, 4, 3390, 18, 233, 622},
         {"Cora Vance", 2, {-130, -130, -130, 0}, 56, 2430, 18, 171, 460}},
        {{"Dieter Brandt", 1, {178, 192, 165, 0}, 20, 3060, 18, 210, 580},
         {"Eva Sj\x94strand", 2, {121, 98, 133, 0}, 68, 2088, 18, 150, 401},
         {"Fritz Hahn", 1, {0, 0, 0, 0}, 0, 0, 0, 0, 0}},
        {{"Gus Ortega", 1, {245, 199, 223, 0}, 0, 3744, 18, 268, 690},
         {"Hilde Rasmussen", 2, {143, 155, 149, 0}, 44, 2682, 18, 181, 488},
         {"Ivo Petrov", 1, {167, 171, 180, 0}, 24, 3006, 18, 205, 550}},
        {{"Jana Kowalski", 2, {188, 176, 192, 0}, 16, 3222, 18, 222, 588},
         {"Karl Weber", 1, {155, 203, 162, 0}, 25, 3000, 18, 216, 560},
         {"Lena Fox", 2, {112, 125, 119, 0}, 60, 2106, 18, 149, 399}},
    };
    // This has to come before the teamRow calls, which read the slots it fills.
    for (int t = 1; t <= 4; ++t)
        for (int p = 1; p <= 3; ++p) foldIn(lg.team(t).bowler(p), b[t - 1][p - 1], 3, false);
    // Fritz never bowled and his name was taken off: an empty position.
    lg.team(2).bowler(3) = {};
    // Pin Pals and Gutter Gang both get 13 points, so points alone leave them level; their pins
    // with handicap are 10651 and 11556.
    teamRow(lg.team(1), 3, 3, 13, 8900, 8574, 18, 560, 1602);
    // The count stays 3 although position 3 has been emptied: teamRow reads the blank record like
    // the others.
    teamRow(lg.team(2), 3, 3, 9, 7998, 7560, 18, 470, 1380);
    teamRow(lg.team(3), 3, 3, 13, 9720, 9432, 18, 597, 1701);
    teamRow(lg.team(4), 3, 3, 5, 8690, 8328, 18, 541, 1544);
    // Otto has no season before tonight: 295 pins in his two games give 147.5, cut to 147, and a
    // new handicap of 42. Nina did not bowl and keeps 1560 / 12 = 130.
    const NightBowler subs[3] = {
        {"Max Sub", 1, {160, 170, 150, 0}, 30, 960, 6, 181, 500},
        {"Nina Sub", 2, {0, 0, 0, 0}, 50, 1560, 12, 160, 420},
        {"Otto Sub", 1, {140, 155, 0, 0}, 40, 0, 0, 0, 0},
    };
    for (int s = 1; s <= 3; ++s) foldIn(lg.substitute(s), subs[s - 1], 3, false);

    // Places 1 to 12 hold teams, 13 to 24 men and 25 to 36 women, three places to a group. The
    // first three repeat the prior high games passed to teamRow above, which tonight's games do
    // not beat.
    highScore(lg, 1, "Gutter Gang", 597);   highScore(lg, 2, "Pin Pals", 560);       highScore(lg, 3, "The Strikers", 541);
    highScore(lg, 4, "Gutter Gang", 671);   highScore(lg, 5, "Pin Pals", 660);       highScore(lg, 6, "The Strikers", 650);
    highScore(lg, 7, "Gutter Gang", 1701);  highScore(lg, 8, "Pin Pals", 1602);      highScore(lg, 9, "The Strikers", 1544);
    highScore(lg, 10, "Gutter Gang", 1923); highScore(lg, 11, "Pin Pals", 1900);     highScore(lg, 12, "Split Happens", 1810);
    highScore(lg, 13, "Gus Ortega", 268);   highScore(lg, 14, "Gus Ortega", 245);    highScore(lg, 15, "Bert Lang", 233);
    highScore(lg, 16, "Gus Ortega", 268);   highScore(lg, 17, "Dieter Brandt", 230); highScore(lg, 18, "Ivo Petrov", 229);
    highScore(lg, 19, "Gus Ortega", 690);   highScore(lg, 20, "Gus Ortega", 667);    highScore(lg, 21, "Bert Lang", 622);
    highScore(lg, 22, "Gus Ortega", 690);   highScore(lg, 23, "Dieter Brandt", 640); highScore(lg, 24, "Ivo Petrov", 622);
    highScore(lg, 25, "Jana Kowalski", 222); highScore(lg, 26, "Anna M\x81ller", 188); highScore(lg, 27, "Hilde Rasmussen", 181);
    highScore(lg, 28, "Eva Sj\x94strand", 201); highScore(lg, 29, "Anna M\x81ller", 207); highScore(lg, 30, "Lena Fox", 185);
    highScore(lg, 31, "Jana Kowalski", 588); highScore(lg, 32, "Anna M\x81ller", 501); highScore(lg, 33, "Hilde Rasmussen", 488);
    highScore(lg, 34, "Eva Sj\x94strand", 556); highScore(lg, 35, "Lena Fox", 536);  highScore(lg, 36, "Anna M\x81ller", 579);

    lg.weeklyHighs[1] = {"Gus Ortega", 245};
    // Dieter's 535 pins plus three games of 20 handicap.
    lg.weeklyHighs[2] = {"Dieter Brandt", 595};
    lg.weeklyHighs[3] = {"Hilde Rasmussen", 199};
    lg.weeklyHighs[4] = {"Anna M\x81ller", 579};
    // Pins over the average before tonight: Gus came in with 3744 / 18 = 208 and bowled 245. The
    // series entry below is 667 - 3 × 208 = 43.
    lg.weeklyHighs[5] = {"Gus Ortega", 37};
    lg.weeklyHighs[6] = {"Gus Ortega", 43};
    lg.weeklyHighs[7] = {"Jana Kowalski", 13};
    lg.weeklyHighs[8] = {"Jana Kowalski", 20};
    return lg;
}

// A scratch league of four-game nights: no handicaps anywhere, men only.
inline league::League scratchLeague() {
    league::League lg;
    rules(lg, "Seniors Scratch", 2, 2);
    lg.rules.mixedLeague = "N";
    // foldIn does not read this flag; its scratch argument is passed separately as true below, and
    // the two must agree.
    lg.rules.scratchLeague = "Y";
    // foldIn and teamRow get the 4 as an argument of their own, so a change here has to be made in
    // those calls too.
    lg.rules.gamesPerNight = 4;
    lg.rules.pointsPerSeries = 2;
    lg.team(1).name() = "Old Timers";
    lg.team(2).name() = "Lucky Pins";
    // Sam's sex is 0, never set, which gives the sheets one such bowler in a league of men.
    const NightBowler b[2][2] = {
        {{"Walt Berger", 1, {190, 201, 185, 176}, 0, 4400, 24, 245, 612},
         {"Sam Reed", 0, {166, 158, 171, 160}, 0, 3816, 24, 212, 560}},
        {{"Pete Olsen", 1, {210, 222, 199, 205}, 0, 4920, 24, 257, 671},
         {"Hank Miller", 1, {150, 143, 162, 149}, 0, 3480, 24, 190, 522}},
    };
    for (int t = 1; t <= 2; ++t)
        for (int p = 1; p <= 2; ++p) foldIn(lg.team(t).bowler(p), b[t - 1][p - 1], 4, true);
    // Without handicaps both prior pin totals are the same, here 4400 + 3816 = 8216 from the two
    // bowlers.
    teamRow(lg.team(1), 2, 4, 15, 8216, 8216, 24, 410, 1540);
    teamRow(lg.team(2), 2, 4, 21, 8400, 8400, 24, 430, 1580);
    // Only the groups at 1, 7, 13 and 19 are filled; the places between them, which the mixed
    // league uses for scores with handicap, are left untouched.
    highScore(lg, 1, "Lucky Pins", 430);  highScore(lg, 2, "Old Timers", 410);  highScore(lg, 3, "Lucky Pins", 399);
    highScore(lg, 7, "Lucky Pins", 1580); highScore(lg, 8, "Old Timers", 1540); highScore(lg, 9, "Lucky Pins", 1500);
    highScore(lg, 13, "Pete Olsen", 257); highScore(lg, 14, "Walt Berger", 245); highScore(lg, 15, "Pete Olsen", 222);
    highScore(lg, 19, "Pete Olsen", 836); highScore(lg, 20, "Walt Berger", 752); highScore(lg, 21, "Sam Reed", 655);
    lg.weeklyHighs[5] = {"Pete Olsen", 17};
    lg.weeklyHighs[6] = {"Pete Olsen", 26};
    return lg;
}

// A match-point league: 2 individual points per match-up and game, handicap
// league, not mixed, teams with half points.
inline league::League matchPointLeague() {
    league::League lg;
    rules(lg, "Peterson Doubles", 2, 2);
    lg.rules.mixedLeague = "N";
    // Neither Y nor N here, while foldIn is called with scratch false, so the bowlers keep their
    // handicaps.
    lg.rules.scratchLeague = "P";
    lg.rules.matchPoint = "Y";
    lg.rules.individualPoints = 2;
    lg.rules.pointsPerSeries = 2;
    lg.rules.substituteCount = 1;
    lg.team(1).name() = "Tenpins";
    lg.team(2).name() = "Spare Me";
    const NightBowler b[2][2] = {
        {{"Rita Stone", 1, {180, 175, 190, 0}, 16, 3600, 21, 214, 590},
         {"Olaf Brun", 1, {160, 150, 170, 0}, 32, 3100, 21, 199, 540}},
        {{"Ute Klein", 1, {170, 188, 166, 0}, 24, 3450, 21, 205, 566},
         {"Vic Adler", 1, {140, 178, 155, 0}, 36, 3010, 21, 190, 520}},
    };
    for (int t = 1; t <= 2; ++t)
        for (int p = 1; p <= 2; ++p) foldIn(lg.team(t).bowler(p), b[t - 1][p - 1], 3, false);
    // The half points need the float parameter; a whole-number type would lose them.
    teamRow(lg.team(1), 2, 3, 60.5f, 7900, 6700, 21, 390, 1130);
    teamRow(lg.team(2), 2, 3, 51.5f, 7880, 6460, 21, 380, 1100);
    // Xena did not bowl, so her average stays 1020 / 6 = 170 and her new handicap is 24, while the
    // 28 given for the week is stored unchanged.
    foldIn(lg.substitute(1), {"Xena Ruiz", 1, {0, 0, 0, 0}, 28, 1020, 6, 190, 520}, 3, false);
    highScore(lg, 1, "Tenpins", 390);   highScore(lg, 2, "Spare Me", 380);  highScore(lg, 3, "Tenpins", 377);
    // These are high games with handicap: Tenpins' 390 + 48 = 438 and Spare Me's 380 + 60 = 440,
    // so the order of the teams differs from the scratch group above.
    highScore(lg, 4, "Tenpins", 438);   highScore(lg, 5, "Spare Me", 440);  highScore(lg, 6, "Spare Me", 421);
    highScore(lg, 7, "Tenpins", 1130);  highScore(lg, 8, "Spare Me", 1100); highScore(lg, 9, "Tenpins", 1085);
    highScore(lg, 10, "Tenpins", 1274); highScore(lg, 11, "Spare Me", 1280); highScore(lg, 12, "Spare Me", 1250);
    highScore(lg, 13, "Rita Stone", 214); highScore(lg, 14, "Ute Klein", 205); highScore(lg, 15, "Olaf Brun", 199);
    highScore(lg, 16, "Olaf Brun", 231);  highScore(lg, 17, "Vic Adler", 226); highScore(lg, 18, "Rita Stone", 230);
    highScore(lg, 19, "Rita Stone", 590); highScore(lg, 20, "Ute Klein", 566); highScore(lg, 21, "Olaf Brun", 540);
    highScore(lg, 22, "Olaf Brun", 636);  highScore(lg, 23, "Vic Adler", 628); highScore(lg, 24, "Rita Stone", 638);
    // Ute's 188 with 24 handicap; Rita's 593 below is 545 pins plus three times 16.
    lg.weeklyHighs[1] = {"Ute Klein", 212};
    lg.weeklyHighs[2] = {"Rita Stone", 593};
    return lg;
}

// The largest league: 36 teams of two, for the sheets' longest lines (the
// lane pairs of the page head) and longest rosters. Scores follow a
// pattern, so every team stands somewhere else.
inline league::League thirtySixTeamLeague() {
    league::League lg;
    rules(lg, "Monday Commercial", 36, 2);
    lg.rules.mixedLeague = "N";
    lg.rules.scratchLeague = "N";
    lg.rules.handicapFactor = 0.8f;
    lg.rules.maleBase = 200;
    lg.rules.femaleBase = 200;
    // No empty first entry here, so the team number less one is the index.
    const char* const teams[36] = {
        "Alley Cats",    "Bowl Movers",   "Cosmic Pins",  "Dead Wood",     "Eight Ball",    "Frame Game",
        "Gutter Kings",  "Hook Line",     "Iron Balls",   "Just Spare Us", "King Pins",     "Lane Rangers",
        "Mighty Ducks",  "Nice Rack",     "Oil Slicks",   "Pocket Aces",   "Quick Strikes", "Rolling Thunder",
        "Spare Parts",   "Ten Pin Kids",  "Up Alley",     "Velvet Hooks",  "Wild Turkeys",  "X Marks",
        "Yankee Pins",   "Zero Gutter",   "Brew Crew",    "Clean Sweep",   "Double Trouble", "Fast Lane",
        "Glow Rollers",  "High Rollers",  "Lucky Strikes", "Pin Heads",    "Split Ends",    "Turkey Shoot"};
    for (int t = 1; t <= 36; ++t) {
        lg.team(t).name() = teams[t - 1];
        for (int p = 1; p <= 2; ++p) {
            // k differs for every bowler, from 3 for Bowler 1A to 74 for Bowler 36B, and drives
            // all the scores below, so the league comes out the same on every run.
            const int k = 2 * t + p;
            // The remainders hold the games between 130 and 229. For k = 3 they are 161, 189 and
            // 222, a series of 572.
            const float g1 = static_cast<float>(140 + (k * 37) % 90), g2 = static_cast<float>(130 + (k * 53) % 100),
                        g3 = static_cast<float>(135 + (k * 29) % 95);
            // Prior pins are 18 games at an average of 150 to 189. Bowler 1A has 18 × 161 = 2898
            // and after tonight 3470 in 21 games, average 165.
            foldIn(lg.team(t).bowler(p),
                   {"Bowler " + std::to_string(t) + (p == 1 ? "A" : "B"), 1, {g1, g2, g3, 0}, 20,
                    static_cast<float>(18 * (150 + (k * 17) % 40)), 18, 200, 560},
                   3, false);
        }
        // Points run from 0 to 21 and repeat after 22 teams, so teams 1 and 23 both have 7. Their
        // prior pins with handicap, 6131 and 6313, still differ.
        teamRow(lg.team(t), 2, 3, static_cast<float>((t * 7) % 22), static_cast<float>(6000 + (t * 131) % 900),
                static_cast<float>(5400 + (t * 131) % 900), 18, 420, 1200);
    }
    highScore(lg, 1, "Rolling Thunder", 512); highScore(lg, 2, "Alley Cats", 498); highScore(lg, 3, "Fast Lane", 470);
    // Typed in like the others: 279 is above any game the pattern can give.
    highScore(lg, 13, "Bowler 18A", 279);    highScore(lg, 14, "Bowler 3B", 258);  highScore(lg, 15, "Bowler 30A", 247);
    return lg;
}

}  // namespace kegl::testing
