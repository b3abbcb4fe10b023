/*
 * Edits the dues rules and records a week's payments, both on working copies that reach the league
 * only when the form is completed, so Esc has nothing to undo. The rules form keeps its fields as
 * text and checks them together at the end. The payment screen matches a copy of the ledger to the
 * league, lists a line for each person and one for the house, and writes the amounts back in one
 * pass. Both give the form stepper their own ask and take hooks, and mark the session changed when
 * they store something.
 */
#include "setup/duesforms.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dialogs/questions.h"
#include "tui/form.h"
#include "tui/message.h"
#include "tui/prompt.h"
#include "tui/screen.h"
#include "text/text.h"
#include "tui/windows.h"
#include "weekly/dues.h"
#include "weekly/money.h"

namespace kegl::setup {

namespace k = platform::key;
using league::Cents;
using league::DuesAccount;
using league::DuesRules;
using league::League;
using weekly::amountText;

namespace {

constexpr int kRulesHelp = 116;
constexpr int kDuesHelp = 117;
// Limits the keys only; weekly::readAmount decides whether the text is an amount. The minus is
// there for refunds on the payment screen.
constexpr char kAmountChars[] = "0123456789.,- ";

// ---- The rules form -------------------------------------------------------

constexpr int kRulesRow = 6, kRulesCol = 12;
constexpr tui::Place kRulesWindow{kRulesRow, kRulesCol, 10, 56};
constexpr int kFieldCol = 42;  // in the window
constexpr int kAmountWidth = 9;
const char* const kRuleLabels[6] = {
    "Weekly fee per bowler", "  Lineage, to the house", "  Prize fund", "  Secretary's fee",
    "Absent bowler owes the week  (Y/N)", "Substitute pays his week     (Y/N)",
};

// Pads to 39 characters and adds the colon, so a label written from window column 2 ends at column
// 41, just before kFieldCol.
std::string label(const char* text) {
    std::string s = text;
    s.resize(39, '.');
    return s + ":";
}

class RulesForm {
public:
    RulesForm(tui::Toolkit& tk, League& league, league::Session& session) : tk_(tk), l_(league), s_(session) {
        // A league without rules starts from the defaults of DuesRules, which are stored only if
        // the form is completed.
        const DuesRules r = league.dues.rules.value_or(DuesRules{});
        for (int i = 0; i < 4; ++i) text_[i] = amountText(amount(r, i));
        text_[4] = r.absentOwes ? "Y" : "N";
        text_[5] = r.substitutePays ? "Y" : "N";
    }

    void run() {
        tui::openWindow(tk_, tui::boxAt(kRulesWindow, tui::formAttr(tk_)));
        tui::windowTitle(tk_, 2, "[ Dues Rules ]");
        tui::windowTitle(tk_, 5, "[ Esc Leave unchanged ]");
        for (int i = 0; i < 6; ++i) {
            tui::windowWrite(tk_, i + 1, 2, label(kRuleLabels[i]));
            // The colon closes the field: at 42 + 9 = 51 for an amount, at 42 + 1 = 43 for a Y/N
            // field.
            tui::windowWrite(tk_, i + 1, kFieldCol + width(i), ":");
        }
        for (int f = 0; f < 6; ++f) {
            // Fields take screen positions, windowWrite takes window ones. Window row n lies at
            // screen row 6 + n, but window column 42 at 12 + 42 - 1 = 53, hence the -1 on the
            // column alone.
            form_.fields.push_back({.row = kRulesRow + f + 1, .column = kRulesCol + kFieldCol - 1, .width = width(f),
                                    .kind = f < 4 ? tui::FieldKind::Number : tui::FieldKind::Text,
                                    .allowed = f < 4 ? kAmountChars : "", .helpTopic = kRulesHelp});
        }
        form_.keys = {.upFromFirst = tui::AtEdge::Stays, .pastLast = tui::AtEdge::Ends, .pgUp = tui::PageKey::GoesOn,
                      .pgDn = tui::PageKey::Ends};
        // Display only: all six fields are drawn before the first one is edited.
        for (int f = 0; f < 6; ++f) ask(f, true);
        if (edit()) {
            l_.dues.rules = rules_;
            s_.dataChanged = true;
        }
        tui::closeWindow(tk_);
    }

private:
    // The index follows kRuleLabels and text_, and edit() reads text_ by the same numbers, so a
    // new amount has to be added in all these places.
    static Cents amount(const DuesRules& r, int i) {
        return i == 0 ? r.fee : i == 1 ? r.lineage : i == 2 ? r.prizeFund : r.secretaryFee;
    }
    static int width(int f) { return f < 4 ? kAmountWidth : 1; }

    // The row is blanked first, so a short reason leaves nothing of a longer one, and an empty
    // reason just clears it.
    void tell(const std::string& why) {
        tui::windowWrite(tk_, 8, 2, std::string(52, ' '));
        if (why.empty()) return;
        tui::beep(tk_);
        tui::windowWriteCentred(tk_, 8, why);
    }

    tui::Answer ask(int f, bool display) {
        return tui::askFormField(tk_, form_.fields[static_cast<std::size_t>(f)], text_[f], display);
    }

    // Each field is taken when it reads, and shown as it was taken.
    bool take(int f, const tui::Answer& answer) {
        // Esc passes before the text is read, so a bad amount cannot stand in the way of leaving.
        if (answer.escaped()) return true;
        const std::string typed = text::trimmed(answer.text);
        if (f < 4) {
            const weekly::AmountRead a = weekly::readAmount(typed);
            if (!a.ok) {
                tell(a.reason);
                return false;
            }
            text_[f] = amountText(a.cents);
        } else if (typed == "Y" || typed == "N") {
            text_[f] = typed;
        } else {
            tell("Y or N");
            return false;
        }
        tell("");
        ask(f, true);
        return true;
    }

    // False after Esc. The form ends past its last field, or with PgDn,
    // when the parts add up; else it starts again on its first field.
    bool edit() {
        const tui::FormHooks hooks{.ask = [this](int f, bool display) { return ask(f, display); },
                                   .take = [this](int f, const tui::Answer& a) { return take(f, a); }};
        for (;;) {
            if (tui::editForm(tk_, form_, hooks, 0).end == tui::FormEnd::Escaped) return false;
            // The ok flag is not looked at here because text_ holds only what amountText wrote, in
            // the constructor or after take() had read the field; a refused entry never gets into
            // it.
            rules_ = DuesRules{.fee = weekly::readAmount(text_[0]).cents,
                               .lineage = weekly::readAmount(text_[1]).cents,
                               .prizeFund = weekly::readAmount(text_[2]).cents,
                               .secretaryFee = weekly::readAmount(text_[3]).cents,
                               .absentOwes = text_[4] == "Y",
                               .substitutePays = text_[5] == "Y"};
            const std::string fault = weekly::duesRulesFault(rules_);
            if (fault.empty()) return true;
            // The reason stays up while the form runs again, until a field is taken. The other
            // entries are kept in text_, so only the wrong part needs typing anew.
            tell(fault);
        }
    }

    tui::Toolkit& tk_;
    League& l_;
    league::Session& s_;
    tui::Form form_;
    std::array<std::string, 6> text_;
    DuesRules rules_;
};

// ---- The night's payments ----------------------------------------------------

constexpr int kScreenRow = 2, kScreenCol = 4, kScreenHeight = 22, kScreenWidth = 74;
constexpr tui::Place kScreenWindow{kScreenRow, kScreenCol, kScreenHeight, kScreenWidth};
constexpr int kFirstLine = 3;                       // window row of the first person
// 22 - 2 - 5 = 15 lines, in window rows 3 to 17; messages go to row 19, clear of them.
constexpr int kShown = kScreenHeight - 2 - 5;       // people on the screen at once
constexpr int kPaidCol = 60;                        // in the window

// Team 0 marks a substitute, whose position is then his substitute number. One game score above 0
// is enough; a week of zeros counts as absent.
bool bowledThisWeek(const League& l, const DuesAccount& a) {
    const league::Slots& s = a.team == 0 ? l.substitute(a.position).stats : l.team(a.team).bowler(a.position).stats;
    for (int g = 0; g < 4; ++g)
        if (s[league::slot::gameScore1 + g] > 0) return true;
    return false;
}

// people_ and paid_ run side by side, a line's number being the index in both, with paid_ one
// longer for the house. Typed amounts stay in paid_ and touch ledger_ only in run().
class DuesScreen {
public:
    DuesScreen(tui::Toolkit& tk, League& league, league::Session& session, bool propose)
        : tk_(tk), l_(league), s_(session), ledger_(league.dues.ledger) {
        // Must come before people_ is filled: the lines keep indexes into accounts, and a later
        // change to that list could make them point at other people.
        weekly::matchAccounts(ledger_, league);
        for (std::size_t i = 0; i < ledger_.accounts.size(); ++i) {
            const DuesAccount& a = ledger_.accounts[i];
            if (a.left) continue;
            const bool bowled = bowledThisWeek(league, a);
            // The substitutes who bowled, or owe or paid this week.
            if (a.team == 0 && !bowled && a.weekCharge == 0 && a.weekPaid == 0) continue;
            people_.push_back(i);
            // With propose, someone who bowled, was charged 1200 cents and has paid nothing gets
            // 1200, an absent one 0. A payment of 500 already recorded stays 500 either way.
            const Cents proposed = propose && a.weekPaid == 0 ? (bowled ? a.weekCharge : 0) : a.weekPaid;
            paid_.push_back(proposed);
        }
        paid_.push_back(ledger_.weekHousePaid);  // the last line: the house
    }

    bool run() {
        tui::openWindow(tk_, tui::boxAt(kScreenWindow, tui::formAttr(tk_)));
        tui::windowTitle(tk_, 2, "[ Dues - Week " + std::to_string(l_.weekNumber) + " ]");
        tui::windowTitle(tk_, 5, "[ F10 Done  Esc Leave unchanged ]");
        // Each heading over its column's right edge.
        tui::windowWrite(tk_, 1, 2, "Name");
        tui::windowWrite(tk_, 1, 23, "Team");
        tui::windowWrite(tk_, 1, 30, "Owed before");
        tui::windowWrite(tk_, 1, 47, "Tonight");
        tui::windowWrite(tk_, 1, kPaidCol + kAmountWidth - 4, "Paid");
        tui::windowWrite(tk_, 2, 2, std::string(kScreenWidth - 4, '-'));
        const bool done = edit();
        tui::closeWindow(tk_);
        if (!done) return false;
        // The amounts go into the copy, and the copy then replaces the league's ledger whole.
        // ledger_ is moved from, so an object serves for one run().
        for (std::size_t r = 0; r < people_.size(); ++r) weekly::setWeekPayment(ledger_.accounts[people_[r]], paid_[r]);
        weekly::setWeekHousePayment(ledger_, paid_.back());
        l_.dues.ledger = std::move(ledger_);
        s_.dataChanged = true;
        return true;
    }

private:
    // At least 1, since the constructor adds the house's amount even when nobody is listed; the
    // clamp in moveTo() relies on that.
    int lines() const { return static_cast<int>(paid_.size()); }
    bool house(int r) const { return r == lines() - 1; }
    int windowRow(int r) const { return kFirstLine + r - top_; }

    void drawLine(int r) {
        std::string s;
        if (house(r)) {
            // This week's payment is taken off the total because it stands in the field beside it.
            // The ledger does not change during editing, so this text stays the same while amounts
            // are typed.
            const weekly::DuesTotals t = weekly::duesTotals(ledger_);
            s = "To the house: lineage " + amountText(t.lineageOwed) + ", paid before " +
                amountText(t.lineagePaid - ledger_.weekHousePaid);
        } else {
            const DuesAccount& a = ledger_.accounts[people_[static_cast<std::size_t>(r)]];
            // What was owed without this week: charged 6000 with 1200 of it tonight, paid 4500
            // with 500 of it tonight, gives 4800 - 4000 = 800. A negative result means paid ahead.
            const Cents before = (a.charged - a.weekCharge) - (a.paid - a.weekPaid);
            // The widths keep the figures under their headings: the name fills columns 2 to 22
            // with at least one blank at its end, the team ends at 26, the debt at 40 and the
            // charge at 53.
            std::string name = a.name.substr(0, 20);
            name.resize(21, ' ');
            const std::string team = a.team == 0 ? "Sub" : std::to_string(a.team);
            s = name + text::rightAligned(team, 4) + text::rightAligned(amountText(before), 14) +
                text::rightAligned(amountText(a.weekCharge), 13);
        }
        // Filled up to column 59, right before the paid field, so that scrolling leaves nothing of
        // the line shown there earlier.
        s.resize(kPaidCol - 2, ' ');
        tui::windowWrite(tk_, windowRow(r), 2, s);
        field(r, true);
    }

    void drawPage() {
        for (int w = 0; w < kShown; ++w) {
            const int r = top_ + w;
            if (r < lines()) drawLine(r);
            else tui::windowWrite(tk_, kFirstLine + w, 2, std::string(kScreenWidth - 4, ' '));
        }
    }

    // Shows the amount in paid_ and returns what was typed without storing it; that is left to
    // take().
    tui::Answer field(int r, bool display) {
        const tui::FormField f{.row = kScreenRow + windowRow(r), .column = kScreenCol + kPaidCol - 1,
                               .width = kAmountWidth, .kind = tui::FieldKind::Number, .allowed = kAmountChars,
                               .helpTopic = kDuesHelp};
        return tui::askFormField(tk_, f, amountText(paid_[static_cast<std::size_t>(r)]), display);
    }

    void tell(const std::string& why) {
        const int row = kScreenHeight - 3;
        tui::windowWrite(tk_, row, 2, std::string(kScreenWidth - 4, ' '));
        if (why.empty()) return;
        tui::beep(tk_);
        tui::windowWriteCentred(tk_, row, why);
    }

    std::string nameOf(int r) const {
        return house(r) ? "the house" : ledger_.accounts[people_[static_cast<std::size_t>(r)]].name;
    }

    // The typed amount taken, or false with the reason shown; a refund is
    // asked about first.
    bool take(int r, const std::string& typed) {
        // The second argument admits a negative amount as a refund; the rules form reads its
        // amounts without it.
        const weekly::AmountRead a = weekly::readAmount(typed, true);
        if (!a.ok) {
            tell(a.reason);
            return false;
        }
        // Asked only when the amount differs from the one held, so stepping over a refund already
        // entered raises no question. Any answer but 1 refuses the entry and leaves paid_ as it
        // was.
        if (a.refund() && a.cents != paid_[static_cast<std::size_t>(r)] &&
            dialogs::askYesNo(tk_, 15, 10, "Refund " + amountText(-a.cents) + " to " + nameOf(r) + "?", 0) != 1)
            return false;
        paid_[static_cast<std::size_t>(r)] = a.cents;
        tell("");
        return true;
    }

    void moveTo(int r) {
        r = std::clamp(r, 0, lines() - 1);
        const int oldTop = top_;
        if (r < top_) top_ = r;
        if (r >= top_ + kShown) top_ = r - kShown + 1;
        at_ = r;
        if (top_ != oldTop) drawPage();
    }

    // A line a person, the house's last: Up stays on the first line, a
    // page key moves a screen of lines, F10 or going on from the last line
    // ends it; false after Esc.
    bool edit() {
        // Only the number of fields matters here. Their places depend on top_, so the ask hook
        // builds the real field each time.
        tui::Form form{.fields = std::vector<tui::FormField>(static_cast<std::size_t>(lines())),
                       .keys = {.upFromFirst = tui::AtEdge::Stays, .pastLast = tui::AtEdge::Ends,
                                .pgUp = tui::PageKey::StepsRecord, .pgDn = tui::PageKey::StepsRecord,
                                .doneKey = k::F10}};
        const tui::FormHooks hooks{
            .ask = [this](int r, bool display) { return field(r, display); },
            .take =
                [this](int r, const tui::Answer& a) {
                    if (a.escaped()) return true;
                    if (!take(r, a.text)) return false;
                    field(r, true);
                    return true;
                },
            .left =
                [this](int, const tui::FormStep& step) {
                    // step.at is the line to be edited next; it has to be on the page before
                    // field() works out its row from top_.
                    if (step.event == tui::FormEvent::Edit) moveTo(step.at);
                },
        };
        drawPage();
        for (;;) {
            const tui::FormLeft left = tui::editForm(tk_, form, hooks, at_);
            if (!left.record) return left.end != tui::FormEnd::Escaped;
            moveTo(at_ + (left.end == tui::FormEnd::PgUp ? -kShown : kShown));
        }
    }

    tui::Toolkit& tk_;
    League& l_;
    league::Session& s_;
    league::DuesLedger ledger_;
    std::vector<std::size_t> people_;  // account of each line
    std::vector<Cents> paid_;          // each line's payment, the house's last
    int top_ = 0, at_ = 0;
};

}  // namespace

void duesRulesForm(tui::Toolkit& tk, League& league, league::Session& session) {
    RulesForm(tk, league, session).run();
}

bool duesScreen(tui::Toolkit& tk, League& league, league::Session& session, bool proposeTonight) {
    // Tested before the screen object exists, so without rules no ledger is copied and the caller
    // gets false, as after Esc.
    if (!league.dues.rules) {
        tui::messageBox(tk, "Set the Dues Rules first (Edit menu)");
        return false;
    }
    return DuesScreen(tk, league, session, proposeTonight).run();
}

league::Next duesRulesCommand(tui::Toolkit& tk, League& league, league::Session& session) {
    duesRulesForm(tk, league, session);
    return league::Next::ReturnToLoop;
}

league::Next duesCommand(tui::Toolkit& tk, League& league, league::Session& session) {
    // From the menu the fields start with the recorded payments, so opening the screen and
    // pressing F10 proposes nothing new.
    duesScreen(tk, league, session, false);
    return league::Next::ReturnToLoop;
}

}  // namespace kegl::setup
