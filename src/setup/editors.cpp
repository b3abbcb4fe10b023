#include "setup/editors.h"

#include <algorithm>
#include <array>
#include <string>

#include "setup/pickers.h"
#include "tui/message.h"
#include "tui/numtext.h"
#include "tui/prompt.h"
#include "tui/windows.h"
#include "weekly/handicap.h"

namespace kegl::setup {

namespace {

namespace k = platform::key;
namespace slot = league::slot;
namespace teamSlot = league::teamSlot;
using league::League;

enum class Kind { Bowler, Substitute, Team };

// A plain number without the sign position, as a field shows it.
std::string digitsOf(float v) {
    std::string t = tui::plainNumber(v);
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

// The team form's widths live in the item list (entries 11..17).
const std::array<Field, 8> kTeamFields = {{
    {},
    {"Name", 0, 0},
    {"Total Pins + Hdcp", teamSlot::pinsWithHandicap, 0},
    {"Total Scratch Pins", teamSlot::pinsScratch, 0},
    {"Games/Points Won", teamSlot::pointsWon, 0},
    {"Games Bowled", teamSlot::gamesBowled, 0},
    {"High Team Game", teamSlot::highGame, 0},
    {"High Team Series", teamSlot::highSeries, 0},
}};
const char* const kTeamWidths[8] = {"", "20", "6", "6", "5", "4", "4", "4"};

class RecordForm {
public:
    RecordForm(tui::Toolkit& tk, League& league, Kind kind) : tk_(tk), l_(league), kind_(kind) {}

    void run() {
        fillItemList();
        l_.dataChanged = "T";
        showValidKeys(tk_);
        for (;;) {
            openRecordWindow();
            if (!editRecord()) return;
            tui::closeWindow(tk_);  // a Page key: the neighbouring record, or the same one again
        }
    }

private:
    bool isTeam() const { return kind_ == Kind::Team; }
    int fieldCount() const { return isTeam() ? 7 : 8; }
    int windowRow() const { return 7; }
    int valueColumn() const { return isTeam() ? 28 : 26; }
    int fieldEnd() const { return isTeam() ? 57 : 55; }
    int helpTopic() const { return kind_ == Kind::Bowler ? 35 : kind_ == Kind::Substitute ? 34 : 32; }
    bool midSeason() const { return l_.midSeasonStart == "Y"; }
    bool skipsName() const { return midSeason() && kind_ != Kind::Substitute; }
    int firstField() const { return skipsName() ? 2 : kNameField; }

    int slotOf(int f) const { return isTeam() ? kTeamFields[f].slot : kBowlerFields[f].slot; }
    int widthOf(int f) const {
        return isTeam() ? tui::roundedInt(tk_.itemList[static_cast<std::size_t>(10 + f)]) : kBowlerFields[f].width;
    }
    const std::string& labelOf(int f) const { return tk_.itemList[static_cast<std::size_t>(3 + f)]; }

    int& current() {
        return kind_ == Kind::Bowler       ? l_.currentPosition
               : kind_ == Kind::Substitute ? l_.currentSubstitute
                                           : l_.currentTeam;
    }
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
                return l_.team(l_.currentTeam).bowler(l_.currentPosition);
            case Kind::Substitute:
                return l_.substitute(l_.currentSubstitute);
            case Kind::Team:
                break;
        }
        return l_.team(l_.currentTeam).positions[0];
    }

    void fillItemList() {
        for (int f = 1; f <= fieldCount(); ++f) {
            const char* label = isTeam() ? kTeamFields[f].label : kBowlerFields[f].label;
            if (kind_ == Kind::Substitute && f == kNameField) label = "Sub's Name";
            tk_.itemList[static_cast<std::size_t>(3 + f)] = label;
        }
        if (isTeam())
            for (int f = 1; f <= 7; ++f) tk_.itemList[static_cast<std::size_t>(10 + f)] = kTeamWidths[f];
    }

    void openRecordWindow() {
        tui::openWindow(tk_, {.row = windowRow(), .col = 25, .height = fieldCount() + 2, .width = isTeam() ? 35 : 34,
                              .attr = tui::formAttr(tk_)});
        if (kind_ == Kind::Substitute && midSeason())
            tui::windowTitle(tk_, 2, "[ Sub Number " + tui::plainNumber(l_.currentSubstitute) + " ]");
        const league::Bowler& r = record();
        for (int f = 1; f <= fieldCount(); ++f) {
            tui::windowWrite(tk_, f, 2, labelOf(f));
            if (f == kNameField) {
                tui::windowWrite(tk_, f, 13, r.name);
            } else {
                const float value = r.stats[static_cast<std::size_t>(slotOf(f))];
                const std::string text = "     " + tui::plainNumber(value);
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
            if (value == shown_[static_cast<std::size_t>(f)]) continue;
            tui::PromptField field = fieldOf(f, fieldEnd() - widthOf(f), digitsOf(value));
            field.displayOnly = true;
            tui::promptNumber(tk_, field);
            shown_[static_cast<std::size_t>(f)] = value;
        }
    }

    // Field by field until the form is left; true when a Page key asks for
    // another record.
    bool editRecord() {
        const int n = fieldCount();
        int f = firstField();
        for (;;) {
            bool refused = false;
            if (f == kNameField)
                editName();
            else
                refused = !editNumber(f);
            const int key = tk_.lastKey;
            if (key == k::Esc) {
                closeForm();
                return false;
            }
            if (key == k::PgUp || key == k::PgDn) {
                step(key);
                return true;
            }
            if (f == kNameField) {
                f = key == k::Up ? n : 2;
                continue;
            }
            if (refused) continue;  // the same field again
            if (key == k::Up) {
                f = f - 1 == kNameField && skipsName() ? n : f - 1;
                continue;
            }
            if (f == n) {
                closeForm();
                return false;
            }
            ++f;
        }
    }

    void closeForm() {
        tui::closeWindow(tk_);
        tui::closeWindow(tk_);
    }

    void step(int key) {
        int& c = current();
        if (key == k::PgUp && c > 1)
            --c;
        else if (key == k::PgDn && c < last())
            ++c;
        else
            tui::beep(tk_);
    }

    // Field f of the form, its text to start with.
    tui::PromptField fieldOf(int f, int column, const std::string& text) const {
        return {.entryText = text, .width = widthOf(f), .row = windowRow() + f, .column = column,
                .helpTopic = helpTopic()};
    }

    void editName() {
        tui::PromptField name = fieldOf(kNameField, kNameColumn, record().name);
        name.row = kNameRow;
        tk_.lastKey = 0;
        tui::promptText(tk_, name);
        if (!escaped(tk_)) record().name = tk_.prompt.entryText;
    }

    // Field f edited; false when its value was refused (an average above
    // the maximum score, typed for any bowler: the figure stored is then
    // the last one that passed, whatever key left the field).
    bool editNumber(int f) {
        const bool oneCharCode = !isTeam() && (slotOf(f) == slot::sex || slotOf(f) == slot::averageMode);
        updateHandicap();
        showChangedFields();
        float& value = record().stats[static_cast<std::size_t>(slotOf(f))];
        std::string text = tui::plainNumber(value);
        if (oneCharCode && value == 0) text = "1";
        tui::PromptField field = fieldOf(f, fieldEnd() - widthOf(f), text);
        if (oneCharCode && l_.rules.mixedLeague == "Y")
            field.allowedChars = "12";
        else
            field.allowedChars = isTeam() ? "1234567890." : ".0123456789";
        tk_.lastKey = 0;
        tui::promptNumber(tk_, field);
        const auto typed = static_cast<float>(tui::numberValue(tk_.prompt.entryText));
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

    void updateHandicap() {
        if (kind_ == Kind::Bowler) weekly::updateHandicap(l_, l_.currentTeam, l_.currentPosition);
        if (kind_ == Kind::Substitute) weekly::updateHandicap(l_, l_.currentSubstitute);
    }

    tui::Toolkit& tk_;
    League& l_;
    Kind kind_;
    std::array<float, 9> shown_{};  // what each number field shows
};

bool inRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

void editBowler(tui::Toolkit& tk, League& league) {
    if (!inRange(league.currentPosition, 1, league::kMaxBowlers) || !inRange(league.currentTeam, 1, league::kMaxTeams))
        return;
    RecordForm(tk, league, Kind::Bowler).run();
}

void editSubstitute(tui::Toolkit& tk, League& league) {
    if (league.rules.substituteCount <= 0) {
        tui::openWindow(tk, {.row = 10, .col = 30, .height = 3, .width = 20, .attr = tui::messageAttr(tk)});
        tui::windowWrite(tk, 1, 3, "No Sub to edit");
        tui::pressAnyKey(tk);
        tui::closeWindow(tk);
        return;
    }
    if (league.midSeasonStart != "Y") {
        chooseSubstitute(tk, league, 0);
        if (escaped(tk) || league.currentSubstitute == 0) return;
    }
    if (!inRange(league.currentSubstitute, 1, std::min<int>(league.rules.substituteCount, league::kMaxSubstitutes)))
        return;
    RecordForm(tk, league, Kind::Substitute).run();
}

void editTeam(tui::Toolkit& tk, League& league) {
    if (league.midSeasonStart != "Y") pickTeam(tk, league);
    if (!inRange(league.currentTeam, 1, league::kMaxTeams)) return;
    RecordForm(tk, league, Kind::Team).run();
}

}  // namespace kegl::setup
