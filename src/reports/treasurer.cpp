/*
 * Renders the league's dues as fixed-width text, as CSV and as an HTML page. Each of the three
 * copies the league's ledger, has treasurerRows match the copy to the roster and pick the people,
 * then prints those rows followed by the totals, so the league itself stays unchanged. The rows
 * point into the copied ledger, which therefore has to outlive them. Without dues rules nobody is
 * listed: the text and the page end after a short notice, while the CSV still gives its totals.
 */
#include "reports/treasurer.h"

#include "platform/cp437.h"
#include "reports/csvfile.h"
#include "reports/htmlpage.h"
#include "text/text.h"
#include "weekly/dues.h"
#include "weekly/money.h"

namespace kegl::reports {

using league::Cents;
using league::DuesAccount;
using weekly::amountText;

namespace {

constexpr const char* kTitle = "Treasurer's Report";
constexpr const char* kLeft = "left the league";
constexpr int kBehind = 2;  // weeks owed that mark a bowler

struct Total {
    const char* label;
    Cents value;
};

// The labels are string literals, so Total can hold bare pointers to them. The three outputs print
// this one list, which keeps their wording and order alike.
std::vector<Total> totalLines(const weekly::DuesTotals& t) {
    return {
        {"Collected this week", t.collectedWeek},
        {"Collected this season", t.collectedSeason},
        {"Lineage owed to the house", t.lineageOwed},
        {"Lineage paid to the house", t.lineagePaid},
        {"Lineage still to pay the house", t.lineageDue},
        {"Secretary's fees", t.secretaryFees},
        {"Owed by bowlers", t.owedByBowlers},
        {"Credits carried forward", t.creditsHeld},
        {"Prize fund balance", t.prizeFund},
        {"Cash in hand", t.cashInHand},
    };
}

// The balance plays no part: someone charged 20.00 who has paid 20.00 owes nothing, yet still
// counts as active and is listed.
bool active(const DuesAccount& a) { return a.charged != 0 || a.paid != 0 || a.weekPaid != 0; }

std::string yesNo(bool v) { return v ? "Yes" : "No"; }

std::string rulesLine(const league::DuesRules& r) {
    std::string s = "Weekly fee " + amountText(r.fee) + ": lineage " + amountText(r.lineage) + ", prize fund " +
                    amountText(r.prizeFund);
    // With no secretary's fee the part is dropped altogether instead of showing a zero amount.
    if (r.secretaryFee != 0) s += ", secretary " + amountText(r.secretaryFee);
    return s;
}

std::string absentLine(const league::DuesRules& r) { return "Absent bowlers owe the week: " + yesNo(r.absentOwes); }

std::string substituteLine(const league::DuesRules& r) {
    return std::string("Substitutes pay: ") + (r.substitutePays ? "Yes" : "No, the absent bowler they bowl for pays");
}

// A money column: right-aligned, 11 characters.
std::string money(Cents c) { return text::rightAligned(amountText(c), 11); }

}  // namespace

std::vector<TreasurerRow> treasurerRows(const league::League& lg, league::DuesLedger& ledger) {
    // Matching comes first because it may change the accounts, and the loop below stores their
    // addresses. Adding to or reordering ledger.accounts while the rows are in use would leave
    // them pointing at the wrong person or at freed memory.
    weekly::matchAccounts(ledger, lg);
    std::vector<TreasurerRow> rows;
    // Default rules let weeksBehind be worked out for a league that has none; the callers in this
    // file ask for rows only when rules are set.
    const league::DuesRules rules = lg.dues.rules.value_or(league::DuesRules{});
    for (const DuesAccount& a : ledger.accounts) {
        // Rostered bowlers always; substitutes and those who left when the
        // season holds money of theirs.
        if (a.team == 0 || a.left) {
            if (!active(a)) continue;
        }
        TreasurerRow& row = rows.emplace_back();
        row.account = &a;
        // Team 0 marks a substitute, whose teamName stays empty. Someone who left but whose
        // account still has a team number gets that team's name.
        if (a.team > 0) row.teamName = lg.team(a.team).name();
        row.weeksBehind = weekly::weeksBehind(a, rules);
    }
    return rows;
}

Lines treasurerReport(const league::League& lg, const NextWeekLanes& lanes) {
    LayoutWriter out;
    printReportHeader(out, lg, lanes);
    out.tabTo(31).line(kTitle);
    out.endLine();
    if (!lg.dues.rules) {
        out.line("This league keeps no dues: set its Dues Rules first.");
        return out.take();
    }
    const league::DuesRules& r = *lg.dues.rules;
    out.line(rulesLine(r));
    out.line(absentLine(r));
    out.line(substituteLine(r));
    out.endLine();
    out.text("Name").tabTo(20).text("Weeks").tabTo(29).text("Charged").tabTo(43).text("Paid").tabTo(51).line("Balance");
    out.line(repeated('=', 79));

    league::DuesLedger ledger = lg.dues.ledger;
    const std::vector<TreasurerRow> rows = treasurerRows(lg, ledger);
    // Starting at -1 and not 0 makes even the substitutes, team 0, count as a change of team and
    // get their heading when they come first. Headings follow changes of team, so they rely on a
    // team's accounts standing together.
    int team = -1;
    bool leftBegun = false;
    for (const TreasurerRow& row : rows) {
        const DuesAccount& a = *row.account;
        // Those who left get one blank line before the first of them and no team headings, which
        // works because they come last in the rows.
        if (a.left && !leftBegun) {
            leftBegun = true;
            out.endLine();
        } else if (!a.left && a.team != team) {
            team = a.team;
            if (team == 0) out.line("Substitutes");
            else out.text("Team ").text(std::to_string(team)).text("  ").line(row.teamName);
        }
        // Below zero is a credit: it is printed without its sign and followed by CR. That test
        // comes before the one for weeks behind, so a line never carries both CR and the star.
        const Cents b = weekly::balance(a);
        // The name is cut to 20 characters to stay clear of column 22. The weeks fill columns 22
        // to 24 and the three 11-wide amounts end at 35, 46 and 57, under the last letters of
        // Charged, Paid and Balance; a change to one width moves everything after it.
        out.text(a.name.substr(0, 20)).tabTo(22).text(text::rightAligned(std::to_string(a.weeksCharged), 3));
        out.text(money(a.charged)).text(money(a.paid)).text(money(b < 0 ? -b : b));
        if (b < 0) out.text(" CR");
        else if (row.weeksBehind >= kBehind) out.text("  *");
        // Having left outranks being behind in the note: someone who left owing three weeks keeps
        // the star but reads as having left.
        if (a.left) out.tabTo(62).text(kLeft);
        else if (row.weeksBehind >= kBehind) out.tabTo(62).text(std::to_string(row.weeksBehind) + " weeks behind");
        out.endLine();
    }
    out.line(repeated('=', 79));
    out.line("* two weeks or more behind   CR a credit carried forward");
    out.endLine();
    out.line("League");
    // Taken after treasurerRows has matched this ledger, so the totals rest on the same accounts
    // as the lines above. Starting at column 47, the amounts end at 57, below the balances.
    for (const Total& t : totalLines(weekly::duesTotals(ledger)))
        out.tabTo(3).text(t.label).tabTo(47).line(money(t.value));
    return out.take();
}

std::string treasurerCsv(const league::League& lg) {
    const auto cell = [](const std::string& cp437) { return csvText(platform::cp437ToUtf8(cp437)); };
    std::string out(kCsvStart);
    out += csvLine({"name", "team", "team name", "position", "status", "weeks charged", "charged", "paid", "balance",
                    "weeks behind", "charged this week", "paid this week"});
    league::DuesLedger ledger = lg.dues.ledger;
    // Without rules the copy isn't matched to the roster either, and the totals below come from
    // the ledger as stored.
    if (lg.dues.rules) {
        for (const TreasurerRow& row : treasurerRows(lg, ledger)) {
            const DuesAccount& a = *row.account;
            const bool sub = a.team == 0;
            // The balance keeps its sign here, a credit being negative, and the weeks behind are
            // given for everyone listed, even below kBehind.
            out += csvLine({cell(a.name), sub ? "" : std::to_string(a.team), cell(row.teamName),
                            std::to_string(a.position), a.left ? kLeft : sub ? "substitute" : "bowler",
                            std::to_string(a.weeksCharged), amountText(a.charged), amountText(a.paid),
                            amountText(weekly::balance(a)), std::to_string(row.weeksBehind),
                            amountText(a.weekCharge), amountText(a.weekPaid)});
        }
    }
    out += "\r\n";
    out += csvLine({"league", "amount"});
    for (const Total& t : totalLines(weekly::duesTotals(ledger))) out += csvLine({t.label, amountText(t.value)});
    return out;
}

std::string treasurerHtml(const league::League& lg) {
    const std::string title = platform::cp437ToUtf8(lg.rules.leagueName) + " - " + kTitle + ", week " +
                              std::to_string(lg.weekNumber);
    std::string out = htmlPageStart(
        title,
        "body { font-family: \"DejaVu Sans\", Verdana, sans-serif; margin: 1.5em; color: #111; background: #fff; }\n"
        "table { border-collapse: collapse; margin: 0.3em 0 1.6em; }\n"
        "caption { text-align: left; font-weight: bold; padding: 0.3em 0; }\n"
        "th, td { padding: 0.15em 0.6em; border-bottom: 1px solid #ddd; text-align: left; }\n"
        "th { background: #e8eef6; white-space: nowrap; }\n"
        ".n { text-align: right; font-variant-numeric: tabular-nums; }\n"
        "tr.behind td { background: #fde8e8; }\n"
        "tr.left td { color: #666; font-style: italic; }\n");
    out += "<h1>" + escapedHtml(title) + "</h1>\n";
    if (!lg.dues.rules) return out + "<p>This league keeps no dues.</p>\n" + htmlPageEnd();
    out += "<p>" + htmlText(rulesLine(*lg.dues.rules)) + "<br>" + htmlText(absentLine(*lg.dues.rules)) + "<br>" +
           htmlText(substituteLine(*lg.dues.rules)) + "</p>\n";
    HtmlTable people("Bowlers and substitutes", {{"Name"}, {"Team"}, {"Weeks", true}, {"Charged", true},
                                                 {"Paid", true}, {"Balance", true}, {""}});
    league::DuesLedger ledger = lg.dues.ledger;
    for (const TreasurerRow& row : treasurerRows(lg, ledger)) {
        const DuesAccount& a = *row.account;
        const Cents b = weekly::balance(a);
        std::string note;
        if (a.left) note = kLeft;
        else if (row.weeksBehind >= kBehind) note = std::to_string(row.weeksBehind) + " weeks behind";
        // Having left is tested first, so even a substitute who left has an empty cell; the CSV,
        // by contrast, keeps the team number of those who left.
        const std::string team = a.left ? "" : a.team == 0 ? "substitute" : std::to_string(a.team) + " " + row.teamName;
        // The last argument picks the row's style from the sheet above. A person who left and is
        // also behind gets the grey italics, not the red background.
        people.row({htmlText(a.name), htmlText(team), std::to_string(a.weeksCharged), amountText(a.charged),
                    amountText(a.paid), amountText(b < 0 ? -b : b) + (b < 0 ? " CR" : ""), escapedHtml(note)},
                   a.left ? "left" : row.weeksBehind >= kBehind ? "behind" : "");
    }
    out += people.html();
    HtmlTable league("League", {{""}, {"Amount", true}});
    for (const Total& t : totalLines(weekly::duesTotals(ledger))) league.row({escapedHtml(t.label), amountText(t.value)});
    out += league.html();
    return out + htmlPageEnd();
}

}  // namespace kegl::reports
