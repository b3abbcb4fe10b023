#include "season/site.h"

#include <algorithm>

#include "platform/cp437.h"
#include "reports/csvfile.h"
#include "reports/htmlpage.h"
#include "reports/svgoutput.h"
#include "season/charts.h"
#include "season/seasontext.h"

namespace kegl::season {

namespace {

using reports::HtmlTable;
using reports::htmlText;
namespace total = reports::total;

constexpr std::string_view kStyle =
    "body { font-family: \"DejaVu Sans\", Verdana, sans-serif; margin: 1.5em; color: #111; background: #fff; }\n"
    "@media (max-width: 600px) { body { margin: 0.6em; } }\n"
    "h1, h2, p { overflow-wrap: anywhere; }\n"
    "h1 { margin-bottom: 0.2em; }\n"
    "p.sub { margin-top: 0; color: #444; }\n"
    "nav { margin: 0.5em 0 1em; }\n"
    "nav a { margin-right: 1.2em; display: inline-block; }\n"
    "div.table { overflow-x: auto; margin: 0.3em 0 1.6em; }\n"
    "table { border-collapse: collapse; }\n"
    "caption { text-align: left; font-weight: bold; padding: 0.3em 0; }\n"
    "th, td { padding: 0.15em 0.6em; border-bottom: 1px solid #ddd; text-align: left; }\n"
    "th { background: #e8eef6; white-space: nowrap; }\n"
    ".n { text-align: right; font-variant-numeric: tabular-nums; }\n"
    ".absent { color: #888; font-style: italic; }\n"
    "img.chart { max-width: 100%; height: auto; border: 1px solid #ddd; }\n"
    "a { color: #1b5e9c; }\n"
    "@media print { nav { display: none; } }\n";

// A table in a box of its own that scrolls sideways where the table is
// wider than the screen, as on a phone: the page itself stays as wide as
// the screen.
std::string boxed(const HtmlTable& t) { return "<div class=\"table\">\n" + t.html() + "</div>\n"; }

std::string number(double v) { return reports::csvNumber(v); }

std::string link(const std::string& page, const std::string& html) {
    return "<a href=\"" + reports::escapedHtml(page) + ".html\">" + html + "</a>";
}

std::string teamLink(const Season& s, int team) {
    const SeasonTeam& t = s.team(team);
    return link(t.page, htmlText(t.name));
}

std::string bowlerLink(const SeasonBowler& b) { return link(b.page, htmlText(shownName(b))); }

std::string teamCell(const Season& s, const SeasonBowler& b) {
    return b.substitute() ? std::string("Substitute") : teamLink(s, b.team);
}

std::string weekLink(const Season& s, int week) {
    const SeasonWeek& w = s.weeks[static_cast<std::size_t>(week)];
    return link(w.page, std::to_string(w.number));
}

std::string gameCell(const BowlerWeek& w, int g) {
    const std::string v = gameText(w, g, "");
    if (!w.absent[static_cast<std::size_t>(g)]) return v;
    return "<span class=\"absent\" title=\"entered for an absent bowler: counted for the team\">" + v + "</span>";
}

class Page {
public:
    // `title` in code page 437, as the names.
    Page(const Season& s, const std::string& title) {
        const std::string full = s.leagueName.empty() ? title : title + " - " + s.leagueName;
        html_ = reports::htmlPageStart(platform::cp437ToUtf8(full), kStyle,
                                       "<meta name=\"generator\" content=\"" + std::string(kSiteGenerator) + "\">\n"
                                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    }
    Page& add(const std::string& html) {
        html_ += html;
        return *this;
    }
    std::string done() { return html_ + reports::htmlPageEnd(); }

private:
    std::string html_;
};

std::string nav(const Season& s, int week = -1) {
    std::string out = "<nav><a href=\"index.html\">Standings</a><a href=\"index.html#weeks\">Weeks</a>"
                      "<a href=\"index.html#leaders\">Leaders</a>";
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

// The standings after week w.
std::string standingsTable(const Season& s, std::size_t w, bool withWeek) {
    std::vector<HtmlTable::Column> cols = columns({{"Place", true}, {"Team", false}});
    if (withWeek) cols.push_back({"Won this week", true});
    for (const char* c : {"Won", "Lost", "Pins", "Games", "Average", "High game", "High series"}) cols.push_back({c, true});
    HtmlTable t("Standings after week " + std::to_string(s.weeks[w].number), cols);
    for (int team : s.weeks[w].standing) {
        const TeamWeek& tw = s.team(team).weeks[w];
        std::vector<std::string> row{std::to_string(tw.place), teamLink(s, team)};
        if (withWeek) row.push_back(tw.pointsWeek ? number(*tw.pointsWeek) : "");
        for (int k : {total::won, total::lost, total::pins, total::games, total::average, total::highGame,
                      total::highSeries})
            row.push_back(number(tw.totals[static_cast<std::size_t>(k)]));
        t.row(row);
    }
    return boxed(t);
}

// A bowler's week: the handicap, the games and what they came to.
std::vector<HtmlTable::Column> weekColumns(const Season& s) {
    std::vector<HtmlTable::Column> cols{{"Handicap", true}};
    for (int g = 1; g <= s.gamesPerNight; ++g) cols.push_back({"Game " + std::to_string(g), true});
    for (const char* c : {"Series", "Average", "New handicap", "Pins", "Games"}) cols.push_back({c, true});
    return cols;
}

void addWeekCells(const Season& s, const BowlerWeek& w, std::vector<std::string>& row) {
    row.push_back(number(w.handicapBowled));
    for (int g = 0; g < s.gamesPerNight; ++g) row.push_back(gameCell(w, g));
    row.push_back(w.absentAllNight()
                      ? "<span class=\"absent\" title=\"no game of the week bowled\">" + seriesText(w) + "</span>"
                      : seriesText(w));
    for (float v : {w.average, w.handicap, w.pins, w.gamesBowled}) row.push_back(number(v));
}

constexpr const char* kAbsentLegend =
    "<p class=\"sub\"><span class=\"absent\">Grey</span> games were entered for an absent bowler: "
    "they counted for the team, not for the bowler. A game shown as - was not bowled, and a week "
    "whose series is absent the bowler bowled no game of.</p>\n";

std::string leadersTables(const Season& s, const Leaders& l) {
    std::string out = "<h2 id=\"leaders\">The season's leaders</h2>\n";
    HtmlTable improved("Most improved average (bowlers of at least " + std::to_string(kImprovedMinGames) + " games)",
                       columns({{"Bowler", false}, {"Team", false}, {"First", true}, {"Now", true}, {"Change", true}}));
    for (const Improvement& i : l.improved) {
        const SeasonBowler& b = s.bowler(i.bowler);
        improved.row({bowlerLink(b), teamCell(s, b), number(i.first), number(i.now), number(i.now - i.first)});
    }
    out += boxed(improved);
    for (const auto& [caption, list, what] : {std::tuple("High games", &l.games, "Game"),
                                              std::tuple("High series", &l.series, "Series")}) {
        HtmlTable t(caption, columns({{"Bowler", false}, {"Team", false}, {"Week", true}, {what, true}}));
        for (const HighScore& h : *list) {
            const SeasonBowler& b = s.bowler(h.bowler);
            t.row({bowlerLink(b), teamCell(s, b), weekLink(s, h.week), number(h.score)});
        }
        out += boxed(t);
    }
    HtmlTable over("Most games over the average", columns({{"Bowler", false}, {"Team", false}, {"Games", true}}));
    for (const OverAverage& o : l.overAverage) {
        const SeasonBowler& b = s.bowler(o.bowler);
        over.row({bowlerLink(b), teamCell(s, b), std::to_string(o.games)});
    }
    return out + boxed(over);
}

std::string indexPage(const Season& s, const Leaders& l) {
    const std::size_t last = s.weeks.size() - 1;
    const SeasonWeek& lw = s.weeks[last];
    Page page(s, "Standings");
    page.add(heading(htmlText(s.leagueName), "After week " + std::to_string(lw.number) + ", " + htmlText(lw.date)));
    page.add(nav(s));
    page.add(standingsTable(s, last, false));

    // The latest week's roster, and every substitute who has bowled, by
    // average.
    std::vector<std::pair<int, const BowlerWeek*>> who;
    for (const WeekLine& line : lw.lines)
        if (!s.bowler(line.bowler).substitute()) who.emplace_back(line.bowler, &s.entry(line));
    for (int i = 0; i < static_cast<int>(s.bowlers.size()); ++i)
        if (s.bowler(i).substitute()) who.emplace_back(i, &s.bowler(i).weeks.back());
    std::stable_sort(who.begin(), who.end(), [](const auto& a, const auto& b) { return a.second->average > b.second->average; });
    HtmlTable averages("Averages after week " + std::to_string(lw.number),
                       columns({{"Bowler", false}, {"Team", false}, {"Average", true}, {"Handicap", true},
                                {"Pins", true}, {"Games", true}, {"High game", true}, {"High series", true}}));
    for (const auto& [i, w] : who) {
        const SeasonBowler& b = s.bowler(i);
        averages.row({bowlerLink(b), teamCell(s, b), number(w->average), number(w->handicap), number(w->pins),
                      number(w->gamesBowled), number(w->highGame), number(w->highSeries)});
    }
    page.add(boxed(averages));

    page.add("<h2 id=\"weeks\">The weeks</h2>\n");
    HtmlTable weeks("", columns({{"Week", true}, {"Date", false}, {"Leader", false}, {"Points", true}}));
    for (std::size_t w = 0; w < s.weeks.size(); ++w) {
        const SeasonWeek& week = s.weeks[w];
        std::vector<std::string> row{weekLink(s, static_cast<int>(w)), htmlText(week.date)};
        if (!week.standing.empty()) {
            row.push_back(teamLink(s, week.standing.front()));
            row.push_back(number(s.team(week.standing.front()).weeks[w].totals[total::won]));
        }
        weeks.row(row);
    }
    page.add(boxed(weeks));
    page.add(leadersTables(s, l));
    return page.done();
}

std::string weekPage(const Season& s, std::size_t w) {
    const SeasonWeek& week = s.weeks[w];
    Page page(s, "Week " + std::to_string(week.number));
    page.add(heading("Week " + std::to_string(week.number), htmlText(s.leagueName) + ", " + htmlText(week.date)));
    page.add(nav(s, static_cast<int>(w)));
    page.add(standingsTable(s, w, true));
    std::vector<HtmlTable::Column> cols = columns({{"Bowler", false}, {"Team", false}});
    for (HtmlTable::Column& c : weekColumns(s)) cols.push_back(std::move(c));
    HtmlTable scores("Scores of week " + std::to_string(week.number), cols);
    for (const WeekLine& line : week.lines) {
        const SeasonBowler& b = s.bowler(line.bowler);
        std::vector<std::string> row{bowlerLink(b), teamCell(s, b)};
        addWeekCells(s, s.entry(line), row);
        scores.row(row);
    }
    page.add(boxed(scores)).add(kAbsentLegend);
    return page.done();
}

std::string chartImage(const std::string& page, double height, const std::string& alt) {
    return "<p><img class=\"chart\" src=\"charts/" + page + ".svg\" width=\"" + number(kChartWidth) +
           "\" height=\"" + number(height) + "\" alt=\"" + alt + "\"></p>\n";
}

std::string teamPage(const Season& s, const SeasonTeam& t) {
    Page page(s, t.name);
    page.add(heading(htmlText(t.name), "Team " + std::to_string(t.number) + " of " + htmlText(s.leagueName)));
    page.add(nav(s));
    page.add(chartImage(t.page, kTeamChartHeight, "The team's place and points, week by week"));
    HtmlTable history("The weeks",
                      columns({{"Week", true}, {"Date", false}, {"Place", true}, {"Won this week", true},
                               {"Points to date", true},
                               {"Lost", true}, {"Series", true}, {"Handicap series", true},
                               {"Pins with handicap", true}}));
    for (std::size_t w = 0; w < t.weeks.size(); ++w) {
        const TeamWeek& tw = t.weeks[w];
        history.row({weekLink(s, static_cast<int>(w)), htmlText(s.weeks[w].date), std::to_string(tw.place),
                     tw.pointsWeek ? number(*tw.pointsWeek) : "", number(tw.totals[total::won]), number(tw.totals[total::lost]),
                     number(tw.series), number(tw.handicapSeries), number(tw.pinsWithHandicap)});
    }
    page.add(boxed(history));
    HtmlTable bowlers("The bowlers", columns({{"Bowler", false}, {"Position", true}, {"From week", true},
                                              {"To week", true}, {"Average", true}}));
    for (int i : t.bowlers) {
        const SeasonBowler& b = s.bowler(i);
        bowlers.row({bowlerLink(b), std::to_string(b.position), weekLink(s, b.weeks.front().week),
                     weekLink(s, b.weeks.back().week), number(b.weeks.back().average)});
    }
    page.add(boxed(bowlers));
    return page.done();
}

std::string bowlerPage(const Season& s, const SeasonBowler& b) {
    Page page(s, shownName(b));
    std::string sub = b.substitute() ? std::string("Substitute")
                                     : teamLink(s, b.team) + ", position " + std::to_string(b.position);
    if (s.mixed) sub += b.woman ? ", woman" : ", man";
    page.add(heading(htmlText(shownName(b)), sub + " - " + htmlText(s.leagueName)));
    page.add(nav(s));
    page.add(chartImage(b.page, kBowlerChartHeight, "The games and the running average, week by week"));
    std::vector<HtmlTable::Column> cols = columns({{"Week", true}});
    for (HtmlTable::Column& c : weekColumns(s)) cols.push_back(std::move(c));
    HtmlTable history("The weeks", cols);
    for (const BowlerWeek& w : b.weeks) {
        std::vector<std::string> row{weekLink(s, w.week)};
        addWeekCells(s, w, row);
        history.row(row);
    }
    page.add(boxed(history)).add(kAbsentLegend);
    return page.done();
}

}  // namespace

void writeSite(const Season& s, const Leaders& leaders, const SiteSink& sink) {
    if (s.weeks.empty()) return;
    sink("index.html", indexPage(s, leaders));
    for (std::size_t w = 0; w < s.weeks.size(); ++w) sink(s.weeks[w].page + ".html", weekPage(s, w));
    for (const SeasonTeam& t : s.teams) {
        sink(t.page + ".html", teamPage(s, t));
        sink("charts/" + t.page + ".svg", reports::svgImage(kChartWidth, kTeamChartHeight, [&](cairo_t* cr) {
                 drawTeamChart(cr, kChartWidth, kTeamChartHeight, s, t);
             }));
    }
    for (const SeasonBowler& b : s.bowlers) {
        sink(b.page + ".html", bowlerPage(s, b));
        sink("charts/" + b.page + ".svg", reports::svgImage(kChartWidth, kBowlerChartHeight, [&](cairo_t* cr) {
                 drawBowlerChart(cr, kChartWidth, kBowlerChartHeight, s, b);
             }));
    }
}

}  // namespace kegl::season
