/*
 * Builds the season's web pages as strings and hands each to a sink under its file name. writeSite
 * calls one function per kind of page; each makes a Page, adds the heading, the navigation and its
 * tables, and ends with done(). Links, image sources and the names given to the sink all come from
 * the page names held by the weeks, teams and bowlers, so they have to be formed alike for the
 * links to work. Cells are passed to the tables as finished HTML, which is why names go through
 * htmlText first. Several pages read the last week, so writeSite stops early when there is none.
 */
#include "season/site.h"

#include <algorithm>

#include "platform/cp437.h"
#include "reports/csvfile.h"
#include "reports/htmlpage.h"
#include "season/charts.h"
#include "season/seasontext.h"

namespace kegl::season {

namespace {

using reports::HtmlTable;
using reports::htmlText;
namespace total = reports::total;

// The site's one style sheet, style.css: numbers, the most cells, right; a
// text column's cells are of class t.
constexpr std::string_view kStyleSheet = "style.css";
// The classes absent, chart, sub and table are written out by the functions below, so a name
// changed here has to be changed there too. The rule for nav under print leaves the links off
// paper.
constexpr std::string_view kStyle =
    "body{font-family:\"DejaVu Sans\",Verdana,sans-serif;margin:1.5em;color:#111;background:#fff}\n"
    "@media (max-width:600px){body{margin:.6em}}\n"
    "h1,h2,p{overflow-wrap:anywhere}h1{margin-bottom:.2em}p.sub{margin-top:0;color:#444}\n"
    "nav{margin:.5em 0 1em}nav a{margin-right:1.2em;display:inline-block}\n"
    "div.table{overflow-x:auto;margin:.3em 0 1.6em}table{border-collapse:collapse}\n"
    "caption{text-align:left;font-weight:bold;padding:.3em 0}\n"
    "th,td{padding:.15em .6em;border-bottom:1px solid #ddd;text-align:right;font-variant-numeric:tabular-nums}\n"
    "th{background:#e8eef6;white-space:nowrap}.t{text-align:left}\n"
    "tbody th{background:none;font-weight:normal;text-align:left}tbody tr.group th{background:#f4f6f9;font-weight:bold}\n"
    ".absent{color:#888;font-style:italic}img.chart{max-width:100%;height:auto;border:1px solid #ddd}\n"
    "a{color:#1b5e9c}footer{margin-top:2em;color:#555;font-size:.9em}@media print{nav{display:none}}\n";

// A table in a box of its own that scrolls sideways where the table is
// wider than the screen, as on a phone: the page itself stays as wide as
// the screen.
std::string boxed(const HtmlTable& t) { return "<div class=\"table\">\n" + t.html() + "</div>\n"; }

std::string number(double v) { return reports::csvNumber(v); }

// Only the page name is escaped here. The second argument goes in as it is, so callers pass text
// already made into HTML; escaping it again would spoil it.
std::string link(const std::string& page, const std::string& html) {
    return "<a href=\"" + reports::escapedHtml(page) + ".html\">" + html + "</a>";
}

std::string teamLink(const Season& s, int team) {
    const SeasonTeam& t = s.team(team);
    return link(t.page, htmlText(t.name));
}

std::string bowlerLink(const SeasonBowler& b) { return link(b.page, htmlText(shownName(b))); }

// The regular team of a bowler, linked to its page. A substitute has no such page to link to, so
// the plain word stands there.
std::string teamCell(const Season& s, const SeasonBowler& b) {
    return b.substitute() ? std::string("Substitute") : teamLink(s, b.team);
}

// The team a line was bowled for.
std::string lineTeamCell(const Season& s, const SeasonBowler& b, const BowlerWeek& w) {
    if (!b.substitute()) return teamLink(s, b.team);
    // The number is tested before the link is made, since a substitute's line may carry no team of
    // the league.
    return w.team >= 1 && w.team <= static_cast<int>(s.teams.size()) ? teamLink(s, w.team) : std::string("Substitute");
}

// Takes an index into s.weeks; the link shows the number of the week found there, which may be
// another figure than the index or the index plus one.
std::string weekLink(const Season& s, int week) {
    const SeasonWeek& w = s.weeks[static_cast<std::size_t>(week)];
    return link(w.page, std::to_string(w.number));
}

std::string absentSpan(const std::string& v) { return "<span class=\"absent\">" + v + "</span>"; }

std::string gameCell(const BowlerWeek& w, int g) {
    // No mark is asked for, because the grey span around the value already tells an absent score
    // from a bowled one.
    const std::string v = gameText(w, g, "");
    return w.absent[static_cast<std::size_t>(g)] ? absentSpan(v) : v;
}

// Collects one page: the constructor writes the head, add() appends finished HTML in the order of
// the calls, and done() closes the page. done() appends the footer to the stored text, so it is
// called once, as the last step.
class Page {
public:
    // `title` in code page 437, as the names.
    Page(const SeasonReport& r, const std::string& title) : made_(madeLine(r)) {
        const Season& s = r.season;
        // The league name follows the title only when there is one, so a league without a name
        // leaves no dash hanging. Both are joined in code page 437 and turned into UTF-8 together.
        const std::string full = s.leagueName.empty() ? title : title + " - " + s.leagueName;
        html_ = reports::htmlPageStart(platform::cp437ToUtf8(full), "",
                                       "<meta name=\"generator\" content=\"" + std::string(kSiteGenerator) + "\">\n"
                                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                       "<link rel=\"stylesheet\" href=\"" + std::string(kStyleSheet) + "\">\n");
    }
    Page& add(const std::string& html) {
        html_ += html;
        return *this;
    }
    std::string done() {
        if (!made_.empty()) html_ += "<footer>" + reports::escapedHtml(made_) + "</footer>\n";
        return html_ + reports::htmlPageEnd();
    }

private:
    std::string made_;
    std::string html_;
};

// The week is an index; the default -1 stands for a page that belongs to no week and gets neither
// neighbour link. Of three weeks, index 0 gets only "Week after", 1 both, and 2 only "Week
// before".
std::string nav(const SeasonReport& r, int week = -1) {
    const Season& s = r.season;
    std::string out = "<nav><a href=\"index.html\">Standings</a><a href=\"index.html#weeks\">Weeks</a>"
                      "<a href=\"index.html#leaders\">Leaders</a><a href=\"awards.html\">Awards</a>";
    // The same test decides in writeSite whether schedule.html is written, so the link is there
    // exactly when the page is.
    if (r.hasSchedule) out += "<a href=\"schedule.html\">Schedule</a>";
    if (week > 0) out += link(s.weeks[static_cast<std::size_t>(week - 1)].page, "Week before");
    if (week >= 0 && week + 1 < static_cast<int>(s.weeks.size()))
        out += link(s.weeks[static_cast<std::size_t>(week + 1)].page, "Week after");
    return out + "</nav>\n";
}

std::string heading(const std::string& h1, const std::string& sub) {
    return "<h1>" + h1 + "</h1>\n<p class=\"sub\">" + sub + "</p>\n";
}

std::vector<HtmlTable::Column> columns(std::initializer_list<std::pair<const char*, bool>> cs) {
    std::vector<HtmlTable::Column> out;
    for (const auto& [name, isNumber] : cs) out.push_back({name, isNumber});
    return out;
}

void gameColumns(std::vector<HtmlTable::Column>& cols, const Season& s, const std::string& word) {
    for (int g = 1; g <= s.gamesPerNight; ++g) cols.push_back({word + " " + std::to_string(g), true});
}

// The standings after week w.
std::string standingsTable(const Season& s, std::size_t w, bool withWeek, const std::string& caption) {
    std::vector<HtmlTable::Column> cols = columns({{"Place", true}, {"Team", false}});
    if (withWeek) cols.push_back({"Won this week", true});
    for (const char* c : {"Won", "Lost", "Pins", "Games", "Average", "High game", "High series"}) cols.push_back({c, true});
    HtmlTable t(caption + std::to_string(s.weeks[w].number), cols);
    for (int team : s.weeks[w].standing) {
        const TeamWeek& tw = s.team(team).weeks[w];
        std::vector<std::string> row{std::to_string(tw.place), teamLink(s, team)};
        if (withWeek) row.push_back(tw.pointsWeek ? number(*tw.pointsWeek) : "");
        // The order of these totals is the order of the headings above; one changed alone would
        // put figures under the wrong name.
        for (int k : {total::won, total::lost, total::pins, total::games, total::average, total::highGame,
                      total::highSeries})
            row.push_back(number(tw.totals[static_cast<std::size_t>(k)]));
        t.row(row);
    }
    return boxed(t);
}

// A bowler's week: the handicap, the games and what they came to; with
// `toDate`, the pins and games of the season after it too (a week's page
// leaves them to the bowlers' pages).
std::vector<HtmlTable::Column> weekColumns(const Season& s, bool toDate = true) {
    std::vector<HtmlTable::Column> cols{{"Handicap", true}};
    gameColumns(cols, s, "Game");
    for (const char* c : {"Series", "Average", "New handicap"}) cols.push_back({c, true});
    if (toDate)
        for (const char* c : {"Pins", "Games"}) cols.push_back({c, true});
    return cols;
}

void addWeekCells(const Season& s, const BowlerWeek& w, std::vector<std::string>& row, bool toDate = true) {
    row.push_back(number(w.handicapBowled));
    for (int g = 0; g < s.gamesPerNight; ++g) row.push_back(gameCell(w, g));
    // A night missed altogether shows the word "absent" in grey; a night with some games bowled
    // shows its series as a number, even if single games are grey.
    row.push_back(w.absentAllNight() ? absentSpan(seriesText(w)) : seriesText(w));
    for (float v : {w.average, w.handicap}) row.push_back(number(v));
    if (toDate)
        for (float v : {w.pins, w.gamesBowled}) row.push_back(number(v));
}

constexpr const char* kAbsentLegend =
    "<p class=\"sub\"><span class=\"absent\">Grey</span>: entered for an absent bowler, counted for the team only; "
    "-: not bowled.</p>\n";

std::string leadersTables(const Season& s, const Leaders& l) {
    std::string out = "<h2 id=\"leaders\">The season's leaders</h2>\n";
    for (const LeaderList& list : l.lists) {
        const char* what = list.kind == LeaderKind::Average ? "Average" : list.kind == LeaderKind::Game ? "Game" : "Series";
        std::vector<HtmlTable::Column> cols = columns({{"Place", true}, {"Bowler", false}, {"Team", false}});
        // Averages belong to no single week, so their table has no Week column; the rows make the
        // same test before adding the link.
        if (list.kind != LeaderKind::Average) cols.push_back({"Week", true});
        cols.push_back({what, true});
        HtmlTable t(list.title(), cols);
        for (const LeaderEntry& e : list.entries) {
            const SeasonBowler& b = s.bowler(e.bowler);
            std::vector<std::string> row{std::to_string(e.place), bowlerLink(b), teamCell(s, b)};
            if (list.kind != LeaderKind::Average) row.push_back(weekLink(s, e.week));
            row.push_back(number(e.value));
            t.row(row);
        }
        out += boxed(t);
    }
    HtmlTable over("Most games over the average",
                   columns({{"Place", true}, {"Bowler", false}, {"Team", false}, {"Games", true}}));
    for (const OverAverage& o : l.overAverage) {
        const SeasonBowler& b = s.bowler(o.bowler);
        over.row({std::to_string(o.place), bowlerLink(b), teamCell(s, b), std::to_string(o.games)});
    }
    return out + boxed(over);
}

std::string indexPage(const SeasonReport& r) {
    const Season& s = r.season;
    // The last index is size minus one, which would wrap round for a season without weeks;
    // writeSite returns before it calls this function then.
    const std::size_t last = s.weeks.size() - 1;
    const SeasonWeek& lw = s.weeks[last];
    Page page(r, "Standings");
    page.add(heading(htmlText(s.leagueName), "After week " + std::to_string(lw.number) + ", " + htmlText(lw.date)));
    page.add(nav(r));
    page.add(standingsTable(s, last, false, "Standings after week "));

    HtmlTable averages("Averages after week " + std::to_string(lw.number),
                       columns({{"Bowler", false}, {"Team", false}, {"Average", true}, {"Handicap", true},
                                {"Pins", true}, {"Games", true}, {"High game", true}, {"High series", true}}));
    for (int i : finalAverages(s)) {
        const SeasonBowler& b = s.bowler(i);
        // The figures come from the bowler's last entry, which for a substitute can be of an
        // earlier week than the one in the caption.
        const BowlerWeek& w = b.weeks.back();
        averages.row({bowlerLink(b), teamCell(s, b), number(w.average), number(w.handicap), number(w.pins),
                      number(w.gamesBowled), number(w.highGame), number(w.highSeries)});
    }
    page.add(boxed(averages));

    // The id is the target of index.html#weeks in the navigation, as the id leaders is of the link
    // beside it.
    page.add("<h2 id=\"weeks\">The weeks</h2>\n");
    HtmlTable weeks("", columns({{"Week", true}, {"Date", false}, {"Leader", false}, {"Points", true}}));
    for (std::size_t w = 0; w < s.weeks.size(); ++w) {
        const SeasonWeek& week = s.weeks[w];
        std::vector<std::string> row{weekLink(s, static_cast<int>(w)), htmlText(week.date)};
        if (!week.standing.empty()) {
            row.push_back(teamLink(s, week.standing.front()));
            // The leader's points are taken as they stood after week w, not at the end of the
            // season, by reading the same index in the team's weeks.
            row.push_back(number(s.team(week.standing.front()).weeks[w].totals[total::won]));
        }
        weeks.row(row);
    }
    page.add(boxed(weeks));
    page.add(leadersTables(s, r.leaders));
    return page.done();
}

std::string statusCell(TeamStatus st) {
    const std::string t = statusText(st);
    // Any status other than bowled is set in grey, so nights out of the ordinary stand out in a
    // column of mostly equal words.
    return st == TeamStatus::Bowled ? t : "<span class=\"absent\">" + t + "</span>";
}

std::string matchesTables(const Season& s, std::size_t w) {
    const SeasonWeek& week = s.weeks[w];
    // Pages of weeks without known pairs still get a sentence here, where the text leaves the part
    // out.
    if (week.matches.empty()) return "<p class=\"sub\">The lane pairs of this week are not known.</p>\n";
    std::vector<HtmlTable::Column> cols = columns({{"Lanes", false}, {"Team", false}, {"Status", false}});
    gameColumns(cols, s, "Game");
    cols.push_back({"Series", true});
    if (!s.scratch) {
        gameColumns(cols, s, "Handicap game");
        cols.push_back({"Handicap series", true});
    }
    for (const char* c : {"Game points", "Series points", "Points"}) cols.push_back({c, true});
    HtmlTable t("Matches of week " + std::to_string(week.number), cols);
    bool matchPoint = false;
    for (const Match& m : week.matches) {
        // Remembers whether any match of the week has match-ups; a single one is enough for the
        // second table to be built after the first.
        matchPoint = matchPoint || !m.matchUps.empty();
        for (const MatchSide& side : m.sides) {
            std::vector<std::string> row{std::to_string(m.firstLane) + "-" + std::to_string(m.firstLane + 1),
                                         teamLink(s, side.team), statusCell(s.team(side.team).weeks[w].status)};
            // A team that did not bowl gets "-" for its games and series. Its handicap figures
            // further on are still printed, as they count in the match.
            const bool games = bowledItsGames(s.team(side.team).weeks[w].status);
            for (int g = 0; g < s.gamesPerNight; ++g) row.push_back(games ? number(side.scratch[static_cast<std::size_t>(g)]) : "-");
            row.push_back(games ? number(side.series) : "-");
            if (!s.scratch) {
                for (int g = 0; g < s.gamesPerNight; ++g) row.push_back(number(side.withHandicap[static_cast<std::size_t>(g)]));
                row.push_back(number(side.handicapSeries));
            }
            // Points stay empty, not 0, for a match that was not bowled, so a lost match with 0
            // points can be told from it.
            for (float v : {side.gamePoints, side.seriesPoints, side.points()}) row.push_back(m.bowled ? number(v) : "");
            t.row(row);
        }
    }
    std::string out = boxed(t);
    if (!matchPoint) return out;
    HtmlTable ups("Match-ups of week " + std::to_string(week.number),
                  columns({{"Lanes", false}, {"Line", true}, {"Bowler", false}, {"Points", true}, {"Bowler", false},
                           {"Points", true}}));
    for (const Match& m : week.matches)
        for (const MatchUp& u : m.matchUps)
            ups.row({std::to_string(m.firstLane) + "-" + std::to_string(m.firstLane + 1), std::to_string(u.line),
                     htmlText(u.names[0]), number(u.points[0]), htmlText(u.names[1]), number(u.points[1])});
    return out + boxed(ups);
}

std::string weekPage(const SeasonReport& r, std::size_t w) {
    const Season& s = r.season;
    const SeasonWeek& week = s.weeks[w];
    Page page(r, "Week " + std::to_string(week.number));
    page.add(heading("Week " + std::to_string(week.number), htmlText(s.leagueName) + ", " + htmlText(week.date)));
    page.add(nav(r, static_cast<int>(w)));
    page.add(standingsTable(s, w, true, "Standings after week "));
    page.add(matchesTables(s, w));
    // The lines by the team they were bowled for, each team under a row
    // of its own: a column of team names would be most of the page.
    std::vector<HtmlTable::Column> cols{{"Bowler", false, true}};
    // The columns of a week follow the bowler's name, without the season's pins and games; the
    // call to addWeekCells below passes false for the same reason.
    for (HtmlTable::Column& c : weekColumns(s, false)) cols.push_back(std::move(c));
    HtmlTable scores("Scores of week " + std::to_string(week.number), cols);
    // One list per team number, with slot 0 for lines whose team is not known: eight teams give
    // slots 0 to 8. The lists point into week.lines, which does not change while the page is
    // built.
    std::vector<std::vector<const WeekLine*>> byTeam(s.teams.size() + 1);
    for (const WeekLine& line : week.lines) {
        const int t = s.entry(line).team;
        // Anything outside 1 to the number of teams goes to slot 0, so no line of the week is lost
        // and none is filed past the end.
        byTeam[t >= 1 && t <= static_cast<int>(s.teams.size()) ? static_cast<std::size_t>(t) : 0].push_back(&line);
    }
    // Every team gets its group row, in the order of the numbers, even when no line was bowled for
    // it; the status in brackets then tells why the group is empty.
    for (std::size_t t = 1; t <= s.teams.size(); ++t) {
        const TeamStatus st = s.team(static_cast<int>(t)).weeks[w].status;
        scores.groupRow(teamLink(s, static_cast<int>(t)) + (st == TeamStatus::Bowled ? "" : " (" + std::string(statusText(st)) + ")"));
        for (const WeekLine* line : byTeam[t]) {
            const SeasonBowler& b = s.bowler(line->bowler);
            std::vector<std::string> row{bowlerLink(b) + (b.substitute() ? " (substitute)" : "")};
            addWeekCells(s, s.entry(*line), row, false);
            scores.row(row);
        }
    }
    // The lines without a known team come last, and their heading appears only if there are any.
    if (!byTeam[0].empty()) {
        scores.groupRow("Substitutes, the team not known");
        for (const WeekLine* line : byTeam[0]) {
            std::vector<std::string> row{bowlerLink(s.bowler(line->bowler))};
            addWeekCells(s, s.entry(*line), row, false);
            scores.row(row);
        }
    }
    page.add(boxed(scores)).add(kAbsentLegend);
    return page.done();
}

// The path has to match the name under which writeSite hands over the drawing, "charts/" with the
// page name and ".svg". Width and height are the same constants the chart is drawn with, so the
// browser can keep the room before the image is loaded.
std::string chartImage(const std::string& page, double height, const std::string& alt) {
    return "<p><img class=\"chart\" src=\"charts/" + page + ".svg\" width=\"" + number(kChartWidth) +
           "\" height=\"" + number(height) + "\" alt=\"" + alt + "\"></p>\n";
}

std::string teamPage(const SeasonReport& r, const SeasonTeam& t) {
    const Season& s = r.season;
    Page page(r, t.name);
    page.add(heading(htmlText(t.name), "Team " + std::to_string(t.number) + " of " + htmlText(s.leagueName)));
    page.add(nav(r));
    page.add(chartImage(t.page, kTeamChartHeight, "The team's place and points, week by week"));
    HtmlTable history("The weeks",
                      columns({{"Week", true}, {"Date", false}, {"Status", false}, {"Place", true},
                               {"Won this week", true}, {"Points to date", true}, {"Lost", true}, {"Series", true},
                               {"Handicap series", true}, {"Pins with handicap", true}}));
    for (std::size_t w = 0; w < t.weeks.size(); ++w) {
        const TeamWeek& tw = t.weeks[w];
        // Decides between the night's series and "-" for the two series columns; place, totals and
        // pins are shown for every week, as they run on through nights not bowled.
        const bool bowled = bowledItsGames(tw.status);
        history.row({weekLink(s, static_cast<int>(w)), htmlText(s.weeks[w].date), statusCell(tw.status),
                     std::to_string(tw.place), tw.pointsWeek ? number(*tw.pointsWeek) : "",
                     number(tw.totals[total::won]), number(tw.totals[total::lost]), bowled ? number(tw.series) : "-",
                     bowled ? number(tw.handicapSeries) : "-", number(tw.pinsWithHandicap)});
    }
    page.add(boxed(history));
    HtmlTable bowlers("The bowlers", columns({{"Bowler", false}, {"Position", true}, {"From week", true},
                                              {"To week", true}, {"Average", true}}));
    for (int i : t.bowlers) {
        const SeasonBowler& b = s.bowler(i);
        // From and to are the weeks of the bowler's first and last entries, and the average is the
        // one after the last. The bowler must have at least one entry.
        bowlers.row({bowlerLink(b), std::to_string(b.position), weekLink(s, b.weeks.front().week),
                     weekLink(s, b.weeks.back().week), number(b.weeks.back().average)});
    }
    page.add(boxed(bowlers));
    const auto subs = substitutesOf(s, t.number);
    if (!subs.empty()) {
        HtmlTable table("Substitutes who bowled for the team", columns({{"Bowler", false}, {"Weeks", false}}));
        for (const auto& [i, entries] : subs) {
            const SeasonBowler& b = s.bowler(i);
            std::string weeks;
            // Starts at -1, which is no index of a week, so the first entry is always taken.
            int lastWeek = -1;
            for (int e : entries) {
                const int w = b.weeks[static_cast<std::size_t>(e)].week;
                // Two lines bowled for the team on one night stand next to each other among the
                // entries, and the second is passed over: entries of weeks 2, 2 and 4 give two
                // links.
                if (w == lastWeek) continue;
                weeks += (weeks.empty() ? "" : ", ") + weekLink(s, w);
                lastWeek = w;
            }
            table.row({bowlerLink(b), weeks});
        }
        page.add(boxed(table));
    }
    return page.done();
}

std::string bowlerPage(const SeasonReport& r, const SeasonBowler& b) {
    const Season& s = r.season;
    Page page(r, shownName(b));
    // The line under the name is HTML already, as it holds a link to the team, and goes into the
    // heading unescaped; the league name is turned into HTML when it is joined on.
    std::string sub = b.substitute() ? std::string("Substitute")
                                     : teamLink(s, b.team) + ", position " + std::to_string(b.position);
    if (s.mixed) sub += b.woman ? ", woman" : ", man";
    page.add(heading(htmlText(shownName(b)), sub + " - " + htmlText(s.leagueName)));
    page.add(nav(r));
    page.add(chartImage(b.page, kBowlerChartHeight, "The games and the running average, week by week"));
    std::vector<HtmlTable::Column> cols = columns({{"Week", true}});
    for (HtmlTable::Column& c : weekColumns(s)) cols.push_back(std::move(c));
    // A substitute's table has one more column, the team of the night. The same test adds the cell
    // at the end of each row below.
    if (b.substitute()) cols.push_back({"Bowled for", false});
    HtmlTable history("The weeks", cols);
    for (const BowlerWeek& w : b.weeks) {
        std::vector<std::string> row{weekLink(s, w.week)};
        addWeekCells(s, w, row);
        if (b.substitute()) row.push_back(lineTeamCell(s, b, w));
        history.row(row);
    }
    page.add(boxed(history)).add(kAbsentLegend);
    return page.done();
}

std::string awardsPage(const SeasonReport& r) {
    const Season& s = r.season;
    const Awards& a = r.awards;
    Page page(r, "Awards");
    page.add(heading("The season's awards", htmlText(s.leagueName)));
    page.add(nav(r));
    HtmlTable champions("Champions", columns({{"Of", false}, {"Team", false}, {"Points", true}}));
    for (const Champion& c : a.champions) {
        std::string teams;
        // A shared title lists all its teams in one cell, each with its own link, and the points
        // once.
        for (int t : c.teams) teams += (teams.empty() ? "" : ", ") + teamLink(s, t);
        champions.row({reports::escapedHtml(c.what), teams, number(c.points)});
    }
    page.add(boxed(champions));
    HtmlTable improved("Most improved average",
                       columns({{"Place", true}, {"Bowler", false}, {"Team", false}, {"Before", true},
                                {"Before is", false}, {"Now", true}, {"Change", true}}));
    for (const Improvement& i : a.improved) {
        const SeasonBowler& b = s.bowler(i.bowler);
        improved.row({std::to_string(i.place), bowlerLink(b), teamCell(s, b), number(i.before),
                      i.entered ? "entered" : "first three weeks", number(i.now), number(i.now - i.before)});
    }
    page.add(boxed(improved));
    // Both honour tables have the same columns, so one loop builds them from a caption and a
    // pointer to the list.
    for (const auto& [caption, list] :
         {std::pair("Honour games (" + std::to_string(r.rules.honourGame) + " and over, scratch)", &a.games),
          std::pair("Honour series (" + std::to_string(r.rules.honourSeries) + " and over, scratch)", &a.series)}) {
        HtmlTable t(caption, columns({{"Bowler", false}, {"Team", false}, {"Week", true}, {"Date", false}, {"Score", true}}));
        for (const Honour& h : *list) {
            const SeasonBowler& b = s.bowler(h.bowler);
            const SeasonWeek& w = s.weeks[static_cast<std::size_t>(h.week)];
            t.row({bowlerLink(b), teamCell(s, b), weekLink(s, h.week), htmlText(w.date), number(h.score)});
        }
        page.add(boxed(t));
    }
    return page.done();
}

std::string schedulePage(const SeasonReport& r) {
    const Season& s = r.season;
    Page page(r, "Schedule");
    page.add(heading("The schedule ahead", htmlText(s.leagueName)));
    page.add(nav(r));
    HtmlTable t("The weeks not yet bowled",
                columns({{"Week", true}, {"Date", false}, {"Lanes", false}, {"Team", false}, {"Team", false}}));
    for (const AheadWeek& a : r.ahead) {
        // A night off fills all five cells, the date in its own column and the note under Team, so
        // it lines up with the weeks around it.
        for (const std::string& off : a.offBefore) t.row({"", off, "", "no league night", ""});
        int lane = a.startingLane;
        for (const auto& [ta, tb] : a.pairs) {
            t.row({std::to_string(a.number), a.isoDate, std::to_string(lane) + "-" + std::to_string(lane + 1),
                   teamLink(s, ta), teamLink(s, tb)});
            // The pairs sit on neighbouring lanes in order: from lane 5 the first pair has 5-6 and
            // the second 7-8.
            lane += 2;
        }
    }
    page.add(boxed(t));
    return page.done();
}

}  // namespace

// Hands every file of the site to the sink, as a name relative to the site's folder and its
// content. The drawings go under charts/, where chartImage points. A season without weeks gives no
// files at all, not even the style sheet.
void writeSite(const SeasonReport& r, const SiteSink& sink) {
    const Season& s = r.season;
    if (s.weeks.empty()) return;
    sink(std::string(kStyleSheet), kStyle);
    sink("index.html", indexPage(r));
    sink("awards.html", awardsPage(r));
    if (r.hasSchedule) sink("schedule.html", schedulePage(r));
    // Week pages are named by the week's page field, the same one weekLink and the neighbour links
    // in nav use.
    for (std::size_t w = 0; w < s.weeks.size(); ++w) sink(s.weeks[w].page + ".html", weekPage(r, w));
    for (const SeasonTeam& t : s.teams) {
        sink(t.page + ".html", teamPage(r, t));
        // Drawn with the size that chartImage writes into the page of the team, so the image keeps
        // its proportions; the bowlers' charts below do the same with their own height.
        sink("charts/" + t.page + ".svg", drawingSvg(teamChart(s, t, kChartWidth, kTeamChartHeight)));
    }
    for (const SeasonBowler& b : s.bowlers) {
        sink(b.page + ".html", bowlerPage(r, b));
        sink("charts/" + b.page + ".svg", drawingSvg(bowlerChart(s, b, kChartWidth, kBowlerChartHeight)));
    }
}

}  // namespace kegl::season
