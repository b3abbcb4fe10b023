#include "setup/rosters.h"

#include <algorithm>
#include <string>

#include "dialogs/pickers.h"
#include "setup/editors.h"
#include "tui/fielded.h"
#include "tui/form.h"
#include "tui/message.h"
#include "text/numtext.h"
#include "tui/prompt.h"
#include "tui/windows.h"
#include "weekly/handicap.h"

namespace kegl::setup {

namespace {

// Where its windows stand.
// "Start in mid season (Y/N)?"
constexpr tui::Place kMidSeasonWindow{12, 25, 3, 30};
// the team names, two columns
constexpr tui::Place kTeamNamesWindow{3, 4, 0, 74};
// a team's bowler names
constexpr tui::Place kBowlerNamesWindow{5, 25, 0, 30};

}  // namespace

using league::League;

namespace {

// A plain number without the sign position, as a field starts with it.
std::string digitsOf(float v) {
    std::string t = text::plainNumber(v);
    if (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return t;
}

// "1", "2" and an empty answer pass: the answer must be part of "12".
bool partOf12(const std::string& answer) {
    std::string a = answer;
    while (!a.empty() && a.back() == ' ') a.pop_back();
    // With the blanks gone "2 " is found at place 1 and passes, while "3" is not found and is
    // asked again. An empty string is found at place 0, which is why a cleared field passes.
    return std::string("12").find(a) != std::string::npos;
}

// The boxed question of a season start; asked until partOf12 (or any
// answer when check is off).
tui::Answer ask(tui::Toolkit& tk, const std::string& title, std::string text, bool check) {
    for (;;) {
        const tui::Answer answer =
            tui::editField(tk, {.row = 15, .col = 10, .title = title, .attr = tui::formAttr(tk)}, text);
        text = answer.text;
        if (!check || partOf12(text)) return answer;
        tui::beep(tk);
    }
}

// The questions after a new bowler's name; whether the last one asked was
// left with Esc.
bool seasonStartQuestions(tui::Toolkit& tk, const League& league, league::Bowler& bowler) {
    namespace slot = league::slot;
    league::Slots& s = bowler.stats;
    const league::LeagueRules& r = league.rules;
    bool escaped = false;
    if (r.gamesToKeepAverage > 0) {
        const float mode = s[slot::averageMode];
        const tui::Answer answer =
            ask(tk, " 1 = Calculate 2 = Keep average  ", mode == 0 ? "2" : digitsOf(mode), true);
        s[slot::averageMode] = static_cast<float>(text::numberValue(answer.text));
        escaped = answer.escaped();
    }
    if (s[slot::averageMode] == 2) {
        const tui::Answer answer = ask(tk, " Average ", digitsOf(s[slot::average]), false);
        s[slot::average] = static_cast<float>(text::numberValue(answer.text));
        weekly::handicapFromAverage(r, s);
        escaped = answer.escaped();
    }
    if (r.mixedLeague == "Y") {
        const tui::Answer answer = ask(tk, " 1 = Male 2 = Female  ", "1", true);
        s[slot::sex] = static_cast<float>(text::numberValue(answer.text));
        // The sex is asked after the average: a woman's handicap is worked
        // out from her own base only now, so that the start file and the
        // first night carry it.
        weekly::handicapFromAverage(r, s);
        escaped = answer.escaped();
    }
    return escaped;
}

// False after Esc.
bool midSeasonQuestion(tui::Toolkit& tk, league::Session& session) {
    tui::openWindow(tk, tui::boxAt(kMidSeasonWindow, tui::formAttr(tk), {.frameStyle = 10}));
    tui::windowWrite(tk, 1, 1, "Start in mid season (Y/N)?: :");
    // The field sits in the blank between the two colons.
    const tui::Answer answer =
        tui::promptText(tk, {.entryText = "N", .width = 1, .row = 13, .column = 52, .helpTopic = 29});
    if (!answer.escaped()) {
        if (answer.text == "Y" || answer.text == "y") session.midSeasonStart = true;
        else session.midSeasonStart = false;
    }
    tui::closeWindow(tk);
    return !answer.escaped();
}

// The names of the teams; false when the form was left with Esc, or the
// team editor opened from its last name was.
bool teamNameForm(tui::Toolkit& tk, League& league, league::Session& session) {
    const int teams = std::clamp<int>(league.rules.teamCount, 0, league::kMaxTeams);
    tui::openWindow(tk, tui::boxAt(kTeamNamesWindow.withHeight(std::min(teams + 2, 20)), tui::formAttr(tk)));
    tui::windowTitle(tk, 2, "Enter Team Names");
    tui::Form form{.fields = {}, .keys = {.upFromFirst = tui::AtEdge::Wraps, .pastLast = tui::AtEdge::Ends,
                            .pgUp = tui::PageKey::GoesOn, .pgDn = tui::PageKey::Ends}};
    for (int t = 1; t <= teams; ++t) {
        const bool left = t <= 18;
        // The field covers the label's last character.
        form.fields.push_back({.row = 3 + (left ? t : t - 18), .column = left ? 12 : 47, .width = 20,
                               .helpTopic = 36});
    }
    bool editorEscaped = false;
    const tui::FormHooks hooks{
        .ask =
            [&](int i, bool display) {
                const int t = i + 1;
                const bool left = t <= 18;
                editorEscaped = false;  // what is left with Esc now is the next name
                tui::windowWrite(tk, left ? t : t - 18, left ? 5 : 40, text::plainNumber(t) + "...");
                const tui::Answer answer =
                    tui::askFormField(tk, form.fields[static_cast<std::size_t>(i)], league.team(t).name(), display);
                league.team(t).name() = answer.text;
                return answer;
            },
        .take = [](int, const tui::Answer&) { return true; },
        .entered =
            [&](int i, int) {
                session.currentTeam = i + 1;
                editorEscaped = session.midSeasonStart && editTeam(tk, league, session) == tui::FormEnd::Escaped;
            },
    };
    tui::displayForm(form, hooks);
    const tui::FormLeft end = tui::editForm(tk, form, hooks);
    tui::closeWindow(tk);
    return end.end != tui::FormEnd::Escaped && !editorEscaped;
}

}  // namespace

bool askMidSeasonAndTeamNames(tui::Toolkit& tk, League& league, league::Session& session) {
    return midSeasonQuestion(tk, session) && teamNameForm(tk, league, session);
}

bool enterBowlerNames(tui::Toolkit& tk, League& league, league::Session& session) {
    const int teams = std::clamp<int>(league.rules.teamCount, 0, league::kMaxTeams);
    const int bowlers = std::clamp<int>(league.rules.bowlersPerTeam, 0, league::kMaxBowlers);
    tui::Form form{.fields = {}, .keys = {.upFromFirst = tui::AtEdge::Wraps, .pastLast = tui::AtEdge::Ends,
                            .pgUp = tui::PageKey::StepsRecord, .pgDn = tui::PageKey::StepsRecord}};
    for (int b = 1; b <= bowlers; ++b)
        form.fields.push_back({.row = b + 5, .column = 30, .width = 20, .helpTopic = 37});
    dialogs::showValidKeys(tk);
    // Whether what the last name's Enter opened was left with Esc.
    bool questionsEscaped = false;
    int t = 1;
    const tui::FormHooks hooks{
        .ask =
            [&](int i, bool display) {
                questionsEscaped = false;
                league::Bowler& bowler = league.team(t).bowler(i + 1);
                const tui::Answer answer =
                    tui::askFormField(tk, form.fields[static_cast<std::size_t>(i)], bowler.name, display);
                bowler.name = answer.text;
                return answer;
            },
        .take = [](int, const tui::Answer&) { return true; },
        .entered =
            [&](int i, int key) {
                if (key != 0) return;  // only Enter asks the rest of the bowler
                if (session.midSeasonStart) {
                    session.currentTeam = t;
                    session.currentPosition = i + 1;
                    questionsEscaped = editBowler(tk, league, session) == tui::FormEnd::Escaped;
                } else {
                    questionsEscaped = seasonStartQuestions(tk, league, league.team(t).bowler(i + 1));
                }
            },
    };
    while (t <= teams) {
        tui::openWindow(tk, tui::boxAt(kBowlerNamesWindow.withHeight(bowlers + 3), tui::formAttr(tk), {.explode = 0}));
        tui::windowTitle(tk, 2, "[ " + league.team(t).name() + " ]");
        tui::windowTitle(tk, 5, "[ Enter Bowlers Names ]");
        tui::displayForm(form, hooks);
        int nextTeam = t + 1;
        int from = -1;
        for (;;) {
            const tui::FormLeft left = tui::editForm(tk, form, hooks, from);
            if (left.end == tui::FormEnd::Escaped) {
                tui::closeWindow(tk);
                tui::closeWindow(tk);
                return false;
            }
            if (!left.record) break;
            const int other = left.end == tui::FormEnd::PgUp ? t - 1 : t + 1;
            if (other >= 1 && other <= teams) {
                nextTeam = other;
                break;
            }
            tui::beep(tk);  // no team before the first or after the last
            from = left.at;
        }
        tui::closeWindow(tk);
        t = nextTeam;
    }
    tui::closeWindow(tk);  // the key help box
    return !questionsEscaped;
}

}  // namespace kegl::setup
