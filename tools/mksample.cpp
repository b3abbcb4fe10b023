// Builds the sample league's start file from its readable source.
//   mksample <league.txt> <00START.KGL>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "league/leaguefile.h"
#include "platform/cp437.h"
#include "weekly/handicap.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mksample <league source> <start file>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) return fail(argv[1], "cannot be read");
    league::League l;
    league::LeagueRules& r = l.rules;
    std::string line;
    int lineNo = 0, team = 0;
    std::vector<std::string> subs;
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
    std::ofstream out(argv[2], std::ios::binary);
    for (const std::string& text : league::leagueFileLines(l)) out << text << "\r\n";
    out.close();
    if (!out) return fail(argv[2], "could not be written");
    return 0;
}
