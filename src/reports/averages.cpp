/*
 * Builds the averages sheet as a list of text lines. One LayoutWriter is passed from top to
 * bottom: page head, column titles, a line for each team followed by its bowlers, the substitutes,
 * then the week's highs. The helpers keep no state of their own; they read figures from the league
 * by slot number and place them at fixed columns. Each helper ends its last line, so the next one
 * can count on starting at column 1.
 */
#include "reports/averages.h"

#include <cmath>

namespace kegl::reports {

namespace {

using league::League;
namespace ts = league::teamSlot;
namespace bs = league::slot;
namespace wh = league::weeklyHigh;

// A week series of 0 or less counts as not having bowled.
bool bowledThisWeek(const league::Bowler& b) { return b.stats[bs::weekSeries] > 0; }

void bowlerLine(LayoutWriter& out, const League& lg, const league::Bowler& b) {
    const league::Slots& v = b.stats;
    // The name starts at column 3, so one of more than 17 characters runs past column 20 and tabTo
    // moves the handicap to a new line.
    out.tabTo(3).text(b.name);
    if (lg.rules.scratchLeague != "Y") out.tabTo(20).masked("####", v[bs::weekHandicap]);
    // Any setting other than 4 is treated as three games, and the G4 column then stays blank.
    const int games = lg.rules.gamesPerNight == 4 ? 4 : 3;
    for (int g = 0; g < games; ++g) {
        // A score counted for an absent bowler is no game of the bowler's.
        const float score = v[static_cast<std::size_t>(bs::gameScore1 + g)];
        // The columns are 25, 30, 35 and 40, the same as those of the G1 to G4 titles.
        out.tabTo(25 + 5 * g).masked("###", score > 0 ? score : 0);
    }
    out.tabTo(45).masked("####", v[bs::weekSeries]);
    out.tabTo(55).masked("#####", v[bs::totalPins]);
    out.tabTo(64).masked("###", v[bs::gamesBowled]);
    out.tabTo(75).masked("###", v[bs::average]).endLine();
}

// Game and series figures are each the sum of two slots, score and handicap, while the season
// total comes ready from one slot.
void teamLine(LayoutWriter& out, const League& lg, const league::Team& team) {
    const league::Slots& s = team.teamStats();
    out.text(team.name());
    const int games = lg.rules.gamesPerNight == 4 ? 4 : 3;
    // Team totals start one column before the bowlers' scores and use a mask one place wider, so
    // both masks end at column 27 for the first game.
    for (int g = 0; g < games; ++g)
        out.tabTo(24 + 5 * g).masked("####", s[static_cast<std::size_t>(ts::gameScore1 + g)] +
                                                  s[static_cast<std::size_t>(ts::gameHandicap1 + g)]);
    out.tabTo(45).masked("####", s[ts::weekSeries] + s[ts::seriesHandicap]);
    out.tabTo(55).masked("#####", s[ts::pinsWithHandicap]);
    out.tabTo(64).masked("###", s[ts::gamesBowled]);
    const float games_ = s[ts::gamesBowled];
    // The average is cut, not rounded: 2500 pins in 3 games give 833. The small addition keeps a
    // total stored just under a whole number from losing a pin, so 2501.9998 in 3 games still
    // gives 834. A team without games gets 0 instead of a division by zero.
    const double average =
        games_ != 0 ? std::trunc((static_cast<double>(s[ts::pinsWithHandicap]) + 0.0005) / games_) : 0;
    out.tabTo(74).masked("####", average).endLine();
}

void weeklyHighs(LayoutWriter& out, const League& lg) {
    out.tabTo(4).text("High weekly bowlers").tabTo(24).text("Male").tabTo(52).text("Female").endLine();
    out.endLine();
    struct Row {
        const char* label;
        int men, women;
    };
    static constexpr Row kRows[] = {
        {"High Handicap game ", wh::menHandicapGame, wh::womenHandicapGame},
        {"High Handicap Series", wh::menHandicapSeries, wh::womenHandicapSeries},
        {"Most Pins over average", wh::menGameOverAverage, wh::womenGameOverAverage},
        {"Most Pins over Series", wh::menSeriesOverAverage, wh::womenSeriesOverAverage},
    };
    // Each row pairs a men's and a women's index into the same table of weekly records.
    for (const Row& r : kRows) {
        const league::Record& m = lg.weeklyHighs[static_cast<std::size_t>(r.men)];
        const league::Record& w = lg.weeklyHighs[static_cast<std::size_t>(r.women)];
        out.text(r.label).tabTo(24).text(m.name).tabTo(45).masked("#####", m.value);
        out.tabTo(52).text(w.name).tabTo(74).masked("#####", w.value).endLine();
    }
}

}  // namespace

Lines averagesSheet(const League& lg, bool printAbsent, const NextWeekLanes& lanes) {
    LayoutWriter out;
    printReportHeader(out, lg, lanes);
    out.tabTo(1).text("BOWLER").tabTo(12).text("PRIOR HNDCP").tabTo(25).text("G1").tabTo(30).text("G2");
    out.tabTo(35).text("G3").tabTo(40).text("G4").tabTo(45).text("TOTAL").tabTo(55).text("GTOTAL");
    out.tabTo(65).text("GAMES").tabTo(72).text("AVERAGE").endLine();
    out.line(repeated('=', 79));
    // Teams, bowlers and substitutes are numbered from 1, hence the inclusive bounds.
    for (int t = 1; t <= lg.rules.teamCount; ++t) {
        const league::Team& team = lg.team(t);
        teamLine(out, lg, team);
        for (int b = 1; b <= lg.rules.bowlersPerTeam; ++b)
            if (printAbsent || bowledThisWeek(team.bowler(b))) bowlerLine(out, lg, team.bowler(b));
        out.endLine();
    }
    out.line(repeated('=', 79));
    out.tabTo(38).text("SUBS").endLine();
    for (int s = 1; s <= lg.rules.substituteCount; ++s)
        if (printAbsent || bowledThisWeek(lg.substitute(s))) bowlerLine(out, lg, lg.substitute(s));
    out.line(repeated('=', 79));
    weeklyHighs(out, lg);
    return out.take();
}

}  // namespace kegl::reports
