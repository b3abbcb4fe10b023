#include "season/seasontext.h"

#include "reports/csvfile.h"

namespace kegl::season {

namespace {

using reports::LayoutWriter;
using reports::repeated;
namespace total = reports::total;

constexpr int kWidth = 79;

// A heading over a number column of `width` characters from `at`: the
// name right-aligned, as the numbers below it.
void numberHead(LayoutWriter& out, int at, int width, const std::string& name) {
    out.tabTo(at + width - static_cast<int>(name.size())).text(name);
}

std::string cut(const std::string& s, std::size_t n) { return s.substr(0, n); }

// The games' columns of a bowler's table: six characters each, the last
// game's absent mark then a blank before the series.
constexpr int kFirstGame = 11;
int afterGames(const Season& s) { return kFirstGame + 6 * s.gamesPerNight + 1; }

}  // namespace

std::string gameText(const BowlerWeek& w, int g, const std::string& absentMark) {
    const float v = w.games[static_cast<std::size_t>(g)];
    if (v == 0 && !w.absent[static_cast<std::size_t>(g)]) return "-";
    return reports::csvNumber(v) + (w.absent[static_cast<std::size_t>(g)] ? absentMark : "");
}

std::string seriesText(const BowlerWeek& w) {
    return w.absentAllNight() ? std::string("absent") : reports::csvNumber(w.series);
}

std::string teamName(const Season& s, const SeasonBowler& b) {
    return b.substitute() ? std::string("Substitute") : s.team(b.team).name;
}

std::string nameAndSex(const Season& s, const SeasonBowler& b) {
    return shownName(b) + (s.mixed ? (b.woman ? " (F)" : " (M)") : "");
}

void writeTitle(LayoutWriter& out, const Season& s) {
    out.line(s.leagueName);
    const std::size_t n = s.weeks.size();
    out.line("The season at a glance: " + std::to_string(n) + (n == 1 ? " week" : " weeks") + ", week " +
             std::to_string(s.weeks.front().number) + " to week " + std::to_string(s.weeks.back().number));
    out.endLine();
}

void writeWeeks(LayoutWriter& out, const Season& s) {
    numberHead(out, 1, 4, "Week");
    out.tabTo(7).text("Date").tabTo(29).text("Leader");
    numberHead(out, 51, 6, "Points");
    out.tabTo(59).text("File").endLine();
    out.line(repeated('=', kWidth));
    for (std::size_t w = 0; w < s.weeks.size(); ++w) {
        const SeasonWeek& week = s.weeks[w];
        out.tabTo(1).masked("####", week.number).tabTo(7).text(cut(week.date, 20));
        if (!week.standing.empty()) {
            const SeasonTeam& leader = s.team(week.standing.front());
            out.tabTo(29).text(cut(leader.name, 20));
            out.tabTo(51).masked("####.#", leader.weeks[w].totals[total::won]);
        }
        out.tabTo(59).text(week.file).endLine();
    }
    out.endLine();
}

void writeTeam(LayoutWriter& out, const Season& s, const SeasonTeam& t) {
    out.line("Team " + std::to_string(t.number) + "  " + t.name);
    numberHead(out, 1, 4, "Week");
    out.tabTo(7).text("Date");
    numberHead(out, 28, 5, "Place");
    numberHead(out, 34, 6, "Won");
    numberHead(out, 41, 6, "Points");
    numberHead(out, 48, 6, "Lost");
    numberHead(out, 55, 6, "Series");
    numberHead(out, 62, 8, "Hdcp Ser");
    numberHead(out, 71, 9, "Pins+Hdcp");
    out.endLine();
    out.line(repeated('-', kWidth));
    for (std::size_t w = 0; w < t.weeks.size(); ++w) {
        const TeamWeek& tw = t.weeks[w];
        out.tabTo(1).masked("####", s.weeks[w].number).tabTo(7).text(cut(s.weeks[w].date, 20));
        out.tabTo(28).masked("#####", tw.place);
        if (tw.pointsWeek) out.tabTo(34).masked("####.#", *tw.pointsWeek);
        out.tabTo(41).masked("####.#", tw.totals[total::won]).tabTo(48).masked("####.#", tw.totals[total::lost]);
        out.tabTo(55).masked("######", tw.series).tabTo(62).masked("########", tw.handicapSeries);
        out.tabTo(71).masked("#########", tw.pinsWithHandicap).endLine();
    }
    out.endLine();
}

void writeGamesLegend(LayoutWriter& out) {
    out.line("Games: \"a\" marks a score entered for an absent bowler, which counted for the");
    out.line("team and not for the bowler; \"-\" a game not bowled. A series \"absent\": the");
    out.line("bowler bowled no game of the week.");
    out.endLine();
}

void writeBowler(LayoutWriter& out, const Season& s, const SeasonBowler& b) {
    out.text(nameAndSex(s, b)).text(" - ");
    if (b.substitute()) out.text("Substitute");
    else out.text(s.team(b.team).name + ", position " + std::to_string(b.position));
    out.endLine();
    const int games = s.gamesPerNight, after = afterGames(s);
    numberHead(out, 1, 4, "Week");
    numberHead(out, 6, 4, "Hdcp");
    for (int g = 0; g < games; ++g) numberHead(out, kFirstGame + 6 * g, 5, "G" + std::to_string(g + 1));
    numberHead(out, after, 6, "Series");
    numberHead(out, after + 7, 5, "Ave");
    numberHead(out, after + 13, 8, "New Hdcp");
    numberHead(out, after + 22, 7, "Pins");
    numberHead(out, after + 30, 6, "Games");
    out.endLine();
    out.line(repeated('-', kWidth));
    for (const BowlerWeek& w : b.weeks) {
        out.tabTo(1).masked("####", s.weeks[static_cast<std::size_t>(w.week)].number);
        out.tabTo(6).masked("####", w.handicapBowled);
        for (int g = 0; g < games; ++g) {
            const std::string v = gameText(w, g, "a");
            // Right-aligned in five characters, the mark after them.
            const int width = static_cast<int>(v.size()) - (w.absent[static_cast<std::size_t>(g)] ? 1 : 0);
            out.tabTo(kFirstGame + 6 * g + 5 - width).text(v);
        }
        const std::string series = seriesText(w);
        out.tabTo(after + 6 - static_cast<int>(series.size())).text(series).tabTo(after + 7).masked("#####", w.average);
        out.tabTo(after + 13).masked("########", w.handicap).tabTo(after + 22).masked("#######", w.pins);
        out.tabTo(after + 30).masked("######", w.gamesBowled).endLine();
    }
    out.endLine();
}

void writeLeaders(LayoutWriter& out, const Season& s, const Leaders& l) {
    auto head = [&](const std::string& title, const std::vector<std::pair<std::string, int>>& numbers) {
        out.line(title);
        out.text("Bowler").tabTo(23).text("Team");
        int at = 44;
        for (const auto& [name, width] : numbers) {
            numberHead(out, at, width, name);
            at += width + 1;
        }
        out.endLine();
        out.line(repeated('-', kWidth));
    };
    auto who = [&](int bowler) {
        const SeasonBowler& b = s.bowler(bowler);
        out.text(cut(shownName(b), 20)).tabTo(23).text(cut(teamName(s, b), 20));
    };
    out.line("The season's leaders");
    out.endLine();
    head("Most improved average (bowlers of at least " + std::to_string(kImprovedMinGames) + " games)",
         {{"First", 5}, {"Now", 5}, {"Change", 6}});
    for (const Improvement& i : l.improved) {
        who(i.bowler);
        out.tabTo(44).masked("#####", i.first).tabTo(50).masked("#####", i.now);
        out.tabTo(56).masked("######", i.now - i.first).endLine();
    }
    out.endLine();
    for (const auto& [title, list, what] :
         {std::tuple("High games", &l.games, "Game"), std::tuple("High series", &l.series, "Series")}) {
        head(title, {{"Week", 4}, {what, 6}});
        for (const HighScore& h : *list) {
            who(h.bowler);
            out.tabTo(44).masked("####", s.weeks[static_cast<std::size_t>(h.week)].number);
            out.tabTo(49).masked("######", h.score).endLine();
        }
        out.endLine();
    }
    head("Most games over the average", {{"Games", 5}});
    for (const OverAverage& o : l.overAverage) {
        who(o.bowler);
        out.tabTo(44).masked("#####", o.games).endLine();
    }
    out.endLine();
}

reports::Lines seasonText(const Season& s, const Leaders& leaders) {
    LayoutWriter out;
    if (s.weeks.empty()) return out.take();
    writeTitle(out, s);
    writeWeeks(out, s);
    for (const SeasonTeam& t : s.teams) {
        out.line(repeated('=', kWidth));
        writeTeam(out, s, t);
    }
    out.line(repeated('=', kWidth));
    writeGamesLegend(out);
    for (const SeasonBowler& b : s.bowlers) writeBowler(out, s, b);
    out.line(repeated('=', kWidth));
    writeLeaders(out, s, leaders);
    return out.take();
}

}  // namespace kegl::season
