/*
 * Takes the operator through the entries that come before and around the score sheets: date, week
 * number, starting lane, the team on each lane and a team's lineup. Each accepted value goes
 * straight into the league, and the night's stage is noted after it. Esc is passed on through
 * tk.lastKey rather than a return value in most steps, so callers test escaped before going on,
 * and the steps set or clear that key where an earlier one could mislead. Windows form a stack, so
 * every way out of a step closes what it opened.
 */
#include "weekly/nightsteps.h"

#include <algorithm>
#include <array>

#include "league/reset.h"
#include "tui/calendar.h"
#include "tui/fielded.h"
#include "tui/keyboard.h"
#include "tui/message.h"
#include "tui/numtext.h"
#include "tui/poplist.h"
#include "tui/prompt.h"
#include "tui/screen.h"
#include "tui/services.h"
#include "tui/text.h"
#include "tui/windows.h"

namespace kegl::weekly {

namespace k = platform::key;
using league::League;

namespace {

constexpr char kCheckMark = '\xFB';

std::string twoWide(int n) { return tui::rightAligned(std::to_string(n), 2); }

// Rounded up, so 7 teams give 4 rows or lane pairs, the last one half filled.
int half(const League& league) { return (league.rules.teamCount + 1) / 2; }

// The sheets head every lane pair with two digits a lane.
constexpr int kHighestLane = 99;

// The second lane of the last pair when the night starts on startingLane.
int lastLane(const League& league, int startingLane) {
    // 12 teams starting on lane 5 fill 6 pairs and end on lane 16.
    return startingLane + 2 * std::clamp<int>(half(league), 0, league::kMaxTeams / 2) - 1;
}

const std::string& teamName(const League& league, int team) {
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return team >= 1 && team <= league::kMaxTeams ? league.team(team).name() : none;
}

// A table from a schedule file still has to name every team once.
bool laneTableComplete(const League& league) {
    std::array<bool, league::kMaxTeams + 1> seen{};
    // The file's count may be below the team count, and the positions after it then still hold
    // older entries. With as many positions as teams, no repeat and no number out of range, every
    // team is there once.
    for (int p = 1; p <= league.rules.teamCount; ++p) {
        const int t = league.laneTable[p];
        if (t < 1 || t > league.rules.teamCount || seen[t]) return false;
        seen[t] = true;
    }
    return true;
}

void teamAlreadyAssigned(tui::Toolkit& tk) {
    tui::beep(tk);
    tui::openWindow(tk, {.row = 21, .col = 20, .height = 3, .width = 36, .attr = tui::formAttr(tk), .frameStyle = 1});
    tui::windowTitle(tk, 5, "[ Press any key ]");
    tui::windowWriteCentred(tk, 1, "Team Already assigned");
    tui::readKey(tk);
    tui::closeWindow(tk);
}

// The lanes typed by hand; false after Esc.
bool typeLanes(tui::Toolkit& tk, League& league) {
    const int teams = std::clamp<int>(league.rules.teamCount, 0, league::kMaxTeams);
    const int rows = half(league);
    const int attr = tui::formAttr(tk);
    // The question window is opened first and the team list on top of it, so the window calls
    // below write into the list. The lane number and the prompt use screen coordinates instead.
    tui::openWindow(tk, {.row = 21, .col = 22, .height = 3, .width = 36, .attr = attr});
    tui::windowWrite(tk, 1, 2, "What team bowled on lane     :  :");
    tui::openWindow(tk, {.row = 1, .col = 10, .height = rows + 2, .width = 60, .attr = attr, .shadow = 0});
    for (int i = 1; i <= rows; ++i) {
        tui::windowWrite(tk, i, 2, twoWide(i) + "..." + teamName(league, i));
        // With 7 teams the left column holds 1 to 4 and the right 5 to 7, leaving the last row's
        // right side empty.
        if (rows + i <= teams) tui::windowWrite(tk, i, 30, twoWide(rows + i) + "..." + teamName(league, rows + i));
    }
    std::array<bool, league::kMaxTeams + 1> placed{};
    // The position moves on only when a team is accepted; a refused entry asks for the same lane
    // again.
    for (int p = 1; p <= teams;) {
        // Position 1 is the starting lane itself: from lane 5, position 3 is lane 7.
        tui::writeText(tk, 22, 50, attr, twoWide(league.startingLane + p - 1));
        tui::promptText(tk, {.entryText = " ", .width = 2, .row = 22, .column = 53, .helpTopic = 25});
        // Teams typed before Esc stay in laneTable; undoing them is left to the caller.
        if (escaped(tk)) {
            tui::closeWindow(tk);
            tui::closeWindow(tk);
            return false;
        }
        const int team = tui::roundedInt(tk.prompt.entryText);
        if (team < 1 || team > teams) {
            tui::beep(tk);
            continue;
        }
        // Refusing a repeat means that each team has exactly one position when the loop ends.
        if (placed[team]) {
            teamAlreadyAssigned(tk);
            continue;
        }
        placed[team] = true;
        league.laneTable[p] = static_cast<std::int16_t>(team);
        // The mark goes just left of the team's number. With 12 teams, team 9 is in the right
        // column on row 3.
        const bool left = team <= rows;
        tui::windowPrint(tk, left ? team : team - rows, left ? 1 : 29, tui::messageAttr(tk), std::string(1, kCheckMark));
        ++p;
    }
    // Positions a former, larger league left behind name no team.
    for (int p = teams + 1; p <= league::kMaxTeams; ++p) league.laneTable[p] = 0;
    tui::closeWindow(tk);
    tui::closeWindow(tk);
    return true;
}

}  // namespace

std::string askLetter(tui::Toolkit& tk, const std::string& question, const std::string& preset) {
    tui::openWindow(tk, {.row = 22, .col = 25, .height = 3, .width = 30, .attr = tui::formAttr(tk), .frameStyle = 10,
                         .shadow = 0});
    tui::windowWrite(tk, 1, 3, question);
    std::string answer;
    for (;;) {
        // Under the help topic of the form it is asked in.
        tui::promptText(tk, {.entryText = preset, .width = 1, .row = 23, .column = 51,
                             .helpTopic = tk.prompt.helpTopic});
        if (escaped(tk)) {
            // Esc answers N but stays in tk.lastKey, so a caller can still tell it from a typed N.
            answer = "N";
            break;
        }
        answer = tui::upperCased(tk.prompt.entryText);
        // The same five letters pass whatever the question, so each caller decides what the ones
        // it does not offer mean.
        if (answer.size() == 1 && std::string("YNFDP").find(answer[0]) != std::string::npos) break;
        tui::beep(tk);  // the falling sweep, whatever the sound setting
    }
    tui::closeWindow(tk);
    return answer;
}

bool askAbort(tui::Toolkit& tk) {
    const bool yes = league::askYesNo(tk, 15, 10, "Abort?") == 1;
    // Yes leaves Esc behind, so code that tests only the key also goes out; No clears the key, and
    // an Esc that led to the question is forgotten.
    tk.lastKey = yes ? k::Esc : 0;
    return yes;
}

std::string dateText(int month, int day, int year) {
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    // A month outside 1..12 gives an empty name instead of reading past the table.
    const std::string name = month >= 1 && month <= 12 ? kMonths[month - 1] : "";
    return name + " " + tui::plainNumber(day) + " " + tui::plainNumber(year);
}

void enterDateAndWeek(tui::Toolkit& tk, League& league, bool offerStoredDate) {
    int day = 1, month = 1, year = 1990, weekday = 0;
    tui::getDate(tk.console, day, month, year, weekday);
    // Today's date replaces the stored one unless that is to be offered and is not empty.
    if (!offerStoredDate || league.weekDateText.empty()) league.weekDateText = dateText(month, day, year);
    tui::showCalendar(tk, {.row = 7, .col = 22, .month = month, .day = day, .year = year,
                           .attr = tui::messageAttr(tk)});
    tui::openWindow(tk, {.row = 20, .col = 15, .height = 3, .width = 50, .attr = tui::formAttr(tk)});
    tui::windowWrite(tk, 1, 2, "Please enter the date:");
    tui::PromptField date{.entryText = league.weekDateText, .width = 20, .row = 21, .column = 39, .helpTopic = 23};
    // The field is run twice, first only to show it and then to edit it. The key is cleared in
    // between so that one left from before cannot pass for the operator's Esc.
    date.displayOnly = true;
    tui::promptText(tk, date);
    date.entryText = tk.prompt.entryText;  // as the display pass left it
    date.displayOnly = false;
    tk.lastKey = 0;
    tui::promptText(tk, date);
    if (escaped(tk)) {
        tui::closeWindow(tk);
        tui::closeWindow(tk);
        return;
    }
    league.weekDateText = tk.prompt.entryText;
    // Noted only once the date is stored, so a resumed night that finds this stage can offer that
    // date again.
    league::noteNightStage(league, league::nightStage::dateTaken);
    tui::clearWindow(tk);
    tui::windowWrite(tk, 1, 2, "Please enter the Week Number:");
    // After week 7 it offers 8; after week 99 it offers 99 again.
    std::string preset = tui::plainNumber(std::min(league.weekNumber + 1, 99));
    for (;;) {
        tui::promptNumber(tk, {.entryText = preset, .width = 2, .row = 21, .column = 46, .helpTopic = 48,
                               .allowedChars = "1234567890"});
        // The week number stays as it was, and the Esc left in tk.lastKey stops enterStartingLane.
        if (escaped(tk)) break;
        // A league has weeks 1..99.
        const int week = tui::roundedInt(tk.prompt.entryText);
        if (week >= 1 && week <= 99) {
            league.weekNumber = static_cast<std::int16_t>(week);
            league::noteNightStage(league, league::nightStage::weekTaken);
            break;
        }
        tui::beep(tk);
        // The refused entry is offered again for correction, not the first preset.
        preset = tk.prompt.entryText;
    }
    // The entry window closes first, then the calendar under it.
    tui::closeWindow(tk);
    tui::closeWindow(tk);
}

void enterStartingLane(tui::Toolkit& tk, League& league, bool offerStoredDate) {
    enterDateAndWeek(tk, league, offerStoredDate);
    if (escaped(tk)) return;
    // The date and week are in the league by now, so it counts as changed even if Esc follows at
    // the lane.
    league.dataChanged = "T";
    std::string text = league.startingLane < 2 ? "1" : std::to_string(league.startingLane);
    for (;;) {
        int keep = 0;
        tk.currentHelpTopic = 24;
        tui::editField(tk, {.row = 15, .col = 10, .title = "Starting lane", .attr = tui::formAttr(tk)}, text, keep);
        if (escaped(tk)) return;
        const int lane = tui::roundedInt(text);
        // Pairs begin on an odd lane, and the last lane must still fit two digits. With 12 teams
        // 87 is the highest start, ending on 98; 89 would end on 100 and is refused.
        if (lane >= 1 && lane % 2 != 0 && lastLane(league, lane) <= kHighestLane) {
            league.startingLane = static_cast<std::int16_t>(lane);
            league::noteNightStage(league, league::nightStage::laneTaken);
            return;
        }
        tui::messageBox(tk, "You must start on an odd numbered lane");
    }
}

void enterLaneAssignments(tui::Toolkit& tk, League& league, bool fromFile) {
    const int rows = half(league);
    // A complete table goes straight to confirmation; otherwise the lanes are typed first.
    bool typed = fromFile && laneTableComplete(league);
    for (;;) {
        if (!typed && !typeLanes(tk, league)) {
            tk.lastKey = k::Esc;
            return;
        }
        typed = true;
        tui::openWindow(tk, {.row = 1, .col = 10, .height = rows + 2, .width = 60, .attr = tui::formAttr(tk),
                             .shadow = 0});
        for (int r = 1; r <= rows; ++r) {
            // Row r shows the pair on positions 2r - 1 and 2r, so row 3 has positions 5 and 6.
            // With an odd number of teams the last row has no opponent.
            tui::windowWrite(tk, r, 2, teamName(league, league.laneTable[2 * r - 1]));
            if (2 * r <= league.rules.teamCount) tui::windowWrite(tk, r, 30, teamName(league, league.laneTable[2 * r]));
        }
        const std::string answer = askLetter(tk, "Correct (Y/N/<P>osition: :", "Y");
        // Kept before the window closes and put back afterwards, so the caller sees Esc whatever
        // closing does to the key.
        const bool esc = escaped(tk);
        tui::closeWindow(tk);
        if (esc) {
            tk.lastKey = k::Esc;
            return;
        }
        // N and P both lead back to typing all lanes; any other letter askLetter lets through
        // confirms the table.
        if (answer != "N" && answer != "P") {
            league::noteNightStage(league, league::nightStage::lanesTaken);
            tk.lastKey = 0;
            return;
        }
        typed = false;
    }
}

int enterLineup(tui::Toolkit& tk, League& league, int team, int /*lanePosition*/, int lines) {
    lines = std::clamp(lines, 0, league::kMaxBowlers);
    // Filled with roster numbers in bowling order, the first bowler at index 1. The return value
    // says how many of them were really placed.
    auto& order = league.lineups[static_cast<std::size_t>(team)];
    auto instructions = [&] {
        tui::openWindow(tk, {.row = 19, .col = 10, .height = 5, .width = 60, .attr = tui::messageAttr(tk)});
        tui::windowWriteCentred(tk, 1, "Place bowlers in proper lineup by selecting them in the");
        tui::windowWriteCentred(tk, 2, "order they bowl by using arrow keys and ENTER to select");
        tui::windowWriteCentred(tk, 3, "Press ESC after the last present bowler if subs are used!");
    };
    tk.itemList.fill("");
    tk.itemList[0] = "Select Bowlers";
    for (int i = 1; i <= lines; ++i) {
        // The first character is a place kept for the check mark, so marking a bowler does not
        // shift the name.
        tk.itemList[static_cast<std::size_t>(i)] = "\xFF" + league.team(team).bowler(i).name;
        order[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    }
    int placed = 0;
    for (;;) {
        instructions();
        placed = 0;
        for (int e = 1; e <= lines; ++e) {
            // The list opens on the first place still to be filled, so ENTER alone keeps the
            // present order.
            int choice = e;
            tk.lastKey = 0;
            tui::popList(tk, {.row = 8, .col = 28, .height = lines + 2, .width = 24, .count = lines}, choice);
            // Esc ends the lineup with the bowlers placed so far; those not reached stay behind
            // them in the order.
            if (escaped(tk) || choice < 1 || choice > lines) break;
            // Names and roster numbers share an index and must be swapped together. Choosing row 4
            // first turns 1, 2, 3, 4 into 4, 2, 3, 1.
            std::swap(tk.itemList[static_cast<std::size_t>(e)], tk.itemList[static_cast<std::size_t>(choice)]);
            std::swap(order[static_cast<std::size_t>(e)], order[static_cast<std::size_t>(choice)]);
            std::string& item = tk.itemList[static_cast<std::size_t>(e)];
            if (!item.empty()) item[0] = kCheckMark;
            placed = e;
        }
        tui::closeWindow(tk);
        tui::openWindow(tk, {.row = 8, .col = 28, .height = placed + 2, .width = 24, .attr = tui::formAttr(tk)});
        for (int i = 1; i <= placed; ++i) {
            std::string item = tk.itemList[static_cast<std::size_t>(i)];
            if (!item.empty()) item[0] = ' ';
            tui::windowWrite(tk, i, 2, item);
        }
        const std::string answer = askLetter(tk, "Is this correct (Y/N)? : :", "Y");
        tui::closeWindow(tk);
        // Any answer but Y, Esc included, runs the selection again from the order as it now
        // stands.
        if (answer == "Y") break;
    }
    // A lineup longer than the rules' team size is accepted, and the operator is told to correct
    // the games won and lost by hand.
    if (placed > league.rules.bowlersPerTeam) {
        tui::openWindow(tk, {.row = 8, .col = 18, .height = 8, .width = 45, .attr = tui::messageAttr(tk)});
        tui::windowWriteCentred(tk, 1, "After this lineup, the games won / lost");
        tui::windowWriteCentred(tk, 2, "will be incorrect for these two teams");
        tui::windowWriteCentred(tk, 3, "You will have to edit them  before");
        tui::windowWriteCentred(tk, 4, "saving or printing the data");
        tui::beep(tk);
        tui::pressAnyKey(tk);
        tui::closeWindow(tk);
    }
    // Esc is a normal way to end a short lineup, so it must not reach the caller as a wish to
    // leave.
    tk.lastKey = 0;
    return placed;
}

}  // namespace kegl::weekly
