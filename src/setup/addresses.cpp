/*
 * Lets the user pick a named bowler or substitute from a list and edit that person's e-mail
 * address. The places are gathered once, and the list's entries follow their order, so an entry's
 * number leads back to its place. Each choice opens a field that writes a valid address straight
 * into the league and marks the session as changed; then the list is built anew and shown again.
 */
#include "setup/addresses.h"

#include <algorithm>
#include <vector>

#include "league/emailaddress.h"
#include "tui/fielded.h"
#include "tui/message.h"
#include "tui/poplist.h"
#include "text/text.h"
#include "tui/windows.h"

namespace kegl::setup {

namespace {

using league::League;

constexpr int kHelpTopic = 118;
constexpr int kRows = 15;               // the list's lines in view, above the field
constexpr std::size_t kLineWidth = 72;  // and their width
constexpr int kFieldShown = 70;

// A bowler of a team (1..), or a substitute (team 0).
struct Place {
    int team = 0;
    int position = 0;
};

// Gives a reference into the league itself, so what is written through it needs no copying back.
league::Bowler& bowlerAt(League& l, Place p) {
    return p.team == 0 ? l.substitute(p.position) : l.team(p.team).bowler(p.position);
}

std::vector<Place> namedPlaces(const League& l) {
    std::vector<Place> out;
    // The counts come from the league's rules; clamping keeps the loops within the league's
    // limits, and a negative count gives no turns.
    const int teams = std::clamp<int>(l.rules.teamCount, 0, league::kMaxTeams);
    const int bowlers = std::clamp<int>(l.rules.bowlersPerTeam, 0, league::kMaxBowlers);
    for (int t = 1; t <= teams; ++t)
        for (int b = 1; b <= bowlers; ++b)
            if (!text::trimmed(l.team(t).bowler(b).name).empty()) out.push_back({t, b});
    for (int s = 1; s <= std::clamp<int>(l.rules.substituteCount, 0, league::kMaxSubstitutes); ++s)
        if (!text::trimmed(l.substitute(s).name).empty()) out.push_back({0, s});
    return out;
}

// Cuts as well as fills: "Sub" at 21 gets 18 spaces, and a longer text loses its end.
std::string padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

// The address of the bowler at `p` asked until it is one, or none (empty);
// Esc leaves it as it was.
void editAddress(tui::Toolkit& tk, League& l, league::Session& session, Place p) {
    league::Bowler& b = bowlerAt(l, p);
    // Edited as a copy: Esc leaves the league untouched, and after a refusal the field reopens
    // with what was typed.
    std::string text = b.email;
    for (;;) {
        const tui::Answer typed = tui::editScrollingField(
            tk, {.row = 20, .col = 3, .title = " E-mail address of " + text::trimmed(b.name) + " ",
                 .attr = tui::formAttr(tk), .shown = kFieldShown,
                 .capacity = static_cast<int>(league::kMaxAddressLength), .helpTopic = kHelpTopic},
            text);
        if (typed.escaped()) return;
        text = text::trimmed(typed.text);
        if (const std::string why = league::addressFault(text); !why.empty()) {
            tui::messageBox(tk, why);
            continue;
        }
        // Retyping the same address does not mark the league as changed.
        if (text != b.email) {
            b.email = text;
            session.dataChanged = true;
        }
        return;
    }
}

}  // namespace

std::string addressLine(const League& l, int team, int position, std::size_t width) {
    const league::Bowler& b = team == 0 ? l.substitute(position) : l.team(team).bowler(position);
    const std::string who = team == 0 ? "Sub" : text::trimmed(l.team(team).name());
    // Names are cut to 20 in columns of 21, so a space always parts them. At width 72 that leaves
    // 30 for the address; one of 31 makes a line of 73, cut to 69 plus the dots, which shows 27 of
    // its characters. The width must be at least 3.
    std::string line = padded(who.substr(0, 20), 21) + padded(text::trimmed(b.name).substr(0, 20), 21) + b.email;
    // A long address shows its beginning and that there is more.
    if (line.size() > width) line = line.substr(0, width - 3) + "...";
    return line;
}

league::Next editAddresses(tui::Toolkit& tk, League& l, league::Session& session) {
    // Stays valid through the loop, since editing changes addresses but no names.
    const std::vector<Place> places = namedPlaces(l);
    if (places.empty()) {
        tui::messageBox(tk, "No bowler has a name yet: nobody to give an address");
        return league::Next::LoopTop;
    }
    const int count = static_cast<int>(places.size());
    int choice = 1;
    for (;;) {
        // Built on every turn so that an address just entered shows.
        std::vector<std::string> list;
        for (const Place& p : places) list.push_back(padded(addressLine(l, p.team, p.position, kLineWidth), kLineWidth));
        // Passing the last choice back reopens the list at the entry just edited. Four places give
        // a height of 6, forty give 17, which ends at row 18, above the field at row 20.
        choice = tui::popList(tk, {.row = 2, .col = 3, .height = std::min(count, kRows) + 2,
                                   .width = static_cast<int>(kLineWidth), .title = "[ E-mail Addresses ]",
                                   .choice = choice, .helpTopic = kHelpTopic},
                              list, tk.pickColours)
                     .entry;
        // Entries count from 1; a result outside the list ends the loop.
        if (choice < 1 || choice > count) break;
        editAddress(tk, l, session, places[static_cast<std::size_t>(choice - 1)]);
    }
    return league::Next::ReturnToLoop;
}

}  // namespace kegl::setup
