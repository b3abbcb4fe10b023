#include "season/seasoncsv.h"

#include "platform/cp437.h"
#include "reports/csvfile.h"

namespace kegl::season {

namespace {

using reports::csvLine;
using reports::csvNumber;
namespace total = reports::total;

// A name or a date of the league's as a text cell.
std::string text(const std::string& cp437) { return reports::csvText(platform::cp437ToUtf8(cp437)); }

}  // namespace

std::string weeksCsv(const Season& s) {
    std::string out(reports::kCsvStart);
    out += csvLine({"week", "date", "team", "position", "name", "sex", "game 1", "game 2", "game 3", "game 4",
                    "series", "handicap bowled", "average after", "handicap after", "pins after", "games after",
                    "absent 1", "absent 2", "absent 3", "absent 4"});
    for (const SeasonWeek& week : s.weeks)
        for (const WeekLine& l : week.lines) {
            const SeasonBowler& b = s.bowler(l.bowler);
            const BowlerWeek& w = s.entry(l);
            std::vector<std::string> row{std::to_string(week.number), text(week.date),
                                         b.substitute() ? "" : text(s.team(b.team).name),
                                         b.substitute() ? "sub" : std::to_string(b.position), text(b.name),
                                         b.woman ? "F" : "M"};
            for (float g : w.games) row.push_back(csvNumber(g));
            for (float v : {w.series, w.handicapBowled, w.average, w.handicap, w.pins, w.gamesBowled})
                row.push_back(csvNumber(v));
            for (bool a : w.absent) row.push_back(a ? "1" : "0");
            out += csvLine(row);
        }
    return out;
}

std::string teamsCsv(const Season& s) {
    std::string out(reports::kCsvStart);
    out += csvLine({"week", "date", "team number", "team", "place", "points won", "points to date", "points lost",
                    "series", "handicap series", "pins with handicap", "games bowled"});
    for (std::size_t w = 0; w < s.weeks.size(); ++w)
        for (const SeasonTeam& t : s.teams) {
            const TeamWeek& tw = t.weeks[w];
            out += csvLine({std::to_string(s.weeks[w].number), text(s.weeks[w].date), std::to_string(t.number),
                            text(t.name), std::to_string(tw.place), tw.pointsWeek ? csvNumber(*tw.pointsWeek) : "",
                            csvNumber(tw.totals[total::won]), csvNumber(tw.totals[total::lost]),
                            csvNumber(tw.series), csvNumber(tw.handicapSeries), csvNumber(tw.pinsWithHandicap),
                            csvNumber(tw.totals[total::games])});
        }
    return out;
}

}  // namespace kegl::season
