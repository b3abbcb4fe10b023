/*
 * Gives the subcommands their common handling of option words, league files, output and failure
 * messages. Failures travel in two ways: the league file functions throw DosError, which
 * failureCause puts into words, while the output functions and outputRefused return the cause as
 * text, empty meaning success. readWords likewise returns a misuse as text, so no CLI11 parse
 * error reaches its caller.
 */
#include "shell/subcommand.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <stdexcept>

#include "league/leaguefile.h"
#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "platform/outputfile.h"
#include "platform/terminaltext.h"
#include "text/text.h"

namespace kegl::shell {

// Call this after all options are declared on app, because the loop over the options changes only
// those already there.
WordsRead readWords(CLI::App& app, const std::vector<std::string>& words) {
    app.set_help_flag("-h,--help");
    // Unknown options are kept to be named below rather than thrown in
    // CLI11's wording.
    app.allow_extras();
    // CLI11 by default treats a repeated single-value option as an error. With this policy "--pdf
    // a --pdf b" simply gives b; options with a policy of their own keep it.
    for (CLI::Option* o : app.get_options())
        if (o->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw)
            o->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    WordsRead read;
    std::vector<std::string> reversed(words.rbegin(), words.rend());  // CLI11 takes them from the back
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        read.help = true;
        return read;
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 names the option first: "--pdf: 1 required TEXT missing".
        const std::string what = e.what();
        const std::size_t colon = what.find(": ");
        // The message quoted above becomes "--pdf needs a value"; any other wording passes through
        // unchanged.
        read.error = colon != std::string::npos && what.ends_with(" missing") ? what.substr(0, colon) + " needs a value"
                                                                               : what;
        return read;
    } catch (const CLI::Error& e) {
        // The two exception types caught above derive from CLI::Error, so this handler has to stay
        // last.
        read.error = e.what();
        return read;
    }
    for (const std::string& extra : app.remaining()) {
        // The "--" that ended the options is kept there too.
        if (extra == "--") continue;
        read.error = (extra.size() > 1 && extra[0] == '-' ? "unknown option " : "unexpected ") + extra;
        break;
    }
    return read;
}

std::string failureCause(const platform::DosError& e) {
    namespace err = platform::err;
    // A system error number is the more exact cause and goes before the program's own code.
    if (e.errnum() != 0) return platform::systemCause(e.errnum());
    switch (e.code()) {
        case err::DeviceUnavailable: return "a device, pipe or socket, not a file";
        case err::InputPastEnd: return "the file ends too early: it is not a whole week file";
        case err::SubscriptOutOfRange: return "damaged: a count is beyond what a league holds, or the layout is unknown";
        case err::Overflow: return "damaged: a setting does not fit its number";
        case err::TypeMismatch: return "damaged: a line holds text where a number belongs";
        default: return e.what();
    }
}

std::string writeAll(std::FILE* out, std::string_view bytes) {
    // Cleared first so that an error left by some earlier call is not given as the cause here.
    errno = 0;
    // The flush belongs to the test: buffered bytes may fail only then, for instance on a full
    // disk.
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 && !std::ferror(out))
        return {};
    return errno != 0 ? platform::systemCause(errno) : "the output failed";
}

league::League readLeagueFile(const std::string& path) {
    const platform::TextFileReader in(path);
    const league::League none;
    try {
        return league::parseLeagueFile(in.lines(), none, false);
    } catch (const platform::DosError&) {
        // Passed on unchanged to keep its code and error number; other exceptions become a
        // DosError, so callers need one handler only.
        throw;
    } catch (const std::exception&) {
        throw platform::DosError(platform::err::TypeMismatch, "damaged: not a week file");
    }
}

void writeLeagueFile(const std::string& path, const league::League& league) {
    platform::OutputFile out(path);
    for (const std::string& line : league::leagueFileLines(league)) {
        out.write(line);
        out.write("\r\n");
    }
    // Reached only when each line was written; an exception before it leaves the old file in
    // place.
    out.commit();
}

std::string writeText(std::FILE* out, std::string_view cp437) {
    if (!platform::isTerminal(out)) return writeAll(out, cp437);
    return writeAll(out, platform::terminalText(cp437, platform::localeIsUtf8()));
}

bool hasLeagueFileName(const std::string& path) {
    // The length test must come first, since size() - 4 would wrap around for a shorter name.
    return path.size() >= 4 && text::upperCased(path.substr(path.size() - 4)) == ".KGL";
}

std::string outputRefused(const std::string& target, const std::vector<std::string>& inputs, bool leagueFile) {
    // Checked for league files too: writing over an input is refused whatever the kind of output.
    for (const std::string& in : inputs)
        if (platform::sameFile(target, in)) return "it is a file this command reads";
    if (!leagueFile && hasLeagueFileName(target)) return "a league file's name (.KGL)";
    return {};
}

}  // namespace kegl::shell
