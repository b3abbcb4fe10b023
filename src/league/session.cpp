/*
 * Tracks a running night's furthest stage and builds file paths from the folders the session
 * holds.
 */
#include "league/session.h"

#include <algorithm>

#include "platform/dosfs.h"

namespace kegl::league {

void noteNightStage(Session& session, int stage) {
    if (!session.night) return;
    NightJournal& j = *session.night;
    // Neither value falls: with progress 5 and reached 2, noting 3 gives 5 and 3.
    j.progress.stage = std::max(j.progress.stage, stage);
    j.reached = std::max(j.reached, stage);
}

std::string inFolder(const Session& session, const std::string& name) { return session.folder + name; }

std::string programFile(const Session& session, const std::string& name) {
    const std::string inStart = session.dataPath + name;
    // Here 0 means found; a file in neither place yields the start directory's path.
    if (platform::fileExists(inStart) == 0 || session.installDataDir.empty()) return inStart;
    const std::string installed = session.installDataDir + "/" + name;
    return platform::fileExists(installed) == 0 ? installed : inStart;
}

}  // namespace kegl::league
