/*
 * Edits a league's rules on one screen of 24 fields, writing answers straight into the caller's
 * league as they are given. Two tables fix the labels and the place, width and kind of the fields;
 * the form stepper then calls back to ask for an answer and to take it. A display pass runs before
 * editing, applying defaults and storing what it shows, so opening the form can change the rules
 * even when it is left with Esc.
 */
#include "setup/rulesform.h"

#include <cctype>
#include <string>

#include "tui/fielded.h"
#include "tui/form.h"
#include "tui/message.h"
#include "text/numtext.h"
#include "tui/prompt.h"
#include "tui/screen.h"
#include "text/text.h"
#include "tui/windows.h"

namespace kegl::setup {

namespace {

// Where its windows stand.
// the rules form
constexpr tui::Place kRulesWindow{3, 15, 20, 50};

}  // namespace

using league::League;
using league::LeagueRules;

namespace {

// Label i goes to window row i + 1, column 2, with its fields in the blanks before the colons. The
// window stands at row 3, column 15, so the first label starts at screen column 17, and its 14
// characters up to the colon put the field at row 4, column 31, as kFields has it. Move a label
// and its fields must move too.
const char* const kLabels[18] = {
    "League Name..:                              :",
    "League President.....  :                    :",
    "League Secretary.....  :                    :",
    "Association..........  :                    :",
    "Mixed League........................(Y/N) : :",
    "Scratch League....................(Y/N/P) : :",
    "Match Point or Peterson Point.......(Y/N) : :",
    "Handicap...............................:    :",
    "Subtracted From For Female :   :...Male.:   :",
    "Max Hndcp Male:   : Female:   : Minimum:    :",
    "Individual Points..: : Points Per Game....: :",
    "Points per series.: : Maximum Score.....:   :",
    "Manually Enter Wins And Losses......(Y/N) : :",
    "Number Of Teams..................(1 - 36):  :",
    "Number Of Bowlers................(1 - 10):  :",
    "Number Of Games To Keep Averages (0 - 99):  :",
    "Week No(1 - 99):  :Position Rounds To Date: :",
    "Number Of Physical Games Bowled (3-4).....: :",
};

const char kDigits[] = "0123456789";

// Places are in screen coordinates, not the window's. The text flag must agree with textOf: a text
// field is stored through it, a number through numberOf, and field 8 by a path of its own.
struct Field {
    bool text;
    int width, row, col;
    const char* allowed;
    int help;
};

// The fields in the order the cursor visits them (1..24); row and column of
// the field's first character.
const Field kFields[25] = {
    {},
    {true, 30, 4, 31, "", 28},
    {true, 20, 5, 41, "", 28},
    {true, 20, 6, 41, "", 28},
    {true, 20, 7, 41, "", 28},
    {true, 1, 8, 60, "", 71},
    {true, 1, 9, 60, "", 68},
    {true, 1, 10, 60, "", 51},
    {false, 4, 11, 57, "0123456789.", 39},
    {false, 3, 12, 45, kDigits, 40},
    {false, 3, 12, 58, kDigits, 40},
    {false, 3, 13, 32, kDigits, 52},
    {false, 3, 13, 44, kDigits, 52},
    {false, 4, 13, 57, "-0123456789", 53},
    {false, 1, 14, 37, kDigits, 41},
    {false, 1, 14, 60, kDigits, 41},
    {false, 1, 15, 36, kDigits, 42},
    {false, 3, 15, 58, kDigits, 64},
    {true, 1, 16, 60, "", 45},
    {false, 2, 17, 59, kDigits, 72},
    {false, 2, 18, 59, kDigits, 72},
    {false, 2, 19, 59, kDigits, 44},
    {false, 2, 20, 33, kDigits, 48},
    {false, 1, 20, 60, kDigits, 56},
    {false, 1, 21, 60, "34", 69},
};

class RulesForm {
public:
    RulesForm(tui::Toolkit& tk, League& league, league::Session& session)
        : tk_(tk), l_(league), s_(session), r_(league.rules) {}

    // Meant for one call per object: a second would append the 24 fields to the form again.
    tui::FormEnd run() {
        s_.dataChanged = true;
        tui::openWindow(tk_, tui::boxAt(kRulesWindow, tui::formAttr(tk_)));
        tui::windowTitle(tk_, 2, "[ Startup Menu ]");
        for (int i = 0; i < 18; ++i) tui::windowWrite(tk_, i + 1, 2, kLabels[i]);
        for (int f = 1; f <= 24; ++f) {
            const Field& d = kFields[f];
            form_.fields.push_back({.row = d.row, .column = d.col - 1, .width = d.width,
                                    .kind = d.text ? tui::FieldKind::Text : tui::FieldKind::Number,
                                    .allowed = d.allowed, .helpTopic = d.help, .pageGoesOn = f == 14 || f == 15});
        }
        form_.keys = {.upFromFirst = tui::AtEdge::Ends, .pastLast = tui::AtEdge::Ends,
                      .pgUp = tui::PageKey::GoesOn, .pgDn = tui::PageKey::Ends};
        showFieldsOnForm();
        // Fields are counted from 1 here, from 0 on the stepper.
        const tui::FormHooks hooks{
            .ask = [this](int i, bool display) { return ask(i + 1, display); },
            .take = [this](int i, const tui::Answer& a) { return take(i + 1, a); },
        };
        tui::displayForm(form_, hooks);
        const tui::FormEnd end = tui::editForm(tk_, form_, hooks).end;
        tui::closeWindow(tk_);
        return end;
    }

private:
    // Only an exact Y counts: P, N and an empty answer all leave the handicap fields in.
    bool scratch() const { return r_.scratchLeague == "Y"; }
    bool matchPoints() const { return r_.matchPoint == "Y"; }

    // A scratch league has no handicap fields (8 to 13), a league without
    // match points no individual points (14).
    void showFieldsOnForm() {
        for (int f = 8; f <= 13; ++f) form_.fields[static_cast<std::size_t>(f - 1)].absent = scratch();
        form_.fields[13].absent = !matchPoints();
    }

    // Field f shown (the display pass stores what it shows, and applies the
    // settings that follow from it) or asked, its default applied first.
    tui::Answer ask(int f, bool display) {
        // Runs before every showing and every asking, so a 0 refused for points per game is
        // offered as 1 when the field is next asked.
        applyDefault(f);
        if (display) {
            const tui::Answer shown = askField(f, true);
            store(f, shown.text);
            followFrom(f);
            return shown;
        }
        return f == 8 ? editFactor() : askField(f, false);
    }

    // An edited answer stored, with what follows from it; whether it passes.
    bool take(int f, const tui::Answer& answer) {
        // Stored first, because accepted reads the stored value and not the answer. With Esc the
        // check is skipped and what was stored stands.
        store(f, answer.text);
        followFrom(f);
        if (answer.escaped() || accepted(f)) return true;
        if (!toldWhy_) tui::beep(tk_);  // a message box has sounded the tone already
        return false;
    }

    // Called after each store, in the display pass too, so dependent settings hold from the moment
    // the form opens. The absent marks are worked out afresh at the end: N after Y at the scratch
    // question brings fields 8 to 13 back, but not the bases that scratchSettings cleared.
    void followFrom(int f) {
        if (f == 17 && r_.maximumScore == 0) {
            // Left at 0, every game would be refused as above the
            // maximum until the form is opened again.
            r_.maximumScore = 300;
            tui::writeText(tk_, kFields[f].row, kFields[f].col, tk_.menuColours.barAttr,
                           text::rightAligned(text::plainNumber(300), kFields[f].width));
        }
        if (f == 6 && scratch()) scratchSettings();
        if (f == 7 && !matchPoints()) {
            r_.individualPoints = 0;
            // windowWrite counts from the window's corner: rows 3 + 11 and columns 15 + 22 give 14
            // and 37, where kFields puts field 14.
            tui::windowWrite(tk_, 11, 22, "0");
        }
        showFieldsOnForm();
    }

    // Changes the stored rule, not just the text offered. A 0 in either handicap maximum becomes
    // 999, in the maximum score 300 and in the week number 1; games per night other than 4 become
    // 3, and a match point answer other than Y becomes N.
    void applyDefault(int f) {
        switch (f) {
            case 7:
                if (r_.matchPoint != "Y") r_.matchPoint = "N";
                break;
            case 8:
                // The factor as the mask shows it, so a stored factor is
                // rounded to two decimals whenever the form is opened.
                r_.handicapFactor = static_cast<float>(text::numberValue(text::printMasked("#.##", r_.handicapFactor)));
                break;
            case 11:
                if (r_.maxHandicapMale == 0) r_.maxHandicapMale = 999;
                break;
            case 12:
                if (r_.maxHandicapFemale == 0) r_.maxHandicapFemale = 999;
                break;
            case 15:
                if (r_.pointsPerGame == 0) r_.pointsPerGame = 1;
                break;
            case 17:
                if (r_.maximumScore == 0) r_.maximumScore = 300;
                break;
            case 18:
                manualWins_ = "N";
                break;
            case 22:
                if (l_.weekNumber == 0) l_.weekNumber = 1;
                break;
            case 24:
                if (r_.gamesPerNight != 4) r_.gamesPerNight = 3;
                break;
            default: break;
        }
    }

    std::string* textOf(int f) {
        switch (f) {
            case 1: return &r_.leagueName;
            case 2: return &r_.leaguePresident;
            case 3: return &r_.leagueSecretary;
            case 4: return &r_.association;
            case 5: return &r_.mixedLeague;
            case 6: return &r_.scratchLeague;
            case 7: return &r_.matchPoint;
            case 18: return &manualWins_;
            default: return nullptr;
        }
    }

    // Null for text fields and for field 8, whose rule is a float. Callers dereference the result
    // without a test, so a new number field needs a case here as well as its row in kFields.
    std::int16_t* numberOf(int f) {
        switch (f) {
            case 9: return &r_.femaleBase;
            case 10: return &r_.maleBase;
            case 11: return &r_.maxHandicapMale;
            case 12: return &r_.maxHandicapFemale;
            case 13: return &r_.minHandicap;
            case 14: return &r_.individualPoints;
            case 15: return &r_.pointsPerGame;
            case 16: return &r_.pointsPerSeries;
            case 17: return &r_.maximumScore;
            case 19: return &r_.teamCount;
            case 20: return &r_.bowlersPerTeam;
            case 21: return &r_.gamesToKeepAverage;
            case 22: return &l_.weekNumber;
            case 23: return &r_.positionRounds;
            case 24: return &r_.gamesPerNight;
            default: return nullptr;
        }
    }

    tui::Answer askField(int f, bool display) {
        const tui::FormField& field = form_.fields[static_cast<std::size_t>(f - 1)];
        // Has to come first: field 8 is in neither lookup, and the last line would dereference a
        // null pointer for it.
        if (f == 8)  // the display pass shows the factor through its mask
            return tui::askFormField(tk_, field, text::printMasked("#.##", r_.handicapFactor), display);
        if (const std::string* t = textOf(f)) return tui::askFormField(tk_, field, *t, display);
        return tui::askFormField(tk_, field, text::plainNumber(static_cast<int>(*numberOf(f))), display);
    }

    // Opens an unframed box over the factor's place in the form, then redraws the value there,
    // because what was typed may have been rescaled. The new factor is stored at once, after Esc
    // as well.
    tui::Answer editFactor() {
        const tui::Answer typed =
            tui::editField(tk_, {.row = 11, .col = 57, .title = " ", .attr = tk_.menuColours.barSelectAttr,
                                 .frameStyle = 0, .shadow = 0, .explode = 0, .helpTopic = 39},
                           text::printMasked("#.##", r_.handicapFactor));
        double v = text::numberValue(typed.text);
        // 80 becomes 0.8, while 0.8 and 1 stay as typed, 1 being the full 100 per cent. 87.5 gives
        // 0.875, held so until applyDefault next rounds it to two decimals.
        if (v > 1) v *= 0.01;  // 90 and .9 both mean 90 per cent
        r_.handicapFactor = static_cast<float>(v);
        tui::writeText(tk_, 11, 57, tk_.menuColours.barAttr, text::printMasked("#.##", r_.handicapFactor));
        return typed;
    }

    void store(int f, const std::string& answer) {
        if (f == 8) return;
        if (std::string* t = textOf(f)) {
            *t = answer;
            return;
        }
        int v = text::roundedInt(answer);
        // The field's allowed characters have no minus; the clamp catches a negative count the
        // league already held when the display pass stores it back.
        if (f == 19 && v < 0) v = 0;
        *numberOf(f) = static_cast<std::int16_t>(v);
    }

    // Clears toldWhy_ first, so the message of an earlier refusal cannot silence the tone of a
    // later one.
    bool accepted(int f) {
        toldWhy_ = false;
        switch (f) {
            case 5:
            case 7:
            case 18: return oneOf(*textOf(f), "YN");
            case 6: return oneOf(r_.scratchLeague, "YNP");
            case 15: return r_.pointsPerGame != 0;
            case 19:
                // Tested before evenness: 38 and 37 both get the tone alone, 35 gets the message,
                // and 0 passes as even.
                if (r_.teamCount > 36) return false;
                if (r_.teamCount % 2 != 0) {
                    tui::messageBox(tk_, "Add a buy or dummy team for an even number of teams");
                    toldWhy_ = true;
                    return false;
                }
                return true;
            case 20: return r_.bowlersPerTeam <= 10;
            case 21: return r_.gamesToKeepAverage <= 99;
            default: return true;
        }
    }

    // An empty answer passes; it counts everywhere as an answer other than Y.
    static bool oneOf(const std::string& answer, const char* letters) {
        // The length test is needed because find looks for a substring: without it the answer YN
        // would pass.
        return answer.empty() || (answer.size() == 1 && std::string(letters).find(answer[0]) != std::string::npos);
    }

    // The strings are padded to the field widths in kFields, four for the factor and three for
    // each base, so that no old digit stays on the screen.
    void scratchSettings() {
        r_.maleBase = 0;
        r_.femaleBase = 0;
        r_.handicapFactor = 8;
        tui::windowWrite(tk_, 8, 42, "   0");
        tui::windowWrite(tk_, 9, 30, "  0");
        tui::windowWrite(tk_, 9, 43, "  0");
    }

    tui::Toolkit& tk_;
    League& l_;
    league::Session& s_;
    // Refers into l_.rules, so an edit is in the caller's league at once and there is no copy to
    // go back to.
    LeagueRules& r_;
    tui::Form form_;
    std::string manualWins_ = "N";  // asked and checked, kept nowhere
    bool toldWhy_ = false;          // the last refusal showed a message
};

}  // namespace

tui::FormEnd leagueRulesForm(tui::Toolkit& tk, League& league, league::Session& session) {
    return RulesForm(tk, league, session).run();
}

}  // namespace kegl::setup
