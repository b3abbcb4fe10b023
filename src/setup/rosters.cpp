#include "setup/rosters.h"

#include <algorithm>
#include <string>

#include "setup/editors.h"
#include "setup/pickers.h"
#include "tui/fielded.h"
#include "tui/message.h"
#include "tui/numtext.h"
#include "tui/prompt.h"
#include "tui/windows.h"
#include "weekly/handicap.h"

namespace kegl::setup {

namespace k = platform::key;
using league::League;

namespace {

// A plain number without the sign position, as a field starts with it.
std::string digitsOf(float v) {
    std::string t = tui::plainNumber(v);
    if (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return t;
}

// "1", "2" and an empty answer pass: the answer must be part of "12".
bool partOf12(const std::string& answer) {
    std::string a = answer;
    while (!a.empty() && a.back() == ' ') a.pop_back();
    return std::string("12").find(a) != std::string::npos;
}

// The boxed question of a season start; asked until partOf12 (or any
// answer when check is off).
std::string ask(tui::Toolkit& tk, const std::string& title, std::string text, bool check) {
    for (;;) {
        int keep = 0;
        tui::editField(tk, {.row = 15, .col = 10, .title = title, .attr = tui::formAttr(tk)}, text, keep);
        if (!check || partOf12(text)) return text;
        tui::beep(tk);
    }
}

void seasonStartQuestions(tui::Toolkit& tk, League& league, league::Bowler& bowler) {
    namespace slot = league::slot;
    league::Slots& s = bowler.stats;
    const league::LeagueRules& r = league.rules;
    if (r.gamesToKeepAverage > 0) {
        const float mode = s[slot::averageMode];
        const std::string answer =
            ask(tk, " 1 = Calculate 2 = Keep average  ", mode == 0 ? "2" : digitsOf(mode), true);
        s[slot::averageMode] = static_cast<float>(tui::numberValue(answer));
    }
    if (s[slot::averageMode] == 2) {
        const std::string answer = ask(tk, " Average ", digitsOf(s[slot::average]), false);
        s[slot::average] = static_cast<float>(tui::numberValue(answer));
        weekly::handicapFromAverage(r, s);
    }
    if (r.mixedLeague == "Y") {
        const std::string answer = ask(tk, " 1 = Male 2 = Female  ", "1", true);
        s[slot::sex] = static_cast<float>(tui::numberValue(answer));
        // The sex is asked after the average: a woman's handicap is worked
        // out from her own base only now, so that the start file and the
        // first night carry it.
        weekly::handicapFromAverage(r, s);
    }
}

void midSeasonQuestion(tui::Toolkit& tk, League& league) {
    tui::openWindow(tk, {.row = 12, .col = 25, .height = 3, .width = 30, .attr = tui::formAttr(tk), .frameStyle = 10});
    tui::windowWrite(tk, 1, 1, "Start in mid season (Y/N)?: :");
    // The field sits in the blank between the two colons.
    tui::promptText(tk, {.entryText = "N", .width = 1, .row = 13, .column = 52, .helpTopic = 29});
    if (!escaped(tk)) {
        const std::string answer = tk.prompt.entryText;
        if (answer == "Y" || answer == "y") league.midSeasonStart = "Y";
        else league.midSeasonStart.clear();
    }
    tui::closeWindow(tk);
}

void teamNameForm(tui::Toolkit& tk, League& league) {
    const int teams = std::clamp<int>(league.rules.teamCount, 0, league::kMaxTeams);
    tui::openWindow(tk, {.row = 3, .col = 4, .height = std::min(teams + 2, 20), .width = 74,
                         .attr = tui::formAttr(tk)});
    tui::windowTitle(tk, 2, "Enter Team Names");
    auto place = [&](int t, int& row, int& column) {
        const bool left = t <= 18;
        const int windowRow = left ? t : t - 18;
        tui::windowWrite(tk, windowRow, left ? 5 : 40, tui::plainNumber(t) + "...");
        row = 3 + windowRow;
        column = left ? 12 : 47;  // the field covers the label's last character
    };
    for (const bool display : {true, false}) {
        int t = 1;
        while (t >= 1 && t <= teams) {
            int row = 0, column = 0;
            place(t, row, column);
            tk.lastKey = 0;
            tui::promptText(tk, {.entryText = league.team(t).name(), .width = 20, .row = row, .column = column,
                                 .helpTopic = 36, .displayOnly = display});
            league.team(t).name() = tk.prompt.entryText;
            if (display) {
                ++t;
                continue;
            }
            const int key = tk.lastKey;
            if (key == k::Esc || key == k::PgDn) {
                tui::closeWindow(tk);
                return;
            }
            if (key == k::Up) {
                t = t == 1 ? teams : t - 1;
            } else if (key == k::Down) {
                ++t;
            } else {
                league.currentTeam = t;
                if (league.midSeasonStart == "Y") editTeam(tk, league);
                ++t;
            }
        }
    }
    tui::closeWindow(tk);
}

}  // namespace

void askMidSeasonAndTeamNames(tui::Toolkit& tk, League& league) {
    midSeasonQuestion(tk, league);
    if (escaped(tk)) return;
    teamNameForm(tk, league);
}

void enterBowlerNames(tui::Toolkit& tk, League& league) {
    const int teams = std::clamp<int>(league.rules.teamCount, 0, league::kMaxTeams);
    const int bowlers = std::clamp<int>(league.rules.bowlersPerTeam, 0, league::kMaxBowlers);
    showValidKeys(tk);
    int t = 1;
    while (t <= teams) {
        tui::openWindow(tk, {.row = 5, .col = 25, .height = bowlers + 3, .width = 30, .attr = tui::formAttr(tk),
                             .explode = 0});
        tui::windowTitle(tk, 2, "[ " + league.team(t).name() + " ]");
        tui::windowTitle(tk, 5, "[ Enter Bowlers Names ]");
        int nextTeam = t + 1;
        for (const bool display : {true, false}) {
            int b = 1;
            while (b >= 1 && b <= bowlers) {
                tk.lastKey = 0;
                tui::promptText(tk, {.entryText = league.team(t).bowler(b).name, .width = 20, .row = b + 5,
                                     .column = 30, .helpTopic = 37, .displayOnly = display});
                league.team(t).bowler(b).name = tk.prompt.entryText;
                if (display) {
                    ++b;
                    continue;
                }
                const int key = tk.lastKey;
                if (key == k::Esc) {
                    tui::closeWindow(tk);
                    tui::closeWindow(tk);
                    tk.lastKey = k::Esc;
                    return;
                }
                if (key == k::PgUp || key == k::PgDn) {
                    const int other = key == k::PgUp ? t - 1 : t + 1;
                    if (other < 1 || other > teams) {
                        tui::beep(tk);
                        continue;
                    }
                    nextTeam = other;
                    break;
                }
                if (key == k::Up) {
                    b = b == 1 ? bowlers : b - 1;
                } else if (key > 0) {
                    ++b;  // Down and the other extended keys
                } else {
                    if (league.midSeasonStart == "Y") {
                        league.currentTeam = t;
                        league.currentPosition = b;
                        editBowler(tk, league);
                    } else {
                        seasonStartQuestions(tk, league, league.team(t).bowler(b));
                    }
                    ++b;
                }
            }
        }
        tui::closeWindow(tk);
        t = nextTeam;
    }
    tui::closeWindow(tk);  // the key help box
}

}  // namespace kegl::setup
