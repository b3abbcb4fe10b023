#include "weekly/scoreentry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dialogs/pickers.h"
#include "tui/fielded.h"
#include "tui/message.h"
#include "text/numtext.h"
#include "tui/prompt.h"
#include "tui/screen.h"
#include "text/text.h"
#include "tui/windows.h"
#include "weekly/handicap.h"
#include "weekly/nightsteps.h"
#include "weekly/seasonstats.h"
#include "weekly/sheetmath.h"
#include "weekly/sheetmove.h"

namespace kegl::weekly {

namespace {

// Where its windows stand.
// the team's bowlers and the number of substitutes
constexpr tui::Place kSubstitutesWindow{4, 20, 0, 45};
// "Enter Sub # 1" above the substitutes' grid
constexpr tui::Place kSubNumberWindow{2, 30, 3, 20};
// the score sheet
constexpr tui::Place kSheetWindow{3, 5, 0, 75};

}  // namespace

using namespace league;

namespace {

constexpr int kSubsHelp = 26;
constexpr int kSheetHelp = 27;
constexpr int kGameColumns[5] = {0, 35, 43, 51, 59};  // prompt columns of games 1..4
constexpr int kTotalColumns[5] = {0, 31, 39, 47, 55};  // window columns of the totals rows

std::string digits(float v) { return text::trimmed(text::plainNumber(v)); }

// What the night keeps while it runs; none of it belongs to the league.
struct Night {
    int runningSubs = 0;  // substitutes that exist, with the new ones of accepted teams
    // The substitute lines of each accepted sheet, in the order accepted.
    std::vector<std::vector<SubstituteLine>> sheetSubs;
};

// One team's pass through the entry.
struct TeamEntry {
    int team = 0;
    int lanePosition = 0;
    int sheetIndex = 0;  // sheets accepted before this one tonight
    int subs = 0;
    int newSubs = 0;
    SubstitutionList list{};
    std::vector<int> positions;  // line k -> position, from index 0
    bool rejected = false;       // "N" was answered for this team's sheet
    // Positions whose handicap was typed on this team's sheet: a later pass
    // (after Esc, PgUp or "N") keeps it rather than last night's.
    std::array<bool, kMaxBowlers + 1> handicapTyped{};
};

enum class Outcome { Accepted, Restart, Abort };

// The boxed question of a new substitute.
tui::Answer boxedAnswer(tui::Toolkit& tk, const std::string& title, const std::string& text) {
    return tui::editField(tk, {.row = 15, .col = 10, .title = title, .attr = tui::formAttr(tk), .helpTopic = kSubsHelp},
                          text);
}

// The same, the text kept in `text`; false after Esc.
bool askBoxed(tui::Toolkit& tk, const std::string& title, std::string& text) {
    const tui::Answer answer = boxedAnswer(tk, title, text);
    text = answer.text;
    return !answer.escaped();
}

bool partOf12(const std::string& answer) {
    return std::string("12").find(text::trimmed(answer)) != std::string::npos;
}

// A new substitute's name, sex and average; false after Esc.
bool askNewSubstitute(tui::Toolkit& tk, League& league, Bowler& sub) {
    const LeagueRules& r = league.rules;
    sub = Bowler{};
    const tui::Answer name = boxedAnswer(tk, " New Sub's Name ", std::string(20, ' '));
    if (name.escaped()) return false;
    sub.name = tui::capitalised(name, tk.prompt.nameCase);
    Slots& s = sub.stats;
    if (r.mixedLeague == "Y") {
        std::string sex = "1";
        for (;;) {
            if (!askBoxed(tk, " 1 = Male 2 = Female  ", sex)) return false;
            if (readSex(sex, s[slot::sex])) break;
            tui::beep(tk);
        }
    }
    if (r.gamesToKeepAverage > 0) {
        std::string mode = "2";
        for (;;) {
            if (!askBoxed(tk, " 1 = Calculate 2 = Keep average  ", mode)) return false;
            if (partOf12(mode)) break;
            tui::beep(tk);
        }
        if (text::numberValue(mode) == 2) {
            s[slot::averageMode] = 2;
            std::string average = "0";
            for (;;) {
                if (!askBoxed(tk, " Average ", average)) return false;
                if (readAverage(average, r.maximumScore, s[slot::average])) break;
                tui::beep(tk);
            }
        }
    }
    // Without an average this is the league's minimum handicap.
    handicapFromAverage(r, s);
    s[slot::weekHandicap] = s[slot::newHandicap];
    return true;
}

int defaultSubs(const League& league, bool makeup, int team) {
    if (!makeup) return 0;
    const Team& t = league.team(team);
    if (t.teamStats()[teamSlot::weekSeries] <= 0) return 0;
    int missing = 0;
    for (int b = 1; b <= league.rules.bowlersPerTeam; ++b) {
        const Slots& s = t.bowler(b).stats;
        if (s[slot::gameScore1 + 1] + s[slot::weekSeries] == 0) ++missing;
    }
    return missing;
}

// The line substitute `number` bowled for `team` in the week, where the week
// file keeps one (he bowled for more than one team).
void bowledFor(const League& league, int team, int number, Slots& s) {
    for (const SubstituteLine& line : league.substituteLines) {
        if (line.team != team || line.substitute != number) continue;
        float series = 0;
        for (std::size_t g = 0; g < 4; ++g) {
            s[slot::gameScore1 + static_cast<int>(g)] = line.games[g];
            if (line.games[g] > 0) series += line.games[g];
        }
        s[slot::weekSeries] = series;
        s[slot::weekHandicap] = line.handicap;
        return;
    }
}

// The lines of the substitutes who bowled for more than one team tonight.
std::vector<SubstituteLine> severalTeams(const std::vector<std::vector<SubstituteLine>>& sheets) {
    std::array<int, kMaxSubstitutes + 1> sheetsOf{};
    const auto known = [](const SubstituteLine& line) {
        return line.substitute >= 1 && line.substitute <= kMaxSubstitutes;
    };
    for (const auto& sheet : sheets)
        for (const SubstituteLine& line : sheet)
            if (known(line)) ++sheetsOf[static_cast<std::size_t>(line.substitute)];
    std::vector<SubstituteLine> kept;
    for (const auto& sheet : sheets)
        for (const SubstituteLine& line : sheet)
            if (known(line) && sheetsOf[static_cast<std::size_t>(line.substitute)] > 1) kept.push_back(line);
    return kept;
}

// Step A: the substitutes of the team. False when the team must restart.
bool chooseSubstitutes(tui::Toolkit& tk, League& league, league::Session& session, const Night& night,
                       TeamEntry& e) {
    const int bpt = std::clamp<int>(league.rules.bowlersPerTeam, 0, kMaxBowlers);
    Team& team = league.team(e.team);
    e.newSubs = 0;
    e.subs = 0;
    e.list = {};
    tui::openWindow(tk, tui::boxAt(kSubstitutesWindow.withHeight(bpt + 6), tui::formAttr(tk)));
    tui::windowTitle(tk, 2, "[ " + team.name() + " ]");
    for (int b = 1; b <= bpt; ++b) tui::windowWrite(tk, b, 5, team.bowler(b).name);
    tui::windowWrite(tk, bpt + 3, 2, "Enter the number of subs for this team.");
    tui::windowWrite(tk, bpt + 4, 2, "   Press ENTER if no sub bowled: ");
    const tui::Answer typed =
        tui::promptNumber(tk, {.entryText = std::to_string(defaultSubs(league, session.makeupMode, e.team)), .width = 2, .row = bpt + 8,
                               .column = 54, .helpTopic = kSubsHelp, .allowedChars = "1234567890"});
    tui::closeWindow(tk);
    if (typed.escaped()) return false;
    const int subs = text::roundedInt(typed.text);
    if (subs == 0) return true;
    if (subs + bpt > kMaxBowlers) {
        tui::messageBox(tk, "Ten subs and bowlers only");
        return false;
    }
    for (int k = 1; k <= subs; ++k) {
        tui::openWindow(tk, tui::boxAt(kSubNumberWindow, tui::formAttr(tk), {.shadow = 0}));
        tui::windowWriteCentred(tk, 1, "Enter Sub # " + text::plainNumber(k));
        int number = 0;
        if (league.rules.substituteCount > 0) {
            // Esc in the chooser counts as New Sub.
            number = dialogs::chooseSubstitute(tk, league, session, 1, kSubsHelp).value_or(0);
            if (number < 0) {
                tui::closeWindow(tk);
                return false;
            }
        }
        if (number == 0) {
            // The table holds 100; a 101st would be written past it.
            if (night.runningSubs + e.newSubs >= kMaxSubstitutes) {
                tui::closeWindow(tk);
                tui::messageBox(tk, "Too many substitutes");
                return false;
            }
            number = night.runningSubs + e.newSubs + 1;
            if (!askNewSubstitute(tk, league, league.substitute(number))) {
                tui::closeWindow(tk);
                return false;
            }
            ++e.newSubs;
        }
        const Bowler& sub = league.substitute(number);
        Bowler& pos = team.bowler(bpt + k);
        pos = sub;
        // A week made up: one who bowled for several teams has this team's
        // line from the week file, where his record holds his last team's.
        if (session.makeupMode) bowledFor(league, e.team, number, pos.stats);
        e.handicapTyped[static_cast<std::size_t>(bpt + k)] = false;  // another bowler now
        // One who bowled for another team tonight keeps that handicap.
        if (sub.stats[slot::weekSeries] == 0) pos.stats[slot::weekHandicap] = sub.stats[slot::newHandicap];
        e.list[static_cast<std::size_t>(k)] = number;
        e.subs = k;
        tui::closeWindow(tk);
    }
    return true;
}

class Sheet {
public:
    Sheet(tui::Toolkit& tk, League& league, TeamEntry& e, bool replay)
        : tk_(tk), lg_(league), e_(e), replay_(replay) {
        const LeagueRules& r = league.rules;
        shape_.lines = static_cast<int>(e.positions.size());
        shape_.games = r.gamesPerNight == 4 ? 4 : 3;
        shape_.scratch = r.scratchLeague == "Y";
        shape_.hasAverage.assign(static_cast<std::size_t>(shape_.lines) + 1, false);
        for (int k = 1; k <= shape_.lines; ++k) shape_.hasAverage[k] = stats(k)[slot::average] > 0;
    }

    void open() {
        const int lines = shape_.lines;
        tui::openWindow(tk_, tui::boxAt(kSheetWindow.withHeight(lines + 8), tui::formAttr(tk_)));
        tui::windowTitle(tk_, 2, "[ " + lg_.team(e_.team).name() + " ]");
        tui::windowTitle(tk_, 5, "[ Pg Up To Redo Subs ESC To Total ]");
        tui::windowWrite(tk_, 1, 2, "Name                Hndcp  Game 1  Game 2  Game 3  Game 4  Total Pins");
        const std::string rule(73, '=');
        tui::windowWriteCentred(tk_, 2, rule);
        tui::windowWriteCentred(tk_, lines + 3, rule);
        for (int k = 1; k <= lines; ++k) tui::windowWrite(tk_, k + 2, 2, bowler(k).name);
    }

    // Every line shown and totalled without editing. zeroEmpty: a line
    // without a score loses its handicap, as after editing.
    void displayPass(bool zeroEmpty) {
        for (int k = 1; k <= shape_.lines; ++k) {
            begin(k);
            if (!shape_.scratch) showHandicap(k);
            for (int g = 1; g <= shape_.games; ++g) showGame(k, g);
            finish(k, zeroEmpty);
        }
        showTotals();
    }

    // The edit pass; Total, Restart or Done.
    SheetEvent editPass() {
        SheetStep st = startSheet(shape_);
        // A line takes last night's handicap once a pass: coming back to it
        // after Up keeps what was typed on it.
        std::vector<bool> started(static_cast<std::size_t>(shape_.lines) + 1, false);
        while (st.event == SheetEvent::Move) {
            const SheetPos at = st.next;
            if (!started[static_cast<std::size_t>(at.line)]) {
                started[static_cast<std::size_t>(at.line)] = true;
                enterLine(at.line);
            }
            const int key = editField(at);
            st = stepSheet(shape_, at, key);
            if (st.event == SheetEvent::ErrorTone) {
                tui::beep(tk_);
                st = {SheetEvent::Move, at};
                continue;
            }
            // Leaving a line forward closes it.
            if (goesForward(shape_, at, st) && (st.event == SheetEvent::Done || st.next.line != at.line))
                finish(at.line, true);
        }
        if (st.event == SheetEvent::Done) showTotals();
        return st.event;
    }

    const SheetTotals& totals() const { return totals_; }

private:
    int position(int k) const { return e_.positions[static_cast<std::size_t>(k - 1)]; }
    Bowler& bowler(int k) { return lg_.team(e_.team).bowler(position(k)); }
    Slots& stats(int k) { return bowler(k).stats; }
    bool& handicapTyped(int k) { return e_.handicapTyped[static_cast<std::size_t>(position(k))]; }

    // The handicap the line starts with (startLine), unless one was typed
    // for it on this team's sheet.
    void begin(int k) {
        if (!handicapTyped(k)) startLine(stats(k), replay_);
    }

    void enterLine(int k) {
        begin(k);
        if (!shape_.scratch) showHandicap(k);
    }

    // A score sheet's field: four wide, under the sheet's help topic.
    static tui::PromptField sheetField(int row, int column, const std::string& text) {
        return {.entryText = text, .width = 4, .row = row, .column = column, .helpTopic = kSheetHelp};
    }

    void showField(int row, int column, const std::string& text) {
        tui::PromptField f = sheetField(row, column, text);
        f.displayOnly = true;
        tui::promptNumber(tk_, f);
    }
    void showHandicap(int k) { showField(k + 5, 27, digits(stats(k)[slot::weekHandicap])); }
    void showGame(int k, int g) {
        if (shape_.games == 3) stats(k)[slot::gameScore1 + 3] = 0;
        showField(k + 5, kGameColumns[g], digits(stats(k)[slot::gameScore1 + g - 1]));
    }

    // Asks the field until its value is allowed; the key that ended it.
    // Only its digits (and a game's minus) can be typed. A refused value is
    // not kept, on the screen either: the field is asked again with what it
    // held, and Esc, Up and PgUp do what they do after an allowed one.
    int editField(SheetPos at) {
        Slots& s = stats(at.line);
        const LeagueRules& r = lg_.rules;
        const bool handicap = at.field == 0;
        float& value = handicap ? s[slot::weekHandicap] : s[slot::gameScore1 + at.field - 1];
        const int row = at.line + 5, column = handicap ? 27 : kGameColumns[at.field];
        std::string text = digits(value);
        for (;;) {
            tui::PromptField f = sheetField(row, column, text);
            f.allowedChars = handicap ? "1234567890" : "1234567890-";
            f.typesOnlyAllowed = true;
            const tui::Answer typed = tui::promptNumber(tk_, f);
            const int key = typed.key;
            float v = 0;
            const bool ok = handicap ? readHandicap(typed.text, r.maximumScore, r.minHandicap, v)
                                     : readGameScore(typed.text, r.maximumScore, v);
            if (ok) {
                value = v;
                if (handicap) handicapTyped(at.line) = true;
                return key;
            }
            tui::beep(tk_);
            if (!goesForward(shape_, at, key)) {
                showField(row, column, digits(value));
                return key;
            }
            text = digits(value);
        }
    }

    void finish(int k, bool zeroEmpty) {
        Slots& s = stats(k);
        if (shape_.games == 3) s[slot::gameScore1 + 3] = 0;
        const float pins = finishLine(lg_.rules, s, zeroEmpty);
        tui::windowWrite(tk_, k + 2, 63, text::rightAligned(digits(pins), 6));
        if (zeroEmpty && pins == 0 && !shape_.scratch) {
            tui::windowWrite(tk_, k + 2, 24, "  0");
            // Nothing typed stands: the line starts again from last night's.
            handicapTyped(k) = false;
        }
    }

    static std::string four(float v) { return text::rightAligned(digits(v), 4); }

    void showTotals() {
        totals_ = totalSheet(lg_, e_.team, e_.positions);
        const int base = shape_.lines + 4;
        auto row = [&](int r, auto value) {
            for (int g = 1; g <= shape_.games; ++g) tui::windowWrite(tk_, r, kTotalColumns[g], four(value(g)));
            tui::windowWrite(tk_, r, 65, four(value(5)));
        };
        row(base, [&](int g) { return totals_.scratch[g]; });
        if (shape_.scratch) return;
        row(base + 1, [&](int g) { return totals_.handicap[g]; });
        row(base + 2, [&](int g) { return totals_.scratch[g] + totals_.handicap[g]; });
    }

    tui::Toolkit& tk_;
    League& lg_;
    TeamEntry& e_;
    bool replay_;
    SheetShape shape_;
    SheetTotals totals_;
};

// How a sheet opens: for typing, or with its stored scores shown and the
// confirmation asked at once (a made-up week's later teams, a resumed
// night's accepted sheets).
enum class Opening { Edit, ShowAndConfirm };

// The opening of a sheet, and the answer its confirmation offers when the
// sheet is not typed first.
struct SheetOpening {
    Opening how = Opening::Edit;
    std::string answer = " ";
};

// A running night keeps each accepted sheet, as it was accepted, for a
// rescue (league/rescue.h).
void recordSheet(League& league, league::NightJournal* night, const TeamEntry& e, bool forfeit) {
    if (!night) return;
    NightSheet sheet;
    sheet.team = e.team;
    sheet.forfeit = forfeit;
    sheet.substitutes = e.subs;
    sheet.newSubstitutes = e.newSubs;
    sheet.linePositions = e.positions;
    for (int k = 1; k <= e.subs; ++k) sheet.substituteNumbers.push_back(e.list[static_cast<std::size_t>(k)]);
    const int last = std::clamp<int>(league.rules.bowlersPerTeam + e.subs, 0, kMaxBowlers);
    for (int b = 1; b <= last; ++b) sheet.lines.push_back(league.team(e.team).bowler(b));
    auto& sheets = night->progress.sheets;
    const auto at = static_cast<std::size_t>(e.sheetIndex);
    if (at < sheets.size())
        sheets[at] = std::move(sheet);
    else
        sheets.push_back(std::move(sheet));
}

// Step C and the confirmation.
Outcome scoreSheet(tui::Toolkit& tk, League& league, league::NightJournal* night, TeamEntry& e,
                   const SheetOpening& opening, bool replay) {
    Sheet sheet(tk, league, e, replay);
    sheet.open();
    bool edit = true;
    if (e.rejected) {
        sheet.displayPass(false);
    } else if (opening.how == Opening::ShowAndConfirm) {
        // Lines without a score lose their handicap, as they did when the
        // sheet was typed.
        sheet.displayPass(true);
        edit = false;
    }
    const bool matchPoint = league.rules.matchPoint == "Y";
    for (;;) {
        if (edit) {
            const SheetEvent ev = sheet.editPass();
            if (ev == SheetEvent::Restart) {
                tui::closeWindow(tk);
                return Outcome::Restart;
            }
            if (ev == SheetEvent::Total) sheet.displayPass(true);
        }
        std::string answer;
        for (;;) {
            const tui::Answer asked = askLetter(
                tk, matchPoint ? "Is this correct (Y/N)? : :" : "Correct (Y/N/<F>orfeit?: :",
                edit ? " " : opening.answer, kSheetHelp);
            answer = asked.text;
            if (!asked.escaped()) break;
            if (askAbort(tk)) {
                tui::closeWindow(tk);
                return Outcome::Abort;
            }
        }
        if (answer == "N") {
            e.rejected = true;
            edit = true;
            continue;
        }
        tui::closeWindow(tk);
        recordSheet(league, night, e, answer == "F");
        AcceptedSheet a;
        a.team = e.team;
        a.forfeit = answer == "F";
        a.substitutes = e.subs;
        a.totals = sheet.totals();
        a.substitutionList = e.list;
        updateSeasonStatistics(league, a);
        return Outcome::Accepted;
    }
}

// A sheet accepted before the night was broken off, set up again as it was:
// its substitutes in their positions with that night's games, its lineup.
void restoreSheet(League& league, TeamEntry& e, const NightSheet& sheet) {
    const int bpt = std::clamp<int>(league.rules.bowlersPerTeam, 0, kMaxBowlers);
    Team& team = league.team(e.team);
    e.subs = sheet.substitutes;
    e.newSubs = sheet.newSubstitutes;
    e.list = {};
    for (int k = 1; k <= e.subs; ++k) {
        e.list[static_cast<std::size_t>(k)] = sheet.substituteNumbers[static_cast<std::size_t>(k - 1)];
        team.bowler(bpt + k) = sheet.lines[static_cast<std::size_t>(bpt + k - 1)];
    }
    e.positions = sheet.linePositions;
    for (std::size_t k = 0; k < e.positions.size(); ++k)
        league.lineups[static_cast<std::size_t>(e.team)][k + 1] = static_cast<std::int16_t>(e.positions[k]);
}

}  // namespace

bool enterScores(tui::Toolkit& tk, League& league, league::Session& session, const NightInProgress* resumed) {
    clearWeeklyHighValues(league);
    Night night;
    night.runningSubs = std::clamp<int>(league.rules.substituteCount, 0, kMaxSubstitutes);
    const int teams = std::clamp<int>(league.rules.teamCount, 0, kMaxTeams);
    const int bpt = std::clamp<int>(league.rules.bowlersPerTeam, 0, kMaxBowlers);
    const bool makeup = session.makeupMode;
    const bool replay = makeup || resumed != nullptr;
    int accepted = 0;
    for (int p = 1; p <= teams; ++p) {
        TeamEntry e;
        e.team = league.laneTable[p];
        e.lanePosition = p;
        e.sheetIndex = accepted;
        if (e.team < 1 || e.team > teams) continue;
        const NightSheet* stored = nullptr;
        if (resumed && accepted < static_cast<int>(resumed->sheets.size()) &&
            resumed->sheets[static_cast<std::size_t>(accepted)].team == e.team)
            stored = &resumed->sheets[static_cast<std::size_t>(accepted)];
        for (;;) {
            SheetOpening opening{makeup && p > 1 ? Opening::ShowAndConfirm : Opening::Edit};
            if (stored) {
                restoreSheet(league, e, *stored);
                opening = {Opening::ShowAndConfirm, stored->forfeit ? "F" : "Y"};
                // Redone with PgUp, it is a sheet like any other.
                stored = nullptr;
            } else {
                if (!chooseSubstitutes(tk, league, session, night, e)) continue;
                int lines = bpt + e.subs;
                e.positions.clear();
                if (league.rules.matchPoint == "Y") {
                    lines = enterLineup(tk, league, e.team, p, lines, kSubsHelp);
                    for (int k = 1; k <= lines; ++k) e.positions.push_back(league.lineups[e.team][k]);
                } else {
                    for (int k = 1; k <= lines; ++k) e.positions.push_back(k);
                }
            }
            const Outcome o = scoreSheet(tk, league, session.night.get(), e, opening, replay);
            if (o == Outcome::Abort) return false;
            if (o == Outcome::Accepted) {
                night.runningSubs = std::min(night.runningSubs + e.newSubs, kMaxSubstitutes);
                std::vector<SubstituteLine>& subs = night.sheetSubs.emplace_back();
                for (int k = 1; k <= e.subs; ++k) {
                    const Slots& s = league.team(e.team).bowler(bpt + k).stats;
                    SubstituteLine& line = subs.emplace_back();
                    line.team = e.team;
                    line.substitute = e.list[static_cast<std::size_t>(k)];
                    for (std::size_t g = 0; g < 4; ++g) line.games[g] = s[slot::gameScore1 + static_cast<int>(g)];
                    line.handicap = s[slot::weekHandicap];
                }
                ++accepted;
                break;
            }
        }
    }
    league.rules.substituteCount = static_cast<std::int16_t>(night.runningSubs);
    league.substituteLines = severalTeams(night.sheetSubs);
    return true;
}

}  // namespace kegl::weekly
