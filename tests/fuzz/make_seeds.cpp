// Writes the starting inputs of the fuzzers that are made rather than kept:
//   make_seeds <corpus folder>
// league/: a league file of each layout (0 to 3), a full-size league of
// everyday numbers, one whose numbers take every form the file writes, and
// the last slot of every table in the fewest bytes;
// help/: small help files of each page kind, with an index and as single
// topics, so that a short run decodes many of them a second.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "league/leaguefile.h"
#include "league/varied_league.h"
#include "tui/helpfile.h"

using namespace kegl;
namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\r\n");
    return text;
}

std::string values(int first, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text.append(" " + std::to_string(first + i) + " \r\n");
    return text;
}

std::string highScores() {
    std::string text;
    for (int i = 1; i <= league::kHighScores; ++i) text += "Holder " + std::to_string(i) + "\r\n " + std::to_string(200 + i) + " \r\n";
    return text;
}

// The older layouts: header lines 1..7 (versions 0 and 1) or 1..11 (2);
// 14 values in team rows and substitutes, 15 in bowler rows (14 in 0).
std::string oldLayout(int version) {
    std::string text = "Old League,Ann,Bob,ABC,Jan 1\r\n,Y,N,N\r\n,,,P,\r\n .8  210  2  2  1  1  0  0 \r\n";
    text += " 0  1  1  4  " + std::to_string(version) + "  0  1  0 \r\nA,B,C,D\r\n 1  2  3  4 \r\n";
    if (version >= 2) text += "E,F,G,H\r\n 5  6  7  8 \r\nY,,,\r\n 50  60  1  280  1  2  0  0 \r\n";
    for (int t = 1; t <= 2; ++t) {
        text += "Team " + std::to_string(t) + "\r\n" + values(101, 14);
        for (int b = 1; b <= 2; ++b) text += "Bowler " + std::to_string(b) + "\r\n" + values(150, version == 0 ? 14 : 15);
    }
    return text + highScores() + "Sub\r\n" + values(301, 14);
}

league::League smallLeague() {
    league::League l;
    l.rules.leagueName = "Small League";
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 2;
    l.rules.substituteCount = 1;
    l.rules.handicapFactor = 0.9f;
    l.weekNumber = 3;
    for (int t = 1; t <= 2; ++t) {
        l.team(t).name() = "Team " + std::to_string(t);
        for (int b = 1; b <= 2; ++b) {
            l.team(t).bowler(b).name = "Bowler " + std::to_string(b);
            l.team(t).bowler(b).stats = {150, 160, 170, 0, 480, 160, 1440, 9, 1, 0, 190, 520, 36, 36, 108, 0};
        }
    }
    l.substitute(1).name = "Sub";
    return l;
}

league::League everydayFullLeague() {
    league::League l;
    l.rules.teamCount = league::kMaxTeams;
    l.rules.bowlersPerTeam = league::kMaxBowlers;
    l.rules.substituteCount = league::kMaxSubstitutes;
    l.rules.handicapFactor = 0.8f;
    l.weekNumber = 20;
    for (int t = 1; t <= league::kMaxTeams; ++t) {
        l.team(t).name() = "Team " + std::to_string(t);
        for (int i = 0; i < league::kSlots; ++i) l.team(t).teamStats()[i] = static_cast<float>(600 + t * 7 + i) + 0.5f;
        for (int b = 1; b <= league::kMaxBowlers; ++b) {
            l.team(t).bowler(b).name = "Bowler " + std::to_string(t) + "-" + std::to_string(b);
            for (int i = 0; i < league::kSlots; ++i) l.team(t).bowler(b).stats[i] = static_cast<float>(140 + b + i);
        }
    }
    for (int s = 1; s <= league::kMaxSubstitutes; ++s) l.substitute(s).name = "Sub " + std::to_string(s);
    return l;
}

// A league whose counts are the given ones, with every line after the
// counts empty (an empty item reads as 0 or as an empty text): the last
// slot of a table in the fewest bytes, within reach of a fuzzer kept to
// short inputs.
std::string emptyLeague(int teams, int bowlers, int substitutes) {
    std::string text = ",,,,\r\n,,,\r\n,,,,\r\n";
    text += " .9  0  " + std::to_string(teams) + "  " + std::to_string(bowlers) + "  " + std::to_string(substitutes) +
            "  0  0  0 \r\n 0  0  0  0  3  0  0  0 \r\n";
    const int rows = teams * (bowlers + 1) + substitutes;
    const int lines = 6 + rows * (league::kSlots + 1) + 2 * league::kHighScores;
    return text + std::string(static_cast<std::size_t>(lines), '\n');
}

tui::HelpTopic topic(int kind, int width, int total, int lines) {
    tui::HelpTopic t;
    t.kind = kind;
    t.footer = kind != tui::helpKind::plainPage;
    t.frameStyle = kind == tui::helpKind::plainPage ? 0 : 2;
    t.shadow = 1;
    t.explode = 1;
    t.width = width;
    t.total = total;
    t.lines = lines;
    t.row = 4;
    t.col = 6;
    for (int i = 0; i < width * total; ++i) {
        // Runs of blanks and of one attribute, as real pages have, and text between.
        const bool blank = (i % width) > width / 2;
        t.picture.push_back({static_cast<std::uint8_t>(blank ? ' ' : 'A' + i % 26),
                             static_cast<std::uint8_t>(i % 7 == 0 ? 0x1E : 0x1F)});
    }
    return t;
}

void writeHelp(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    write(file, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <corpus folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    fs::create_directories(root / "league");
    fs::create_directories(root / "help");
    for (int version = 0; version <= 2; ++version)
        write(root / "league" / ("layout" + std::to_string(version) + ".kgl"), oldLayout(version));
    write(root / "league" / "layout3.kgl", joined(league::leagueFileLines(smallLeague())));
    write(root / "league" / "full.kgl", joined(league::leagueFileLines(everydayFullLeague())));
    write(root / "league" / "varied.kgl", joined(league::leagueFileLines(testing::variedLeague())));
    // A rescue taken during a league night: one sheet accepted, with a
    // substitute's line of its own.
    league::League rescue = smallLeague();
    league::NightInProgress& night = rescue.nightInProgress.emplace();
    night.stage = league::nightStage::lanesTaken;
    night.substitutesAtStart = 1;
    night.laneTable = {0, 2, 1};
    league::NightSheet& sheet = night.sheets.emplace_back();
    sheet.team = 2;
    sheet.substitutes = 1;
    sheet.linePositions = {1, 2, 3};
    sheet.substituteNumbers = {1};
    for (int b = 1; b <= 2; ++b) sheet.lines.push_back(rescue.team(2).bowler(b));
    sheet.lines.push_back(rescue.substitute(1));
    sheet.lines.back().stats[league::slot::gameScore1] = -140;
    write(root / "league" / "night.kgl", joined(league::leagueFileLines(rescue)));
    // A substitute who bowled for both teams: his two lines after the
    // substitutes.
    league::League twice = smallLeague();
    twice.substituteLines = {{.team = 1, .substitute = 1, .games = {120, 130, 140, 0}, .handicap = 20},
                             {.team = 2, .substitute = 1, .games = {150, -150, 170, 0}, .handicap = 20}};
    write(root / "league" / "substitute-lines.kgl", joined(league::leagueFileLines(twice)));
    // A league that keeps dues: its rules and accounts after the rest.
    league::League dues = smallLeague();
    dues.dues.rules = league::DuesRules{.fee = 1500, .lineage = 1000, .prizeFund = 500};
    dues.dues.ledger.accounts = {{.name = "Ann", .team = 1, .position = 1, .weeksCharged = 2, .charged = 3000,
                                  .paid = 4500, .weekCharge = 1500, .weekPaid = 3000},
                                 {.name = "Gone", .team = 0, .position = 1, .left = true, .weeksCharged = 1,
                                  .charged = 1500, .weekCharge = 0, .weekPaid = -100}};
    dues.dues.ledger.lineageCharged = 3000;
    dues.dues.ledger.housePaid = 2000;
    write(root / "league" / "dues.kgl", joined(league::leagueFileLines(dues)));
    // The last team and the last substitute; the last position of a team.
    write(root / "league" / "last-team-and-substitute.kgl", emptyLeague(league::kMaxTeams, 1, league::kMaxSubstitutes));
    write(root / "league" / "last-position.kgl", emptyLeague(1, league::kMaxBowlers, 0));

    const tui::HelpTopic page = topic(tui::helpKind::framedPage, 30, 5, 5);
    const tui::HelpTopic scroll = topic(tui::helpKind::scrollable, 40, 20, 8);
    const tui::HelpTopic plain = topic(tui::helpKind::plainPage, 20, 3, 3);
    writeHelp(root / "help" / "three.hlp", tui::encodeHelpFile({page, scroll, plain}));
    writeHelp(root / "help" / "one.hlp", tui::encodeHelpFile({page}));
    writeHelp(root / "help" / "page.top", tui::encodeHelpTopic(page));
    writeHelp(root / "help" / "scroll.top", tui::encodeHelpTopic(scroll));
    writeHelp(root / "help" / "plain.top", tui::encodeHelpTopic(plain));
    return 0;
}
