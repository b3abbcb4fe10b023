/*
 * Corrects a stored bowler, substitute or team in place through one form class, whose Kind picks
 * the labels, slots, limits and record. The public functions find the record through the session,
 * check that its number is in range and run the form. Accepted fields go straight into the league,
 * not into a copy. For bowlers and substitutes the handicap rule runs before and after a number is
 * typed, so other figures on the form may change with it. Page keys change the session's current
 * number, and the form opens again on that record.
 */
#include "setup/editors.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "dialogs/pickers.h"
#include "tui/form.h"
#include "tui/message.h"
#include "text/numtext.h"
#include "tui/prompt.h"
#include "tui/windows.h"
#include "weekly/handicap.h"

namespace kegl::setup {

namespace {

// Where its windows stand.
// a record's form: a line a field, the team's a column wider
constexpr tui::Place kRecordWindow{7, 25, 0, 34};
// "No Sub to edit"
constexpr tui::Place kNoSubMessage{10, 30, 3, 20};

}  // namespace

namespace {

namespace slot = league::slot;
namespace teamSlot = league::teamSlot;
using league::League;

enum class Kind { Bowler, Substitute, Team };

// A plain number without the sign position, as a field shows it.
std::string digitsOf(float v) {
    std::string t = text::plainNumber(v);
    // Only a blank is removed; the minus of a negative number stays.
    if (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return t;
}

constexpr int kNameField = 1;
constexpr int kNameRow = 8;
constexpr int kNameColumn = 37;  // the name is typed from column 38

struct Field {
    const char* label;
    int slot;  // unused for the name
    int width;
};

// The empty first entry lets the index be the field number, which starts at 1. fieldCount() must
// stay one less than the size of the table, here and for the teams.
const std::array<Field, 9> kBowlerFields = {{
    {},
    {"Bowler", 0, 20},
    {"Games Bowled", slot::gamesBowled, 3},
    {"Total Pins", slot::totalPins, 6},
    {"Average", slot::average, 6},
    {"Sex 1=Male 2=Female", slot::sex, 1},
    {"1=Calculate 2=Keep Ave.", slot::averageMode, 1},
    {"High Game", slot::highGame, 3},
    {"High Series", slot::highSeries, 6},
}};

const std::array<Field, 8> kTeamFields = {{
    {},
    {"Name", 0, 20},
    {"Total Pins + Hdcp", teamSlot::pinsWithHandicap, 6},
    {"Total Scratch Pins", teamSlot::pinsScratch, 6},
    {"Games/Points Won", teamSlot::pointsWon, 5},
    {"Games Bowled", teamSlot::gamesBowled, 4},
    {"High Team Game", teamSlot::highGame, 4},
    {"High Team Series", teamSlot::highSeries, 4},
}};

// Keeps no copy of the record: record() looks it up from the session's numbers on each call, so
// changing current() is all it takes to move to another one.
class RecordForm {
public:
    RecordForm(tui::Toolkit& tk, League& league, league::Session& session, Kind kind)
        : tk_(tk), l_(league), s_(session), kind_(kind) {}

    tui::FormEnd run() {
        // Set on opening rather than on a change, because fields are written as they are left and
        // Esc does not take earlier ones back.
        s_.dataChanged = true;
        dialogs::showValidKeys(tk_);
        // Built once, outside the loop: the fields depend on the kind and the rules, not on the
        // record, and a second call would append them all again.
        buildForm();
        for (;;) {
            openRecordWindow();
            const tui::FormLeft left = tui::editForm(tk_, form_, hooks());
            if (!left.record) {
                closeForm();
                return left.end;
            }
            step(left.end);
            tui::closeWindow(tk_);  // the neighbouring record, or the same one again
        }
    }

private:
    bool isTeam() const { return kind_ == Kind::Team; }
    int fieldCount() const { return isTeam() ? 7 : 8; }
    int windowRow() const { return kRecordWindow.row; }
    int valueColumn() const { return isTeam() ? 28 : 26; }
    // The screen column after the value. A bowler's average, 6 wide, starts at 55 - 6 = 49 and
    // ends at 54, where the five characters written from window column 26 end too.
    int fieldEnd() const { return isTeam() ? 57 : 55; }
    int helpTopic() const { return kind_ == Kind::Bowler ? 35 : kind_ == Kind::Substitute ? 34 : 32; }
    bool midSeason() const { return s_.midSeasonStart; }
    bool skipsName() const { return midSeason() && kind_ != Kind::Substitute; }
    int firstField() const { return skipsName() ? 2 : kNameField; }

    int slotOf(int f) const { return isTeam() ? kTeamFields[f].slot : kBowlerFields[f].slot; }
    int widthOf(int f) const { return isTeam() ? kTeamFields[f].width : kBowlerFields[f].width; }
    std::string labelOf(int f) const {
        if (kind_ == Kind::Substitute && f == kNameField) return "Sub's Name";
        return isTeam() ? kTeamFields[f].label : kBowlerFields[f].label;
    }

    // A reference into the session, so step() moves the selection that the rest of the program
    // sees.
    int& current() {
        return kind_ == Kind::Bowler       ? s_.currentPosition
               : kind_ == Kind::Substitute ? s_.currentSubstitute
                                           : s_.currentTeam;
    }
    // The count in the rules is held between 1 and the league's maximum: a count of 0 still gives
    // record 1, and PgDn cannot go past the maximum.
    int last() const {
        const league::LeagueRules& r = l_.rules;
        switch (kind_) {
            case Kind::Bowler:
                return std::clamp<int>(r.bowlersPerTeam, 1, league::kMaxBowlers);
            case Kind::Substitute:
                return std::clamp<int>(r.substituteCount, 1, league::kMaxSubstitutes);
            case Kind::Team:
                break;
        }
        return std::clamp<int>(r.teamCount, 1, league::kMaxTeams);
    }
    league::Bowler& record() {
        switch (kind_) {
            case Kind::Bowler:
                return l_.team(s_.currentTeam).bowler(s_.currentPosition);
            case Kind::Substitute:
                return l_.substitute(s_.currentSubstitute);
            case Kind::Team:
                break;
        }
        // A team's own name and season figures are kept in position 0, a record of the same type
        // as a bowler's but read through the teamSlot numbers.
        return l_.team(s_.currentTeam).positions[0];
    }

    // The fields counted from 1 here, from 0 on the stepper: the name, then
    // the figures. Up from the first wraps to the last, and on from the
    // last ends the form; a page key steps to the neighbouring record.
    void buildForm() {
        form_.keys = {.upFromFirst = tui::AtEdge::Wraps, .pastLast = tui::AtEdge::Ends,
                      .pgUp = tui::PageKey::StepsRecord, .pgDn = tui::PageKey::StepsRecord};
        for (int f = 1; f <= fieldCount(); ++f) {
            const bool name = f == kNameField;
            // The team test comes first because team slots have their own numbering, and one of
            // them could equal sex or averageMode.
            const bool oneCharCode = !isTeam() && (slotOf(f) == slot::sex || slotOf(f) == slot::averageMode);
            std::string allowed = isTeam() ? "1234567890." : ".0123456789";
            // Only a mixed league limits the two codes to 1 and 2; otherwise they take the same
            // characters as the other figures.
            if (oneCharCode && l_.rules.mixedLeague == "Y") allowed = "12";
            // A name that is not asked is marked absent instead of being left out, so index i
            // still means field i + 1 in the hooks.
            form_.fields.push_back({.row = windowRow() + f, .column = name ? kNameColumn : fieldEnd() - widthOf(f),
                                    .width = widthOf(f), .kind = name ? tui::FieldKind::Text : tui::FieldKind::Number,
                                    .allowed = name ? std::string() : allowed, .helpTopic = helpTopic(),
                                    .absent = name && skipsName()});
        }
    }

    tui::FormHooks hooks() {
        return {
            .ask = [this](int i, bool) { return i + 1 == kNameField ? askName() : askNumber(i + 1); },
            .take = [this](int i, const tui::Answer& a) {
                return i + 1 == kNameField ? takeName(a) : takeNumber(i + 1, a);
            },
        };
    }

    void openRecordWindow() {
        tui::openWindow(tk_, tui::boxAt(kRecordWindow.withHeight(fieldCount() + 2).withWidth(isTeam() ? 35 : 34),
                                        tui::formAttr(tk_)));
        if (kind_ == Kind::Substitute && midSeason())
            tui::windowTitle(tk_, 2, "[ Sub Number " + text::plainNumber(s_.currentSubstitute) + " ]");
        const league::Bowler& r = record();
        for (int f = 1; f <= fieldCount(); ++f) {
            tui::windowWrite(tk_, f, 2, labelOf(f));
            if (f == kNameField) {
                // Window column 13 is screen column 25 + 13 - 1 = 37, kNameColumn, so the edit
                // field opens right over this text.
                tui::windowWrite(tk_, f, 13, r.name);
            } else {
                const float value = r.stats[static_cast<std::size_t>(slotOf(f))];
                // Blanks in front and the last five characters kept align the value to the right:
                // 12 becomes three blanks and 12.
                const std::string text = "     " + text::plainNumber(value);
                tui::windowWrite(tk_, f, valueColumn(), text.substr(text.size() - 5));
                shown_[static_cast<std::size_t>(f)] = value;
            }
        }
    }

    // The handicap rule may change other figures than the one typed (the
    // average, the average mode): every field shows what is stored.
    void showChangedFields() {
        for (int f = kNameField + 1; f <= fieldCount(); ++f) {
            const float value = record().stats[static_cast<std::size_t>(slotOf(f))];
            // shown_ holds plain copies of stored values, so an exact comparison of floats is
            // enough to find the fields to redraw.
            if (value == shown_[static_cast<std::size_t>(f)]) continue;
            tui::askFormField(tk_, form_.fields[static_cast<std::size_t>(f - 1)], digitsOf(value), true);
            shown_[static_cast<std::size_t>(f)] = value;
        }
    }

    void closeForm() {
        // The record's window goes first, then the one with the valid keys, which run() puts up
        // once and which stays while records are stepped through.
        tui::closeWindow(tk_);
        tui::closeWindow(tk_);
    }

    // At either end the number stays and a beep sounds; run() then opens the same record again.
    void step(tui::FormEnd page) {
        int& c = current();
        if (page == tui::FormEnd::PgUp && c > 1)
            --c;
        else if (page == tui::FormEnd::PgDn && c < last())
            ++c;
        else
            tui::beep(tk_);
    }

    tui::Answer askName() { return tui::askFormField(tk_, form_.fields[0], record().name, false); }

    // Esc keeps the stored name. Any other way out stores the text as it is, an empty one
    // included.
    bool takeName(const tui::Answer& answer) {
        if (!answer.escaped()) record().name = answer.text;
        return true;
    }

    // Field f edited: what the handicap rule changed shown first.
    tui::Answer askNumber(int f) {
        const bool oneCharCode = !isTeam() && (slotOf(f) == slot::sex || slotOf(f) == slot::averageMode);
        // The rule runs before the value is read, so the field opens with the figure the rule left
        // and not an outdated one.
        updateHandicap();
        showChangedFields();
        const float value = record().stats[static_cast<std::size_t>(slotOf(f))];
        std::string text = text::plainNumber(value);
        // A code of 0 is offered as 1, and leaving the field unchanged stores that 1.
        if (oneCharCode && value == 0) text = "1";
        return tui::askFormField(tk_, form_.fields[static_cast<std::size_t>(f - 1)], text, false);
    }

    // False when the value was refused (an average above the maximum score,
    // typed for any bowler: the figure stored is then the last one that
    // passed, whatever key left the field).
    bool takeNumber(int f, const tui::Answer& answer) {
        float& value = record().stats[static_cast<std::size_t>(slotOf(f))];
        const auto typed = static_cast<float>(text::numberValue(answer.text));
        // Set to the typed number even if it is refused, because that is what the screen shows.
        // With a maximum of 300 and 180 stored, typing 310 makes shown_ 310; showChangedFields()
        // sees the difference and puts 180 back.
        shown_[static_cast<std::size_t>(f)] = typed;
        const bool refused = !isTeam() && slotOf(f) == slot::average && typed > l_.rules.maximumScore;
        if (refused)
            tui::beep(tk_);
        else
            value = typed;
        updateHandicap();
        showChangedFields();
        return !refused;
    }

    // A team matches neither line, so its figures stay as typed.
    void updateHandicap() {
        if (kind_ == Kind::Bowler) weekly::updateHandicap(l_, s_.currentTeam, s_.currentPosition);
        if (kind_ == Kind::Substitute) weekly::updateHandicap(l_, s_.currentSubstitute);
    }

    tui::Toolkit& tk_;
    League& l_;
    league::Session& s_;
    Kind kind_;
    tui::Form form_;
    std::array<float, 9> shown_{};  // what each number field shows
};

bool inRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

tui::FormEnd editBowler(tui::Toolkit& tk, League& league, league::Session& session) {
    // record() uses both numbers as they are to find the bowler, so they are checked here; 0, for
    // nobody chosen, falls out of range too.
    if (!inRange(session.currentPosition, 1, league::kMaxBowlers) ||
        !inRange(session.currentTeam, 1, league::kMaxTeams))
        return tui::FormEnd::Done;
    return RecordForm(tk, league, session, Kind::Bowler).run();
}

tui::FormEnd editSubstitute(tui::Toolkit& tk, League& league, league::Session& session, int helpTopic) {
    if (league.rules.substituteCount <= 0) {
        tui::openWindow(tk, tui::boxAt(kNoSubMessage, tui::messageAttr(tk)));
        tui::windowWrite(tk, 1, 3, "No Sub to edit");
        tui::pressAnyKey(tk);
        tui::closeWindow(tk);
        return tui::FormEnd::Done;
    }
    if (!session.midSeasonStart) {
        // The result is only tested: no value is reported as Escaped, 0 as Done. The form itself
        // works on session.currentSubstitute, which is checked next.
        const std::optional<int> chosen = dialogs::chooseSubstitute(tk, league, session, 0, helpTopic);
        if (!chosen) return tui::FormEnd::Escaped;
        if (*chosen == 0) return tui::FormEnd::Done;
    }
    // The upper limit is the smaller of the rules' count and the league's maximum, so a number
    // beyond the present count of substitutes opens no form.
    if (!inRange(session.currentSubstitute, 1, std::min<int>(league.rules.substituteCount, league::kMaxSubstitutes)))
        return tui::FormEnd::Done;
    return RecordForm(tk, league, session, Kind::Substitute).run();
}

tui::FormEnd editTeam(tui::Toolkit& tk, League& league, league::Session& session, int helpTopic) {
    if (!session.midSeasonStart) dialogs::pickTeam(tk, league, session, helpTopic);
    // Covers both ways in: a team just picked, and the current team taken as it stands during a
    // midseason start.
    if (!inRange(session.currentTeam, 1, league::kMaxTeams)) return tui::FormEnd::Done;
    return RecordForm(tk, league, session, Kind::Team).run();
}

}  // namespace kegl::setup
