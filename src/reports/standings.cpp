/*
 * Works out the league table and sets out the standings sheet. buildStandingsTable makes one row
 * for each team and ranks the rows; standingsSheetPaged takes that table and runs the section
 * printers in order on one LayoutWriter, so that each goes on where the last one ended. The
 * rosters also mark blocks of lines that belong on one page, and takePaged hands these on with the
 * lines. Rows, teams and bowlers count from 1.
 */
#include "reports/standings.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "text/text.h"
#include "tui/windows.h"

namespace kegl::reports {

namespace {

using league::League;
namespace ts = league::teamSlot;
namespace bs = league::slot;

// Team 7 gives " 7  " and the name. rowTeam reads the number back from the first two characters,
// so both must keep to this form, which holds for numbers up to 99.
std::string teamLabel(int t, const std::string& name) {
    std::string n = std::to_string(t);
    if (n.size() < 2) n.insert(0, 1, ' ');
    return n + "  " + name;
}

// The points at stake in one league night.
int pointsPerNight(const league::LeagueRules& r) {
    // Three games at 2 points and 1 for the series make 7. With match points, 5 bowlers at 1 point
    // over 3 games add 15, which makes 22.
    int p = r.gamesPerNight * r.pointsPerGame + r.pointsPerSeries;
    if (r.matchPoint == "Y") p += r.bowlersPerTeam * r.individualPoints * r.gamesPerNight;
    return p;
}

// Points come first and pins only part teams with equal points, as long as pin totals differ by
// less than 100000 for each point between them. 40 points with 25000 pins give 4025000, ahead of
// 39 points with 30000 pins at 3930000. The sum is a double because a float is exact only up to
// 16777216, which 168 points already pass.
double sortKey(const league::StandingsRow& row) {
    return static_cast<double>(row.totals[total::won]) * 100000.0 + static_cast<double>(row.totals[total::pins]);
}

void teamTable(LayoutWriter& out, const League& lg, const StandingsTable& rows) {
    out.text("Pos. No.").tabTo(10).text("Team Name").tabTo(39).text("Won").tabTo(45).text("Lost");
    out.tabTo(52).text("Pins").tabTo(57).text("Games").tabTo(64).text("Ave").tabTo(68).text("Hi G");
    out.tabTo(73).text("Hi S").endLine();
    out.line(repeated('=', 79));
    // The position printed is the row's place in the table, so teams level on points and pins
    // still get different positions.
    for (int r = 1; r <= lg.rules.teamCount; ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        const auto& v = row.totals;
        out.tabTo(2).masked("##", r).tabTo(6).text(row.label);
        out.tabTo(37).masked("###.#", v[total::won]).tabTo(44).masked("###.#", v[total::lost]);
        out.tabTo(50).masked("######", v[total::pins]).tabTo(59).masked("###", v[total::games]);
        out.tabTo(63).masked("####", v[total::average]).tabTo(68).masked("####", v[total::highGame]);
        out.tabTo(73).masked("####", v[total::highSeries]).endLine();
    }
    out.endLine();
}

void highScoreBlock(LayoutWriter& out, const League& lg) {
    const bool scratch = lg.rules.scratchLeague == "Y";
    auto h = [&](int k) -> const std::string& { return lg.highScores[static_cast<std::size_t>(k)].name; };
    auto s = [&](int k) { return lg.highScores[static_cast<std::size_t>(k)].value; };
    // Four names and scores share a line here; 14 characters from column 1 end just before the
    // score at column 15.
    auto h14 = [&](int k) { return h(k).substr(0, 14); };
    if (scratch)
        out.line("     High       Scratch       Game           High      Scratch      Series");
    else
        out.line("High Scratch  Game  High Handicap Game High Scratch Series High Handicap Series");
    out.line(repeated('=', 79));
    // Each group is twelve entries of highScores, three places for each of four lists: from 1,
    // scratch games are 1 to 3, handicap games 4 to 6, scratch series 7 to 9 and handicap series
    // 10 to 12. The group from 25 is left out only when the league is marked N for mixed.
    std::vector<int> groups = {1, 13};
    if (lg.rules.mixedLeague != "N") groups.push_back(25);
    for (int first : groups) {
        for (int r = first; r < first + 3; ++r) {
            // A scratch league skips the handicap entries, which leaves room for the names uncut.
            if (scratch) {
                out.tabTo(6).text(h(r)).tabTo(31).masked("####", s(r));
                out.tabTo(46).text(h(r + 6)).tabTo(71).masked("####", s(r + 6)).endLine();
            } else {
                out.text(h14(r)).tabTo(15).masked("####", s(r));
                out.tabTo(20).text(h14(r + 3)).tabTo(35).masked("####", s(r + 3));
                out.tabTo(41).text(h14(r + 6)).tabTo(56).masked("####", s(r + 6));
                out.tabTo(61).text(h14(r + 9)).tabTo(76).masked("####", s(r + 9)).endLine();
            }
        }
        out.endLine();
    }
}

// A bowler or substitute in the left (column 1) or right (column 41) half.
void bowlerPart(LayoutWriter& out, const league::Bowler& b, bool right, bool scratch) {
    // The right half uses the left one's columns moved by 40, so total pins stand at 24 or 64. The
    // line is left open: the caller prints the left half first and then ends the line.
    const int shift = right ? 40 : 0;
    const league::Slots& v = b.stats;
    if (right) out.tabTo(41);
    out.text(b.name);
    if (!scratch) out.tabTo(20 + shift).masked("###", v[bs::newHandicap]);
    out.tabTo(24 + shift).masked("#####", v[bs::totalPins]);
    out.tabTo(30 + shift).masked("###", v[bs::gamesBowled]);
    out.tabTo(34 + shift).masked("###", v[bs::average]);
}

// A name or pins are enough: a position without a name but with pins on record still gets its line
// and enters the team's sums.
bool onRoster(const league::Bowler& b) {
    return static_cast<float>(text::trimmed(b.name).size()) + b.stats[bs::totalPins] > 0;
}

struct Sums {
    float average = 0;
    float handicap = 0;  // kept whole
    void add(const league::Bowler& b) {
        average += b.stats[bs::average];
        // Rounded at each step, by default with halves going to the even number: 10.5 and 10.5
        // give 10 and then 20, where rounding once at the end would give 21.
        handicap = std::nearbyint(handicap + b.stats[bs::newHandicap]);
    }
};

void rosters(LayoutWriter& out, const League& lg) {
    const bool scratch = lg.rules.scratchLeague == "Y";
    // Each pair of teams, caption to totals, is kept on one page; the
    // column heading goes with the first pair.
    std::size_t blockStart = out.lines().size();
    out.text("Bowler's Name").tabTo(19).text("Hdcp").tabTo(25).text("Tpins").tabTo(31).text("Gms");
    out.tabTo(35).text("Ave").tabTo(40).text("Bowler's Name").tabTo(59).text("Hdcp").tabTo(65).text("Tpins");
    out.tabTo(71).text("Gms").tabTo(75).text("Ave").endLine();
    out.line(repeated('=', 79));
    out.endLine();
    // A league file may hold an odd number of teams; the last team then
    // stands alone in the left column rather than being left off.
    const int teams = lg.rules.teamCount;
    // The left column is filled first: of 8 teams, 1 stands beside 5 and 4 beside 8. Of 7, rows is
    // 4 and team 4 is the one without a partner.
    const int rows = (teams + 1) / 2;
    for (int r = 1; r <= rows; ++r) {
        const int R = r + rows;
        const bool paired = R <= teams;
        const league::Team& left = lg.team(r);
        const int leftLen = static_cast<int>(left.name().size());
        out.tabTo(tui::halfToEven(40 - leftLen)).text("#" + std::to_string(r) + " " + left.name());
        if (paired) {
            const league::Team& right = lg.team(R);
            const int rightLen = static_cast<int>(right.name().size());
            out.tabTo(tui::halfToEven(120 - rightLen)).text("#" + std::to_string(R) + " " + right.name());
        }
        out.endLine();
        Sums ls, rs;
        // Every position takes a line, even when it is empty on both sides, so a pair's block has
        // the same length whatever its rosters hold.
        for (int b = 1; b <= lg.rules.bowlersPerTeam; ++b) {
            const league::Bowler& lb = left.bowler(b);
            if (onRoster(lb)) {
                ls.add(lb);
                bowlerPart(out, lb, false, scratch);
            }
            if (paired) {
                const league::Bowler& rb = lg.team(R).bowler(b);
                if (onRoster(rb)) {
                    rs.add(rb);
                    bowlerPart(out, rb, true, scratch);
                }
            }
            out.endLine();
        }
        // These are sums, not means: five averages of 150 print as 750.
        if (!scratch) out.tabTo(19).masked("####", ls.handicap);
        out.tabTo(33).masked("####", ls.average);
        if (paired) {
            if (!scratch) out.tabTo(59).masked("####", rs.handicap);
            out.tabTo(73).masked("####", rs.average);
        }
        out.endLine();
        // The next block starts where this one ends, which keeps the blocks ascending and free of
        // overlap, as sheetPages needs them.
        out.keepTogether(blockStart);
        blockStart = out.lines().size();
    }
}

void substitutes(LayoutWriter& out, const League& lg) {
    const int n = lg.rules.substituteCount;
    if (n <= 0) return;
    const bool scratch = lg.rules.scratchLeague == "Y";
    out.line(repeated('=', 35) + "[ SUBS ]" + repeated('=', 36));
    // Substitutes run across, 1 beside 2 and 3 beside 4, while the rosters run down. An odd last
    // one stands alone on the left.
    for (int s = 1; s <= n; s += 2) {
        bowlerPart(out, lg.substitute(s), false, scratch);
        if (s < n) bowlerPart(out, lg.substitute(s + 1), true, scratch);
        out.endLine();
    }
}

}  // namespace

StandingsTable buildStandingsTable(const League& lg) {
    // Row 0 stays empty, so the table must be able to take teamCount as an index.
    StandingsTable rows{};
    const league::LeagueRules& r = lg.rules;
    const int n = r.teamCount;
    const float atStake = static_cast<float>(pointsPerNight(r));
    for (int t = 1; t <= n; ++t) {
        const league::Slots& s = lg.team(t).teamStats();
        league::StandingsRow& row = rows[static_cast<std::size_t>(t)];
        row.label = teamLabel(t, lg.team(t).name());
        auto& v = row.totals;
        // Lost is what was at stake less what was won. At 7 points a night of 3 games, 30 games
        // put 70 points at stake; a team that won 42 has lost 28.
        v[total::won] = s[ts::pointsWon];
        // A league without games per night has nothing at stake.
        v[total::lost] = (r.gamesPerNight != 0 ? atStake * s[ts::gamesBowled] / static_cast<float>(r.gamesPerNight)
                                                : 0.0f) -
                         s[ts::pointsWon];
        // The pins taken here also decide the average and the order of teams level on points.
        v[total::pins] = r.scratchLeague == "P" ? s[ts::pinsScratch] : s[ts::pinsWithHandicap];
        v[total::games] = s[ts::gamesBowled];
        // Cut off, not rounded: 2561 pins in 3 games are 853.67 and give 853. The small addition
        // keeps a total lying just under a whole number from losing a pin; a team without games
        // gets 0 and no division is made.
        v[total::average] =
            v[total::games] > 0 ? std::trunc((static_cast<double>(v[total::pins]) + 0.0005) / v[total::games]) : 0;
        v[total::highGame] = s[ts::highGame];
        v[total::highSeries] = s[ts::highSeries];
    }
    // This exchange sort fixes the order of ties; a stable sort would give
    // another order, so it stays.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (sortKey(rows[static_cast<std::size_t>(i)]) < sortKey(rows[static_cast<std::size_t>(j)]))
                std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
    // The rows now stand by rank, no longer by team number; rowTeam finds the team again from the
    // label.
    return rows;
}

// atoi skips the leading blank, so " 7" gives 7; a label that does not begin with a number gives
// 0, which is no team.
int rowTeam(const league::StandingsRow& row) {
    // The label begins with the number, right-aligned in two characters.
    return std::atoi(row.label.substr(0, 2).c_str());
}

Lines standingsSheet(const League& lg, const StandingsTable& rows, const std::vector<std::string>& comments,
                     const NextWeekLanes& lanes) {
    return standingsSheetPaged(lg, rows, comments, lanes).lines;
}

PagedLines standingsSheetPaged(const League& lg, const StandingsTable& rows, const std::vector<std::string>& comments,
                               const NextWeekLanes& lanes) {
    LayoutWriter out;
    printReportHeader(out, lg, lanes);
    teamTable(out, lg, rows);
    highScoreBlock(out, lg);
    rosters(out, lg);
    substitutes(out, lg);
    out.line(repeated('=', 79));
    out.endLine();
    for (const std::string& c : comments) {
        const int len = static_cast<int>(c.size());
        // A comment of one character or none is left out, and no blank line takes its place.
        if (len > 1) out.tabTo(tui::halfToEven(80 - len)).text(c).endLine();
    }
    return out.takePaged();
}

}  // namespace kegl::reports
