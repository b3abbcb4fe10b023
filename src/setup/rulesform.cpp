/*
 * Shows the league's rules as one screen of 24 numbered fields and lets the user walk through
 * them, writing each answer at once into the League it was given. The field number ties the parts
 * together: kFields says where and how a field is asked, textOf or numberOf where its value lives,
 * and nextField and previousField which fields other answers leave out. Each field goes through
 * default, question, store, side effects and check, until the check passes or the user escapes.
 * The display pass takes the same steps without the check, so even opening the form can change
 * rules.
 */
#include "setup/rulesform.h"

#include <cctype>
#include <string>

#include "tui/fielded.h"
#include "tui/message.h"
#include "tui/numtext.h"
#include "tui/prompt.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/windows.h"

namespace kegl::setup {

namespace k = platform::key;
using league::League;
using league::LeagueRules;

namespace {

// Label i goes to window row i + 1, which is screen row i + 4, from screen column 17. The gaps
// between the colons are the fields, so a changed label needs the matching col in kFields: "League
// Name..:" has its colon on column 30 and field 1 begins on 31.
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

// text decides where ask looks for the value: true for textOf, false for numberOf. The pointer is
// used as it comes, so a new row in kFields needs its case in the right one of the two.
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
    RulesForm(tui::Toolkit& tk, League& league) : tk_(tk), l_(league), r_(league.rules) {}

    void run() {
        l_.dataChanged = "T";
        tui::openWindow(tk_, {.row = 3, .col = 15, .height = 20, .width = 50, .attr = tui::formAttr(tk_)});
        tui::windowTitle(tk_, 2, "[ Startup Menu ]");
        for (int i = 0; i < 18; ++i) tui::windowWrite(tk_, i + 1, 2, kLabels[i]);
        pass(true);
        pass(false);
        tui::closeWindow(tk_);
    }

private:
    bool scratch() const { return r_.scratchLeague == "Y"; }
    bool matchPoints() const { return r_.matchPoint == "Y"; }

    // The field after f going forward, or 25 when the chain ends.
    int nextField(int f) const {
        // A scratch league passes over the handicap fields 8 to 13, and individual points are
        // asked only with match points. With Y in fields 6 and 7 the cursor goes from 7 to 14,
        // with Y and N from 7 to 15; a P in field 6 skips nothing.
        if (f == 7) return scratch() ? (matchPoints() ? 14 : 15) : 8;
        if (f == 13) return matchPoints() ? 14 : 15;
        return f + 1;
    }
    int previousField(int f) const {
        // The way back mirrors nextField; a jump changed in one has to be changed in the other, or
        // Up stops in a field that was skipped.
        if (f == 14) return scratch() ? 7 : 13;
        if (f == 15) return matchPoints() ? 14 : (scratch() ? 7 : 13);
        return f - 1;
    }

    void pass(bool display) {
        int f = 1;
        while (f <= 24) {
            // Nothing is typed in the display pass, so a key left from before would end it early
            // or turn it back.
            if (display) tk_.lastKey = 0;
            field(f, display);
            const int key = tk_.lastKey;
            // PgDn ends the form except in fields 14 and 15, where it only moves on to the next
            // field.
            if (key == k::Esc || (key == k::PgDn && f != 14 && f != 15)) break;
            if (key == k::Up) {
                if (f == 1) break;
                f = previousField(f);
                continue;
            }
            f = nextField(f);
        }
    }

    // One field shown or edited, with its checks; repeated until it passes.
    void field(int f, bool display) {
        for (;;) {
            // Runs again after each refusal: a 0 for the points per game is stored, refused,
            // replaced by 1 here and offered as 1.
            applyDefault(f);
            if (f == 8 && !display) {
                editFactor();
            } else {
                ask(f, display);
            }
            store(f);
            if (f == 17 && r_.maximumScore == 0) {
                // Left at 0, every game would be refused as above the
                // maximum until the form is opened again.
                r_.maximumScore = 300;
                tui::writeText(tk_, kFields[f].row, kFields[f].col, tk_.menuColours.barAttr,
                               tui::rightAligned(tui::plainNumber(300), kFields[f].width));
            }
            // Comes before the check and in the display pass too, so a league stored with Y has
            // its bases and factor set again whenever the form opens.
            if (f == 6 && scratch()) scratchSettings();
            // nextField passes over field 14 from now on, so its value and its place on the screen
            // are brought to 0 here; window row 11, column 22 is screen row 14, column 37.
            if (f == 7 && !matchPoints()) {
                r_.individualPoints = 0;
                tui::windowWrite(tk_, 11, 22, "0");
            }
            if (display || escaped(tk_) || accepted(f)) return;
            if (!toldWhy_) tui::beep(tk_);  // a message box has sounded the tone already
        }
    }

    void applyDefault(int f) {
        switch (f) {
            case 7:
                if (r_.matchPoint != "Y") r_.matchPoint = "N";
                break;
            case 8:
                // The factor as the mask shows it, so a stored factor is
                // rounded to two decimals whenever the form is opened.
                r_.handicapFactor = static_cast<float>(tui::numberValue(tui::printMasked("#.##", r_.handicapFactor)));
                break;
            case 11:
                // A 0 turns into the largest number the three-character field holds. A 0 typed in
                // is stored and passes the check, and becomes 999 the next time the field is
                // reached.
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

    // Together with textOf this covers fields 1 to 24 except 8, whose float factor has its own
    // path through ask and editFactor.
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

    void ask(int f, bool display) {
        const Field& d = kFields[f];
        // kFields holds the column of the first character, while the prompts take the one before
        // it, hence the - 1; editField and writeText take the column itself.
        tui::PromptField field{.width = d.width, .row = d.row, .column = d.col - 1, .helpTopic = d.help,
                               .displayOnly = display, .allowedChars = d.allowed};
        if (f == 8) {  // the display pass shows the factor through its mask
            field.entryText = tui::printMasked("#.##", r_.handicapFactor);
            tui::promptNumber(tk_, field);
            return;
        }
        if (d.text) {
            field.entryText = *textOf(f);
            tui::promptText(tk_, field);
        } else {
            field.entryText = tui::plainNumber(static_cast<int>(*numberOf(f)));
            tui::promptNumber(tk_, field);
        }
    }

    void editFactor() {
        std::string text = tui::printMasked("#.##", r_.handicapFactor);
        int keep = 0;
        tk_.currentHelpTopic = 39;
        tui::editField(tk_, {.row = 11, .col = 57, .title = " ", .attr = tk_.menuColours.barSelectAttr, .frameStyle = 0,
                             .shadow = 0, .explode = 0}, text, keep);
        double v = tui::numberValue(text);
        if (v > 1) v *= 0.01;  // 90 and .9 both mean 90 per cent
        r_.handicapFactor = static_cast<float>(v);
        tui::writeText(tk_, 11, 57, tk_.menuColours.barAttr, tui::printMasked("#.##", r_.handicapFactor));
        tk_.prompt.entryText = text;
    }

    void store(int f) {
        if (f == 8) return;
        const std::string& answer = tk_.prompt.entryText;
        if (std::string* t = textOf(f)) {
            *t = answer;
            return;
        }
        // The number fields are at most four characters wide, so the values lie between -999 and
        // 9999 and fit the 16-bit cast below.
        int v = tui::roundedInt(answer);
        if (f == 19 && v < 0) v = 0;
        *numberOf(f) = static_cast<std::int16_t>(v);
    }

    bool accepted(int f) {
        toldWhy_ = false;
        switch (f) {
            case 5:
            case 7:
            case 18: return oneOf(*textOf(f), "YN");
            case 6: return oneOf(r_.scratchLeague, "YNP");
            case 15: return r_.pointsPerGame != 0;
            case 19:
                if (r_.teamCount > 36) return false;
                // An odd number such as 35 gets the message, whereas 37 was already refused above
                // with just the tone; 0 counts as even and passes.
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
        return answer.empty() || (answer.size() == 1 && std::string(letters).find(answer[0]) != std::string::npos);
    }

    void scratchSettings() {
        // The factor is stored as 8 while its field shows 0. The three texts cover fields 8, 9 and
        // 10: window row 8, column 42 is screen row 11, column 57.
        r_.maleBase = 0;
        r_.femaleBase = 0;
        r_.handicapFactor = 8;
        tui::windowWrite(tk_, 8, 42, "   0");
        tui::windowWrite(tk_, 9, 30, "  0");
        tui::windowWrite(tk_, 9, 43, "  0");
    }

    tui::Toolkit& tk_;
    League& l_;
    LeagueRules& r_;
    std::string manualWins_ = "N";  // asked and checked, kept nowhere
    bool toldWhy_ = false;          // the last refusal showed a message
};

}  // namespace

void leagueRulesForm(tui::Toolkit& tk, League& league) { RulesForm(tk, league).run(); }

}  // namespace kegl::setup
