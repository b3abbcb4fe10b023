/*
 * Builds ranked lists of teams or bowlers from fixed-width text records. teamRecord and
 * bowlerRecord set the figures in columns; sortedRecords joins the records into one string, sorts
 * it on the columns given in kItems and cuts it up again; the two list functions print the result
 * backwards, highest first. The column ranges in kItems rest on the field widths in the records,
 * so both must change together.
 */
#include "reports/sorted.h"

#include <stdexcept>

#include "text/numtext.h"
#include "tui/services.h"
#include "text/text.h"

namespace kegl::reports {

namespace {

using league::League;
namespace ts = league::teamSlot;
namespace bs = league::slot;

// Item 3, for instance, takes 38 to 44, around the end of the handicap series, which fills columns
// 31 to 43 of a team record counted from 1. The key start of 0 in the Quit entry tells
// sortedRecords that there is nothing to sort.
constexpr SortItem kItems[kSortItems] = {
    {"Sort on Team Scratch Series   ", true, 25, 31},  {"Sort on Ind. Scratch Series   ", false, 24, 30},
    {"Sort on Team Handicap Series  ", true, 38, 44},  {"Sort on Ind. Handicap Series  ", false, 34, 40},
    {"Sort on Total Pins + Handicap ", true, 48, 54},  {"Sort on Ind. Average          ", false, 43, 49},
    {"Sort on Team High Team Game   ", true, 58, 64},  {"Sort on Ind. Total Pins       ", false, 54, 60},
    {"Sort on Team High Team Series ", true, 68, 74},  {"Sort on Ind. High Game        ", false, 64, 70},
    {"Quit to Main Menu             ", false, 0, 0},    {"Sort on Ind. High Series      ", false, 74, 79},
};

// Reads the character that bowlerRecord puts last. A 0 is listed with the men; a value other than
// 0, 1 or 2 appears only under All.
bool chosen(const std::string& record, BowlerChoice choice) {
    const char sex = record[kRecordLength - 1];
    switch (choice) {
        case BowlerChoice::Men: return sex == '1' || sex == '0';
        case BowlerChoice::Women: return sex == '2';
        case BowlerChoice::All: return true;
    }
    return true;
}

}  // namespace

const SortItem& sortItem(int item) {
    // Items count from 1 and the array from 0; a number outside the menu throws before the table
    // is read.
    if (item < 1 || item > kSortItems) throw std::out_of_range("no such sort item");
    return kItems[item - 1];
}

std::string numberField(float value, int width) { return text::rightAligned(text::plainNumber(value), width); }

// The widths 20 + 10 + 13 + 10 + 10 + 10 and six blanks make 79. sortedRecords cuts the joined
// string at that step, so a record of another length would shift those after it.
std::string teamRecord(const league::Team& team) {
    const league::Slots& s = team.teamStats();
    std::string r = text::padded(team.name(), 20);
    r += numberField(s[ts::weekSeries], 10);
    r += numberField(s[ts::weekSeries] + s[ts::seriesHandicap], 13);
    r += numberField(s[ts::pinsWithHandicap], 10);
    r += numberField(s[ts::highGame], 10);
    r += numberField(s[ts::highSeries], 10);
    r += std::string(6, ' ');
    return r;
}

std::string bowlerRecord(const league::Bowler& bowler) {
    const league::Slots& s = bowler.stats;
    std::string r = text::padded(bowler.name, 20);
    r += numberField(s[bs::weekSeries], 8);
    // Three handicaps also in a four-game league.
    r += numberField(s[bs::weekHandicap] * 3 + s[bs::weekSeries], 10);
    r += numberField(s[bs::average], 10);
    r += numberField(s[bs::totalPins], 10);
    r += numberField(s[bs::highGame], 10);
    r += numberField(s[bs::highSeries], 10);
    // This one character brings the record from 78 to 79; it serves the choice of bowlers and is
    // not printed.
    r += text::plainNumber(s[bs::sex]).back();
    return r;
}

std::vector<std::string> sortedRecords(const League& lg, int item) {
    const SortItem& it = sortItem(item);
    if (it.keyStart == 0) return {};
    std::string block;
    int n = 0;
    if (it.teams) {
        for (int t = 1; t <= lg.rules.teamCount; ++t, ++n) block += teamRecord(lg.team(t));
    } else {
        // Positions without a name are passed over, so n is counted here and not worked out from
        // the rules.
        for (int t = 1; t <= lg.rules.teamCount; ++t)
            for (int b = 1; b <= lg.rules.bowlersPerTeam; ++b)
                if (!text::trimmed(lg.team(t).bowler(b).name).empty()) {
                    block += bowlerRecord(lg.team(t).bowler(b));
                    ++n;
                }
    }
    // Characters are compared, not numbers. Right alignment makes the two agree for whole figures:
    // " 95" comes before "180" because a blank sorts below a digit.
    tui::sortRecords(block, kRecordLength, it.keyStart, it.keyEnd, n);
    std::vector<std::string> records;
    records.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        records.push_back(block.substr(static_cast<std::size_t>(k) * kRecordLength, kRecordLength));
    return records;
}

Lines sortedTeamList(const League& lg, int item, const NextWeekLanes& lanes) {
    const SortItem& it = sortItem(item);
    const std::vector<std::string> records = sortedRecords(lg, item);
    LayoutWriter out;
    printReportHeader(out, lg, lanes);
    out.line("                        Scratch      Handicp  Total Pins  Hi Team   Hi Team");
    out.line("Team Name                Series       Series    + Hndcp     Game    Series");
    out.line(repeated('=', 79));
    // The mark moves with the item, to show which column ranks the list.
    out.tabTo(it.keyStart + 1).text("[Sort]").endLine();
    for (auto r = records.rbegin(); r != records.rend(); ++r) out.line(*r);
    out.endLine();
    out.line(repeated('=', 79));
    return out.take();
}

Lines sortedBowlerList(const League& lg, int item, BowlerChoice choice) {
    const SortItem& it = sortItem(item);
    const std::vector<std::string> records = sortedRecords(lg, item);
    LayoutWriter out;
    out.tabTo(18).text("League Name     : ").text(lg.rules.leagueName).endLine();
    out.tabTo(18).text("Association     : ").text(lg.rules.association).tabTo(59).text("DATE :").endLine();
    out.tabTo(59).text(lg.weekDateText).endLine();
    out.endLine();
    out.line("                       Scratch    Handicp    High     Total      High     High");
    out.line("Bowlers Name            Series    Series    Average   Pins       Game    Series");
    out.line(repeated('=', 79));
    out.tabTo(it.keyStart).text("[Sort]").endLine();
    // The bowlers are chosen only now, after all have been sorted, so the ranking within a choice
    // is that of the whole list.
    for (auto r = records.rbegin(); r != records.rend(); ++r)
        if (chosen(*r, choice)) out.line(r->substr(0, kRecordLength - 1));
    out.endLine();
    out.line(repeated('=', 79));
    return out.take();
}

}  // namespace kegl::reports
