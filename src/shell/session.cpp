#include "shell/session.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "league/rescue.h"
#include "platform/tempfiles.h"
#include "shell/menuloop.h"
#include "shell/startup.h"
#include "tui/toolkit.h"

namespace kegl::shell {

namespace {

std::string withNote(std::string message, const std::string& note) {
    if (note.empty()) return message;
    return message.empty() ? note : message + "\n" + note;
}

}  // namespace

RunEnd runProgram(Program& p) {
    startUp(p);
    return menuLoop(p);
}

std::string rescueUnsavedLeague(const Program& p) {
    // A night under way is kept even before anything of it is typed: it
    // has cleared last week's scores from memory.
    if (!p.session.dataChanged && !p.session.night) return "";
    std::string failure;
    // Beside the week files; the start directory when they cannot take it.
    for (const std::string& dir : {std::string(), p.session.dataPath}) {
        if (!failure.empty() && dir.empty()) continue;
        try {
            const std::filesystem::path written = league::writeRescueFile(p.league, p.session.night.get(), dir);
            std::error_code ec;
            const std::filesystem::path shown = std::filesystem::absolute(written, ec);
            return "The unsaved league was kept in " + (ec ? written : shown).string();
        } catch (const std::exception& e) {
            if (failure.empty()) failure = e.what();
        }
    }
    return "The unsaved league could not be kept: " + failure;
}

SessionResult runSession(platform::Console& console, const StartOptions& options, const RunFunction& run) {
    std::error_code ec;
    const std::filesystem::path startDir = std::filesystem::current_path(ec);
    std::unique_ptr<Program> program;
    SessionResult result;
    auto rescued = [&]() { return program ? rescueUnsavedLeague(*program) : std::string(); };
    try {
        for (;;) {
            program = std::make_unique<Program>(console, options);
            const RunEnd end = run(*program);
            if (end != RunEnd::Restart) {
                result.status = end == RunEnd::MenuFileMissing ? 1 : 0;
                break;
            }
            // From the very beginning means from the start directory: a
            // relative directory on the command line is then entered from
            // where it was entered the first time, not from inside itself.
            if (!startDir.empty()) std::filesystem::current_path(startDir, ec);
        }
    } catch (const platform::SessionEnd& e) {
        result.status = e.signal() != 0 ? 128 + e.signal() : 1;
        result.message = withNote(std::string("KEGLOMAT ") + e.what() + ".", rescued());
    } catch (const tui::FatalError& e) {
        result.status = 1;
        result.message = withNote(e.what(), rescued());
    } catch (const std::exception& e) {
        result.status = 1;
        result.message = withNote(std::string("KEGLOMAT stopped after an internal fault: ") + e.what(), rescued());
    } catch (...) {
        result.status = 1;
        result.message = withNote("KEGLOMAT stopped after an unknown fault.", rescued());
    }
    platform::removeLeftoverTemporaryFiles("");
    if (!startDir.empty()) platform::removeLeftoverTemporaryFiles(startDir.string());
    return result;
}

}  // namespace kegl::shell
