/*
 * Leads the secretary through the questions that come before a night's score sheets and, in
 * match-point leagues, through each team's lineup. The answers go straight into the league as they
 * are accepted, and each finished step notes its stage in the session, which a resumed night reads
 * to decide what to offer again. The date comes first, then the week number, the starting lane and
 * the team of every lane position, because the lane prompts count from the starting lane. Esc
 * gives up a step with false and undoes nothing here; runNight puts the league and session back.
 */
#include "weekly/nightsteps.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dialogs/questions.h"
#include "tui/calendar.h"
#include "tui/fielded.h"
#include "tui/keyboard.h"
#include "tui/message.h"
#include "text/numtext.h"
#include "tui/poplist.h"
#include "tui/prompt.h"
#include "tui/screen.h"
#include "tui/services.h"
#include "text/text.h"
#include "tui/windows.h"

namespace kegl::weekly {

namespace {

// Where its windows stand.
// "Team Already assigned"
constexpr tui::Place kAssignedWindow{21, 20, 3, 36};
// "What team bowled on lane"
constexpr tui::Place kLaneQuestionWindow{21, 22, 3, 36};
// the teams, in two columns, while lanes are typed or confirmed
constexpr tui::Place kTeamsWindow{1, 10, 0, 60};
// the one-letter question
constexpr tui::Place kLetterWindow{22, 25, 3, 30};
// the date and the week number
constexpr tui::Place kDateWindow{20, 15, 3, 50};
// how to place the bowlers in their lineup
constexpr tui::Place kLineupHintWindow{19, 10, 5, 60};
// the lineup placed, to confirm
constexpr tui::Place kLineupWindow{8, 28, 0, 24};
// the games won and lost to edit after a longer lineup
constexpr tui::Place kLineupWarningWindow{8, 18, 8, 45};

}  // namespace

namespace k = platform::key;
using league::League;

namespace {

constexpr char kCheckMark = '\xFB';
constexpr int kLanesHelp = 25;
constexpr int kWeekHelp = 48;

std::string twoWide(int n) { return text::rightAligned(std::to_string(n), 2); }

// Rounded up, so an odd count puts the extra team in the left column: 7 teams give 4 rows, with 1
// to 4 on the left and 5 to 7 on the right.
int half(const League& league) { return (league.rules.teamCount + 1) / 2; }

// The sheets head every lane pair with two digits a lane.
constexpr int kHighestLane = 99;

// The second lane of the last pair when the night starts on startingLane.
int lastLane(const League& league, int startingLane) {
    // Two lanes a pair: 8 teams starting on lane 5 end on 5 + 2 * 4 - 1 = 12. Seven teams also
    // need four pairs and end on 12.
    return startingLane + 2 * std::clamp<int>(half(league), 0, league::kMaxTeams / 2) - 1;
}

// The empty name is static because a reference is returned; it stands for a number outside the
// team table, such as the 0 of an unfilled position.
const std::string& teamName(const League& league, int team) {
    static const std::string none;
    return team >= 1 && team <= league::kMaxTeams ? league.team(team).name() : none;
}

// A table from a schedule file still has to name every team once.
bool laneTableComplete(const League& league) {
    std::array<bool, league::kMaxTeams + 1> seen{};
    for (int p = 1; p <= league.rules.teamCount; ++p) {
        const int t = league.laneTable[p];
        // The range is tested before seen is indexed. With teamCount entries, all in range and
        // none repeated, no team can be missing.
        if (t < 1 || t > league.rules.teamCount || seen[t]) return false;
        seen[t] = true;
    }
    return true;
}

void teamAlreadyAssigned(tui::Toolkit& tk) {
    tui::beep(tk);
    tui::openWindow(tk, tui::boxAt(kAssignedWindow, tui::formAttr(tk), {.frameStyle = 1}));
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
    tui::openWindow(tk, tui::boxAt(kLaneQuestionWindow, attr));
    tui::windowWrite(tk, 1, 2, "What team bowled on lane     :  :");
    tui::openWindow(tk, tui::boxAt(kTeamsWindow.withHeight(rows + 2), attr, {.shadow = 0}));
    for (int i = 1; i <= rows; ++i) {
        tui::windowWrite(tk, i, 2, twoWide(i) + "..." + teamName(league, i));
        if (rows + i <= teams) tui::windowWrite(tk, i, 30, twoWide(rows + i) + "..." + teamName(league, rows + i));
    }
    std::array<bool, league::kMaxTeams + 1> placed{};
    // p advances only when a team is accepted, so a refused entry asks for the same lane again.
    for (int p = 1; p <= teams;) {
        // Position 1 is the starting lane: with a start on 5, position 3 is lane 7.
        tui::writeText(tk, 22, 50, attr, twoWide(league.startingLane + p - 1));
        const tui::Answer typed =
            tui::promptText(tk, {.entryText = " ", .width = 2, .row = 22, .column = 53, .helpTopic = kLanesHelp});
        if (typed.escaped()) {
            // One close for the list of teams and one for the question beneath it; every way out
            // needs both.
            tui::closeWindow(tk);
            tui::closeWindow(tk);
            return false;
        }
        const int team = text::roundedInt(typed.text);
        if (team < 1 || team > teams) {
            tui::beep(tk);
            continue;
        }
        if (placed[team]) {
            teamAlreadyAssigned(tk);
            continue;
        }
        placed[team] = true;
        // Written at once, so Esc halfway leaves a table partly old and partly new. The caller
        // must not go on with it after false.
        league.laneTable[p] = static_cast<std::int16_t>(team);
        const bool left = team <= rows;
        // The mark lands just before the team's number. With 8 teams, team 6 is in the right
        // column, row 6 - 4 = 2, column 29.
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

// Returns one capital letter. After Esc the text is "N" but the key is kept, so a caller that must
// tell Esc from a typed N has to test escaped().
tui::Answer askLetter(tui::Toolkit& tk, const std::string& question, const std::string& preset, int helpTopic) {
    tui::openWindow(tk, tui::boxAt(kLetterWindow, tui::formAttr(tk), {.frameStyle = 10, .shadow = 0}));
    tui::windowWrite(tk, 1, 3, question);
    tui::Answer answer;
    for (;;) {
        answer = tui::promptText(tk, {.entryText = preset, .width = 1, .row = 23, .column = 51, .helpTopic = helpTopic});
        if (answer.escaped()) {
            answer.text = "N";
            break;
        }
        answer.text = text::upperCased(answer.text);
        // The size is tested first, so an empty answer is refused before its first letter is read.
        if (answer.text.size() == 1 && std::string("YNFDP").find(answer.text[0]) != std::string::npos) break;
        tui::beep(tk);  // the falling sweep, whatever the sound setting
    }
    tui::closeWindow(tk);
    return answer;
}

bool askAbort(tui::Toolkit& tk) { return dialogs::askYesNo(tk, 15, 10, "Abort?") == 1; }

std::string dateText(int month, int day, int year) {
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    // A month outside 1 to 12 gets an empty name instead of reading past the table.
    const std::string name = month >= 1 && month <= 12 ? kMonths[month - 1] : "";
    return name + " " + text::plainNumber(day) + " " + text::plainNumber(year);
}

bool enterDateAndWeek(tui::Toolkit& tk, League& league, league::Session& session, bool offerStoredDate) {
    int day = 1, month = 1, year = 1990, weekday = 0;
    tui::getDate(tk.console, day, month, year, weekday);
    // Today's date replaces the stored one before anything is asked, unless the stored one is
    // wanted and present.
    if (!offerStoredDate || league.weekDateText.empty()) league.weekDateText = dateText(month, day, year);
    tui::showCalendar(tk, {.row = 7, .col = 22, .month = month, .day = day, .year = year,
                           .attr = tui::messageAttr(tk)});
    tui::openWindow(tk, tui::boxAt(kDateWindow, tui::formAttr(tk)));
    tui::windowWrite(tk, 1, 2, "Please enter the date:");
    tui::PromptField date{.entryText = league.weekDateText, .width = 20, .row = 21, .column = 39, .helpTopic = 23};
    date.displayOnly = true;
    date.entryText = tui::promptText(tk, date).text;  // as the display pass left it
    date.displayOnly = false;
    const tui::Answer typed = tui::promptText(tk, date);
    if (typed.escaped()) {
        tui::closeWindow(tk);
        tui::closeWindow(tk);
        return false;
    }
    league.weekDateText = typed.text;
    // Noted only once the date is stored: a night resumed at this stage or later offers the stored
    // date instead of today's.
    league::noteNightStage(session, league::nightStage::dateTaken);
    tui::clearWindow(tk);
    tui::windowWrite(tk, 1, 2, "Please enter the Week Number:");
    // Offers the week after the last one, 99 at most: 12 offers 13, and 99 offers 99. For a night
    // broken off after its week was taken, runNight first steps the number back by one, so that
    // the same week is offered.
    std::string preset = text::plainNumber(std::min(league.weekNumber + 1, 99));
    bool taken = false;
    while (!taken) {
        const tui::Answer typed = tui::promptNumber(
            tk, {.entryText = preset, .width = 2, .row = 21, .column = 46, .helpTopic = kWeekHelp,
                 .allowedChars = "1234567890"});
        // Leaves taken false, so the closes below serve both ways out.
        if (typed.escaped()) break;
        // A league has weeks 1..99.
        const int week = text::roundedInt(typed.text);
        taken = week >= 1 && week <= 99;
        if (taken) {
            league.weekNumber = static_cast<std::int16_t>(week);
            league::noteNightStage(session, league::nightStage::weekTaken);
        } else {
            tui::beep(tk);
            // The refused number is offered again for correction, not the first proposal.
            preset = typed.text;
        }
    }
    tui::closeWindow(tk);
    tui::closeWindow(tk);
    return taken;
}

bool enterStartingLane(tui::Toolkit& tk, League& league, league::Session& session, bool offerStoredDate) {
    if (!enterDateAndWeek(tk, league, session, offerStoredDate)) return false;
    // The league differs from its file as soon as the date and week are in. When the night is
    // stopped, runNight brings back the former mark with the session.
    session.dataChanged = true;
    // A lane below 2, also one never set, is offered as 1, the lowest the check below accepts.
    std::string lane = league.startingLane < 2 ? "1" : std::to_string(league.startingLane);
    for (;;) {
        const tui::Answer typed = tui::editField(
            tk, {.row = 15, .col = 10, .title = "Starting lane", .attr = tui::formAttr(tk), .helpTopic = 24}, lane);
        if (typed.escaped()) return false;
        lane = typed.text;
        const int first = text::roundedInt(lane);
        // With 8 teams, 91 passes because its last lane is 98, while 93 would end on 100 and is
        // refused.
        if (first >= 1 && first % 2 != 0 && lastLane(league, first) <= kHighestLane) {
            league.startingLane = static_cast<std::int16_t>(first);
            league::noteNightStage(session, league::nightStage::laneTaken);
            return true;
        }
        tui::messageBox(tk, "You must start on an odd numbered lane");
    }
}

bool enterLaneAssignments(tui::Toolkit& tk, League& league, league::Session& session, bool fromFile) {
    const int rows = half(league);
    // A table from the file is used only when complete; otherwise the lanes are typed by hand from
    // the first round.
    bool typed = fromFile && laneTableComplete(league);
    for (;;) {
        // The confirmation is asked under the help topic of the field
        // before it: the lanes typed, or the week number.
        const bool byHand = !typed;
        if (byHand && !typeLanes(tk, league)) return false;
        typed = true;
        tui::openWindow(tk, tui::boxAt(kTeamsWindow.withHeight(rows + 2), tui::formAttr(tk), {.shadow = 0}));
        // Row r holds positions 2r - 1 and 2r, the teams that meet: row 3 shows positions 5 and 6.
        // With an odd number of teams the last row has no right-hand name.
        for (int r = 1; r <= rows; ++r) {
            tui::windowWrite(tk, r, 2, teamName(league, league.laneTable[2 * r - 1]));
            if (2 * r <= league.rules.teamCount) tui::windowWrite(tk, r, 30, teamName(league, league.laneTable[2 * r]));
        }
        const tui::Answer answer =
            askLetter(tk, "Correct (Y/N/<P>osition: :", "Y", byHand ? kLanesHelp : kWeekHelp);
        tui::closeWindow(tk);
        // Has to come before the letters are compared: askLetter turns Esc into "N", which would
        // send the secretary back to typing the lanes.
        if (answer.escaped()) return false;
        if (answer.text != "N" && answer.text != "P") {
            // From this stage on, a resumed night takes its lane table from the rescue and shows
            // it for confirmation.
            league::noteNightStage(session, league::nightStage::lanesTaken);
            return true;
        }
        typed = false;
    }
}

int enterLineup(tui::Toolkit& tk, League& league, int team, int /*lanePosition*/, int lines, int helpTopic) {
    lines = std::clamp(lines, 0, league::kMaxBowlers);
    // From index 1, order[i] is the position in the team of the bowler in line i. It is kept in
    // step with entries, so each swap below must be made in both.
    auto& order = league.lineups[static_cast<std::size_t>(team)];
    auto instructions = [&] {
        tui::openWindow(tk, tui::boxAt(kLineupHintWindow, tui::messageAttr(tk)));
        tui::windowWriteCentred(tk, 1, "Place bowlers in proper lineup by selecting them in the");
        tui::windowWriteCentred(tk, 2, "order they bowl by using arrow keys and ENTER to select");
        tui::windowWriteCentred(tk, 3, "Press ESC after the last present bowler if subs are used!");
    };
    // The entries from 0: entry i - 1 is line i of the list.
    std::vector<std::string> entries;
    // The lineup starts with every line at its own position, which lines never picked keep unless
    // a swap moves them. The byte before each name is the place of the check mark.
    for (int i = 1; i <= lines; ++i) {
        entries.push_back("\xFF" + league.team(team).bowler(i).name);
        order[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    }
    const auto entry = [&](int i) -> std::string& { return entries[static_cast<std::size_t>(i - 1)]; };
    int placed = 0;
    for (;;) {
        instructions();
        // A lineup answered "N" is picked again from its first line, starting from the order the
        // former round left.
        placed = 0;
        for (int e = 1; e <= lines; ++e) {
            const tui::Pick pick = tui::popList(tk, {.row = 8, .col = 28, .height = lines + 2, .width = 24,
                                                     .title = "Select Bowlers", .choice = e, .helpTopic = helpTopic},
                                                entries, tk.pickColours);
            const int choice = pick.entry;
            if (pick.escaped() || choice < 1 || choice > lines) break;
            // The picked bowler moves to line e and the one who stood there takes his old place.
            // Picking entry 3 first turns A B C into C B A, and order into 3 2 1.
            std::swap(entry(e), entry(choice));
            std::swap(order[static_cast<std::size_t>(e)], order[static_cast<std::size_t>(choice)]);
            std::string& item = entry(e);
            if (!item.empty()) item[0] = kCheckMark;
            placed = e;
        }
        tui::closeWindow(tk);
        tui::openWindow(tk, tui::boxAt(kLineupWindow.withHeight(placed + 2), tui::formAttr(tk)));
        for (int i = 1; i <= placed; ++i) {
            std::string item = entry(i);
            if (!item.empty()) item[0] = ' ';
            tui::windowWrite(tk, i, 2, item);
        }
        const std::string answer = askLetter(tk, "Is this correct (Y/N)? : :", "Y", helpTopic).text;
        tui::closeWindow(tk);
        // Esc comes back from askLetter as "N", so it too starts another round; only "Y" leaves
        // the loop.
        if (answer == "Y") break;
    }
    // scorePair compares only the first bowlersPerTeam lines of each lineup, so lines beyond them
    // win no individual points. The warning changes nothing: the full count is returned, and
    // enterScores gives each placed line a row on the sheet.
    if (placed > league.rules.bowlersPerTeam) {
        tui::openWindow(tk, tui::boxAt(kLineupWarningWindow, tui::messageAttr(tk)));
        tui::windowWriteCentred(tk, 1, "After this lineup, the games won / lost");
        tui::windowWriteCentred(tk, 2, "will be incorrect for these two teams");
        tui::windowWriteCentred(tk, 3, "You will have to edit them  before");
        tui::windowWriteCentred(tk, 4, "saving or printing the data");
        tui::beep(tk);
        tui::pressAnyKey(tk);
        tui::closeWindow(tk);
    }
    return placed;
}

}  // namespace kegl::weekly
