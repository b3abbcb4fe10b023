#include "weekly/makeup.h"

#include "dialogs/files.h"
#include "dialogs/questions.h"
#include "tui/message.h"

namespace kegl::weekly {

using namespace league;
using dialogs::Saved;

int weekOfFileName(const std::string& fileName) {
    int week = 0;
    for (char c : fileName) {
        if (c < '0' || c > '9' || week > 999) break;
        week = week * 10 + (c - '0');
    }
    return week;
}

std::string namePartOfFileName(const std::string& fileName) {
    std::string part = fileName.size() > 2 ? fileName.substr(2, 5) : std::string();
    if (const std::size_t dot = part.find('.'); dot != std::string::npos) part.resize(dot);
    return part;
}

namespace {

// Makeup mode must not outlive the procedure: a weekly run after it would
// keep the old week's scores instead of clearing them.
struct MakeupModeEnds {
    league::Session& session;
    ~MakeupModeEnds() { session.makeupMode = false; }
};

// A file chosen and loaded; false after Esc (or when there are no files).
// A file that fails to load leaves the name as it was, like the league.
bool chooseAndLoad(tui::Toolkit& tk, League& league, league::Session& session) {
    const std::optional<std::string> chosen = dialogs::chooseLeagueFile(tk, session.folder, false);
    if (!chosen) return false;
    dialogs::loadLeague(tk, league, session, *chosen);
    session.currentFileName = *chosen;
    return true;
}

// How the procedure goes on after a week's night: on to its save
// (LoopTop), or out. A night left before its sheets holds the week's scores
// without their season totals; saved, the week would carry totals that miss
// it, so the procedure ends there and nothing of that week is saved.
Next afterNight(NightEnd end) {
    switch (end) {
        case NightEnd::Completed: return Next::LoopTop;
        case NightEnd::Aborted: return Next::Restart;
        case NightEnd::Stopped: break;
    }
    return Next::RebuildMenu;
}

}  // namespace

Next makeupWeeks(tui::Toolkit& tk, League& league, league::Session& session, const NightRun& night) {
    MakeupModeEnds ends{session};
    tui::messageBox(tk, "Load Week Prior to makeup week", true);
    if (!dialogs::askUnsavedData(tk, session)) return Next::ReturnToLoop;
    session.makeupMode = false;  // the week before is loaded whole
    if (!chooseAndLoad(tk, league, session)) return Next::RebuildMenu;

    // From here on a load keeps the season totals already in memory and
    // takes only the week's own scores from the file.
    session.makeupMode = true;
    tui::messageBox(tk, "Now Load Makeup Weeks data", true);
    if (!chooseAndLoad(tk, league, session)) return Next::RebuildMenu;
    tui::messageBox(tk, "Step through and enter Missing data for each week", true);

    std::string chosen = session.currentFileName;
    const std::int16_t weekOfFile = league.weekNumber;
    // One below the late week's own number, as for the later weeks: the
    // night offers the next week number, and that week's lane schedule
    // line would pair the teams of another week.
    league.weekNumber = static_cast<std::int16_t>(weekOfFileName(chosen) - 1);
    if (const Next out = afterNight(night(tk, league, session)); out != Next::LoopTop) return out;
    league.weekNumber = weekOfFile;
    session.currentFileName = namePartOfFileName(chosen);
    Saved saved = dialogs::saveAs(tk, league, session);

    for (;;) {
        if (saved == Saved::Escaped) return Next::RebuildMenu;
        tui::messageBox(tk, "Select next week and repeat through current week, then press ESC", true);
        if (!chooseAndLoad(tk, league, session)) return Next::RebuildMenu;
        chosen = session.currentFileName;
        // One below the file's week: the night then offers the file's own
        // week as the new week number.
        league.weekNumber = static_cast<std::int16_t>(weekOfFileName(chosen) - 1);
        if (const Next out = afterNight(night(tk, league, session)); out != Next::LoopTop) return out;
        session.currentFileName = namePartOfFileName(chosen);
        saved = dialogs::saveAs(tk, league, session);
    }
}

}  // namespace kegl::weekly
