// The treasurer's report: the dues rules, every person's weeks charged,
// charged, paid and balance (those two weeks or more behind marked, those
// who left the league named so), and the league's money: collected this
// week and this season, lineage owed to the house and paid, the secretary's
// fees and the prize fund.
//
// Callable without any screen:
//     Lines text = treasurerReport(league, lanes);
#pragma once

#include <string>
#include <vector>

#include "league/league.h"
#include "reports/heading.h"
#include "reports/layout.h"

namespace kegl::reports {

// One person's line of the report.
struct TreasurerRow {
    const league::DuesAccount* account = nullptr;
    std::string teamName;  // the last team's; empty for a substitute
    int weeksBehind = 0;
};

// The people the report lists, in its order: each team's bowlers, the
// substitutes who were charged or paid, then those who left and were. The
// ledger is first set to the roster as it stands (kept in `ledger`).
std::vector<TreasurerRow> treasurerRows(const league::League& lg, league::DuesLedger& ledger);

// Without dues rules the report says so and lists nobody.
Lines treasurerReport(const league::League& lg, const NextWeekLanes& lanes);

// The same figures as a CSV file (csvfile's rules): a row for each person
// the report lists, then an empty line and the league's totals, one a row.
std::string treasurerCsv(const league::League& lg);

// The same as a self-contained HTML page of two tables.
std::string treasurerHtml(const league::League& lg);

}  // namespace kegl::reports
