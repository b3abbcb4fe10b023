/*
 * Writes the league's dues as text lines, reads them back with each number checked, and merges a
 * made-up week into the season in memory. duesLines and readDuesSection must agree on the order
 * and number of items in a line. Reading goes through Section, which moves the caller's index on
 * as it takes lines; a failed check throws, so a partly filled Dues never reaches the caller.
 * madeUpWeekDues works on a copy of memory's dues and changes neither argument.
 */
#include "league/duesfile.h"

#include <charconv>
#include <map>
#include <utility>

#include "league/league.h"
#include "platform/doserror.h"

namespace kegl::league {

namespace err = platform::err;

namespace {

// Leads the section's first line of numbers; readDuesSection refuses any other value there.
constexpr int kDuesLayout = 1;
// Far beyond any season's money, and far from overflowing a sum of all
// the accounts.
constexpr Cents kMaxTotal = 1'000'000'000'000;
constexpr Cents kMaxPart = 999'999;
constexpr std::size_t kMaxAccounts = 10'000;
constexpr std::size_t kMaxName = 255;

void item(std::string& line, Cents v) {
    line += v < 0 ? '-' : ' ';
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest 64-bit
    // value, where -v would overflow. 250 is written as a blank, 250 and a blank; -250 has the
    // minus in place of the first blank.
    const std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    line += std::to_string(m);
    line += ' ';
}

std::string numbers(std::initializer_list<Cents> items) {
    std::string line;
    for (const Cents v : items) item(line, v);
    return line;
}

[[noreturn]] void damaged() {
    throw platform::DosError(err::SubscriptOutOfRange, "the league file's dues are damaged");
}

// Holds references to the caller's lines and index, so both must outlive it.
class Section {
public:
    Section(const std::vector<std::string_view>& lines, std::size_t& next) : lines_(lines), next_(next) {}

    std::string_view line() {
        if (next_ >= lines_.size()) damaged();
        return lines_[next_++];
    }
    // Exactly `count` whole numbers, each within [low, high].
    std::vector<Cents> numbers(std::size_t count, Cents low, Cents high) {
        const std::string_view l = line();
        std::vector<Cents> out;
        std::size_t at = 0;
        for (;;) {
            at = l.find_first_not_of(' ', at);
            if (at == std::string_view::npos) break;
            // The last item may run to the line's end: find then gives npos, which min brings back
            // to the size.
            const std::size_t end = std::min(l.find(' ', at), l.size());
            Cents v = 0;
            const char* first = l.data() + at;
            const char* last = l.data() + end;
            const auto [ptr, ec] = std::from_chars(first, last, v);
            // A ptr short of last means the item has something after its digits, as in 12.5. The
            // size test refuses an item too many before it is stored.
            if (ec != std::errc() || ptr != last || v < low || v > high || out.size() == count) damaged();
            out.push_back(v);
            at = end;
        }
        if (out.size() != count) damaged();
        return out;
    }

private:
    const std::vector<std::string_view>& lines_;
    std::size_t& next_;
};

bool flag(Cents v) { return v != 0; }

}  // namespace

void duesLines(std::vector<std::string>& out, const Dues& dues) {
    if (!dues.rules) return;
    const DuesRules& r = *dues.rules;
    const DuesLedger& l = dues.ledger;
    out.emplace_back(kDuesMarker);
    out.push_back(numbers({kDuesLayout, r.fee, r.lineage, r.prizeFund, r.secretaryFee, r.absentOwes ? 1 : 0,
                           r.substitutePays ? 1 : 0}));
    out.push_back(numbers({l.lineageCharged, l.prizeCharged, l.secretaryCharged, l.housePaid, l.weekHousePaid,
                           static_cast<Cents>(l.accounts.size())}));
    for (const DuesAccount& a : l.accounts) {
        out.push_back(fileText(a.name));
        out.push_back(numbers({a.team, a.position, a.left ? 1 : 0, a.weeksCharged, a.charged, a.paid, a.weekCharge,
                               a.weekPaid}));
    }
}

Dues readDuesSection(const std::vector<std::string_view>& lines, std::size_t& next) {
    Section in(lines, next);
    Dues dues;
    DuesRules& r = dues.rules.emplace();
    const auto head = in.numbers(7, 0, kMaxPart);
    if (head[0] != kDuesLayout) damaged();
    r.fee = head[1];
    r.lineage = head[2];
    r.prizeFund = head[3];
    r.secretaryFee = head[4];
    // With a fee of 1500, parts of 1000, 400 and 100 pass, while 1000, 400 and 50 are refused. No
    // part exceeds kMaxPart, so the sum cannot overflow.
    if (head[5] > 1 || head[6] > 1 || r.lineage + r.prizeFund + r.secretaryFee != r.fee) damaged();
    r.absentOwes = flag(head[5]);
    r.substitutePays = flag(head[6]);

    DuesLedger& l = dues.ledger;
    const auto totals = in.numbers(6, -kMaxTotal, kMaxTotal);
    l.lineageCharged = totals[0];
    l.prizeCharged = totals[1];
    l.secretaryCharged = totals[2];
    l.housePaid = totals[3];
    l.weekHousePaid = totals[4];
    // Checked before the loop, so a damaged count cannot ask for more than kMaxAccounts accounts.
    if (totals[5] < 0 || totals[5] > static_cast<Cents>(kMaxAccounts)) damaged();
    for (Cents i = 0; i < totals[5]; ++i) {
        DuesAccount& a = l.accounts.emplace_back();
        a.name = std::string(in.line().substr(0, kMaxName));
        const auto v = in.numbers(8, -kMaxTotal, kMaxTotal);
        // Team 0 means a substitute, so the position may go up to 100 there but only to 10 for a
        // rostered bowler. The ranges also make the casts to int below lossless.
        if (v[0] < 0 || v[0] > kMaxTeams || v[1] < 1 || v[1] > (v[0] == 0 ? kMaxSubstitutes : kMaxBowlers) ||
            v[2] < 0 || v[2] > 1 || v[3] < 0 || v[3] > 9999)
            damaged();
        a.team = static_cast<int>(v[0]);
        a.position = static_cast<int>(v[1]);
        a.left = flag(v[2]);
        a.weeksCharged = static_cast<int>(v[3]);
        a.charged = v[4];
        a.paid = v[5];
        a.weekCharge = v[6];
        a.weekPaid = v[7];
    }
    return dues;
}

Dues madeUpWeekDues(const Dues& memory, const Dues& file) {
    Dues d = memory;
    if (file.rules) d.rules = file.rules;
    DuesLedger& l = d.ledger;
    l.weekHousePaid = file.ledger.weekHousePaid;
    // emplace keeps the first account at a place; another with the same team and position can
    // still be found by name.
    std::map<std::pair<int, int>, std::size_t> atPlace;
    std::multimap<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < l.accounts.size(); ++i) {
        DuesAccount& a = l.accounts[i];
        a.weekCharge = a.weekPaid = 0;
        atPlace.emplace(std::make_pair(a.team, a.position), i);
        byName.emplace(a.name, i);
    }
    // An account in memory takes at most one entry of the file, so two people of the same name
    // keep separate weeks.
    std::vector<bool> taken(l.accounts.size(), false);
    const auto week = [](DuesAccount& to, const DuesAccount& from) {
        to.weekCharge = from.weekCharge;
        to.weekPaid = from.weekPaid;
    };
    std::vector<const DuesAccount*> unmatched;
    for (const DuesAccount& f : file.ledger.accounts) {
        const auto it = atPlace.find({f.team, f.position});
        if (it != atPlace.end() && !taken[it->second] && l.accounts[it->second].name == f.name) {
            taken[it->second] = true;
            week(l.accounts[it->second], f);
        } else {
            unmatched.push_back(&f);
        }
    }
    // A second pass, after all matches by place and name, so that a bowler who changed teams
    // cannot take the account of a namesake who stayed where he was.
    for (const DuesAccount* f : unmatched) {
        // The current size stands for no account found; it is taken afresh each time because the
        // list may grow below.
        std::size_t found = l.accounts.size();
        for (auto [at, end] = byName.equal_range(f->name); at != end; ++at)
            if (!taken[at->second]) {
                found = at->second;
                break;
            }
        if (found < l.accounts.size()) {
            taken[found] = true;
            week(l.accounts[found], *f);
        } else {
            // Not in the league before this week: nothing to date but the week.
            DuesAccount& a = l.accounts.emplace_back(*f);
            a.weeksCharged = 0;
            a.charged = a.paid = 0;
        }
    }
    return d;
}

}  // namespace kegl::league
