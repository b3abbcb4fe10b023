#include "league/reset.h"

#include "tui/choice.h"
#include "tui/message.h"

namespace kegl::league {

int askYesNo(tui::Toolkit& tk, int row, int col, const std::string& question, int highlighted) {
    int value = highlighted;
    tui::choicePrompt(tk, {.row = row, .col = col, .pair = tui::pair::NoYes, .normalAttr = tk.menuColours.dropAttr,
                           .highlightAttr = tk.menuColours.dropSelectAttr}, question, value);
    return value;
}

bool askUnsavedData(tui::Toolkit& tk, const League& league) {
    if (league.dataChanged != "T") return true;
    return askYesNo(tk, 15, 10, "Data has not been saved, Continue anyway?", 0) == 1;
}

void zeroScores(League& league) {
    for (int t = 1; t <= league.rules.teamCount && t <= kMaxTeams; ++t) {
        Team& team = league.team(t);
        team.teamStats().fill(0);
        for (int b = 1; b <= league.rules.bowlersPerTeam && b <= kMaxBowlers; ++b) {
            Slots& s = team.bowler(b).stats;
            for (int i = 0; i < kSlots; ++i)
                if (i != slot::average && i != slot::sex && i != slot::averageMode) s[i] = 0;
        }
    }
    for (int i = 1; i <= league.rules.substituteCount && i <= kMaxSubstitutes; ++i)
        league.substitute(i).stats.fill(0);
    league.substituteLines.clear();
    // A new season's books: the dues rules stay, the ledger starts again.
    league.dues.ledger = {};
    for (int i = 1; i <= kHighScores; ++i) league.highScores[i] = Record{};
    for (StandingsRow& row : league.standings) row = StandingsRow{};
}

void zeroTeamStandings(League& league) {
    for (int t = 1; t <= league.rules.teamCount && t <= kMaxTeams; ++t) league.team(t).teamStats().fill(0);
}

Next clearScores(tui::Toolkit& tk, League& league) {
    tui::beep(tk);
    const int answer = askYesNo(tk, 15, 10, "Do you wish to zero scores and leave only teams and bowlers names");
    if (answer == tui::kChoiceEscaped) return Next::RebuildMenu;
    if (answer == 1) zeroScores(league);
    return Next::LoopTop;
}

Next clearTeamStandings(tui::Toolkit& tk, League& league) {
    const int answer = askYesNo(tk, 15, 10, "Do you wish to zero Team Standings");
    if (answer == tui::kChoiceEscaped) return Next::RebuildMenu;
    if (answer == 1) {
        zeroTeamStandings(league);
        tui::messageBox(tk, "Team scores now Zero");
    }
    return Next::LoopTop;
}

}  // namespace kegl::league
