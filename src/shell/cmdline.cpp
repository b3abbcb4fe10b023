/*
 * Turns the words after the program's name into a Command, and carries out every kind of Command
 * but Run. parseCommand tries the words in three steps: as the full name of a subcommand, as the
 * first word of a two-word name, and last, through CLI11, as the program's own options and command
 * line. Help and misuse texts are only stored in the Command; runCommand writes them, or calls the
 * stored run, and gives the exit status. The matching and the usage text read the same table, so a
 * row added to it takes effect in both.
 */
#include "shell/cmdline.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>

#include "shell/duescommand.h"
#include "shell/mailcommand.h"
#include "shell/newseasoncommand.h"
#include "shell/rostercommand.h"
#include "shell/seasoncommand.h"
#include "shell/sheetcommand.h"

namespace kegl::shell {

namespace {

// One row per subcommand; its module reads its words and does its work.
const std::array kSubcommands = {
    Subcommand{"sheet", "standings|averages|sorted WEEKFILE [options]",
               "write a sheet of a week file without the screen, as text,\n"
               "HTML (--html) or PDF (--pdf FILE); keglomat sheet --help\n"
               "tells the options\n",
               sheetUsageText, parseSheetCommand},
    Subcommand{"mail", "WEEKFILE [--sheet standings|averages|both] [options]",
               "send the sheets of a week file by e-mail, one message to\n"
               "each bowler with an address; keglomat mail --help tells\n"
               "the options and the set-up\n",
               mailUsageText, parseMailCommand},
    Subcommand{"season", "[FOLDER] [--html DIR | --pdf FILE | --csv DIR]",
               "the season at a glance from a folder of week files: the\n"
               "weeks and their matches, every team's and bowler's weeks,\n"
               "the leaders, the awards and the schedule ahead, as text, a\n"
               "web site (--html DIR), a PDF book (--pdf FILE) or CSV tables\n"
               "(--csv DIR); keglomat season --help tells more and the\n"
               "options (--skip, --honour-game, --honour-series, --halves,\n"
               "--paper)\n",
               seasonUsageText, parseSeasonCommand},
    Subcommand{"dues", "WEEKFILE|FOLDER [--csv FILE] [--html FILE] [--pdf FILE]",
               "the treasurer's report of a week file or of a folder's\n"
               "latest week: who paid, who owes, the house's lineage and\n"
               "the prize fund, as text, CSV, HTML or PDF\n",
               duesUsageText, parseDuesCommand},
    Subcommand{"roster export", "WEEKFILE [--csv FILE]",
               "write the roster of a week file as CSV for a spreadsheet\n",
               rosterExportUsageText, parseRosterExport},
    Subcommand{"roster import", "CSVFILE --into STARTFILE [--as NEWFILE [--force]]",
               "put the teams, bowlers and substitutes of a CSV file into\n"
               "a league file; keglomat roster import --help tells the\n"
               "columns\n",
               rosterImportUsageText, parseRosterImport},
    Subcommand{"new-season", "WEEKFILE NEWFOLDER",
               "begin the next season in a folder of its own, with a start\n"
               "file of the last week's teams and bowlers and their final\n"
               "averages\n",
               newSeasonUsageText, parseNewSeason},
};

// Splits a name at its single blanks: "roster export" gives "roster" (0 to 6) and "export" (7 to
// 13), and at = 14 ends the loop. An empty name still gives one empty word, and two blanks in a
// row would give an empty word between them. The words are views into `name`, whose characters
// must outlive them.
std::vector<std::string_view> wordsOf(std::string_view name) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t blank = std::min(name.find(' ', at), name.size());
        words.push_back(name.substr(at, blank - at));
        at = blank + 1;
    }
    return words;
}

// The subcommand whose words the arguments begin with (of several, the one
// of most words), and how many words its name took.
const Subcommand* subcommandOf(const std::vector<std::string>& args, std::span<const Subcommand> table,
                               std::size_t& nameWords) {
    const Subcommand* found = nullptr;
    nameWords = 0;
    for (const Subcommand& s : table) {
        const std::vector<std::string_view> words = wordsOf(s.name);
        // Only a name longer than the best so far is worth comparing, so of two equally long
        // matches the earlier row wins. The second test also guards std::equal, which takes its
        // length from `words` alone and would read past the end of shorter arguments.
        if (words.size() <= nameWords || words.size() > args.size()) continue;
        if (std::equal(words.begin(), words.end(), args.begin())) {
            found = &s;
            nameWords = words.size();
        }
    }
    return found;
}

// `who` is the command the user typed, so that the message names the subcommand at fault; the
// usage goes along because runCommand prints both.
Command misuse(const std::string& who, const std::string& error, std::string usage) {
    Command c;
    c.action = CommandAction::Misuse;
    c.error = who + ": " + error;
    c.usage = std::move(usage);
    return c;
}

Command help(std::string usage) {
    Command c;
    c.action = CommandAction::Help;
    c.usage = std::move(usage);
    return c;
}

// `words` are those after the subcommand's name. A request for help is looked at before the error,
// so it wins when the parser reports both. With neither, the parser must have filled in `run`, as
// runCommand calls it without testing it.
Command subcommand(const Subcommand& s, const std::vector<std::string>& words) {
    SubcommandCall call = s.parse(words);
    if (call.help) return help(s.usage());
    if (!call.error.empty()) return misuse("keglomat " + std::string(s.name), call.error, s.usage());
    Command c;
    c.action = CommandAction::Subcommand;
    c.run = std::move(call.run);
    return c;
}

// The first word of subcommands of two words ("roster export", "roster
// import") given without a known second one: the usage of them all.
Command subcommandGroup(const std::vector<std::string>& args, std::span<const Subcommand> table) {
    std::vector<std::string_view> second;
    std::string usage;
    for (const Subcommand& s : table) {
        const std::vector<std::string_view> words = wordsOf(s.name);
        // Reads args[0], so the arguments must not be empty; parseCommand checks that before it
        // calls.
        if (words.size() < 2 || words[0] != args[0]) continue;
        second.push_back(words[1]);
        usage += (usage.empty() ? "" : "\n") + s.usage();
    }
    // This group has no parser of its own, so its help option is recognised here, and only
    // directly after the group's word.
    if (args.size() > 1 && (args[1] == "-h" || args[1] == "--help")) return help(usage);
    std::string choices;
    // Joins the second words as a phrase: two give "export or import", and three would give "a, b
    // or c".
    for (std::size_t i = 0; i < second.size(); ++i)
        choices += (i == 0 ? "" : i + 1 == second.size() ? " or " : ", ") + std::string(second[i]);
    const std::string who = "keglomat " + args[0];
    // The group's word alone gives "keglomat roster: export or import?"; with an unknown second
    // word, say "list", the message is "keglomat roster: no roster list (export or import)".
    if (args.size() == 1) return misuse(who, choices + "?", usage);
    return misuse(who, "no " + args[0] + " " + args[1] + " (" + choices + ")", usage);
}

// One-word names are passed over, as subcommandOf has matched those already.
bool isGroupWord(const std::string& word, std::span<const Subcommand> table) {
    for (const Subcommand& s : table) {
        const std::vector<std::string_view> words = wordsOf(s.name);
        if (words.size() > 1 && words[0] == word) return true;
    }
    return false;
}

// An entry of the usage's list: the name, and its text beside it.
std::string usageItem(std::string_view name, std::string_view text) {
    // The column where the texts begin, counted with the two blanks before the name. "new-season"
    // makes 12 characters and is padded to 13, which leaves one blank before its text; "roster
    // export" makes 15, so its text starts on the next line. A name of exactly 13 must break too,
    // or it would touch its text.
    constexpr std::size_t kColumn = 13;
    std::string out = "  " + std::string(name);
    if (out.size() >= kColumn) out += "\n" + std::string(kColumn, ' ');
    else out.resize(kColumn, ' ');
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        // The first line already stands at the column, after the padding or the break above; only
        // the later ones need the indent.
        if (at > 0) out += std::string(kColumn, ' ');
        out += std::string(text.substr(at, end - at)) + "\n";
        at = end + 1;
    }
    return out;
}

}  // namespace

// A view of the table above, which lasts as long as the program, so a caller may keep the span.
std::span<const Subcommand> subcommands() { return kSubcommands; }

Command parseCommand(const std::vector<std::string>& args, std::span<const Subcommand> table) {
    std::size_t nameWords = 0;
    // As the command line always was, only the first word can ask for
    // something else than the program: "keglomat /home/league sheet" and
    // "keglomat -- sheet" start the program.
    if (const Subcommand* s = subcommandOf(args, table, nameWords))
        return subcommand(*s, std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(nameWords), args.end()));
    // Comes after the search for full names, so "roster export" never gets here. "roster" alone or
    // with an unknown second word does, and is reported as misuse instead of being taken for a
    // directory.
    if (!args.empty() && isGroupWord(args[0], table)) return subcommandGroup(args, table);

    CLI::App app("", "keglomat");
    std::vector<std::string> words;
    bool version = false;
    app.add_option("words", words);
    app.add_flag("--version", version);
    const WordsRead read = readWords(app, args);
    if (read.help) return help(usageText(table));
    if (!read.error.empty()) return misuse("keglomat", read.error, usageText(table));
    // CLI11 reads "-5" as a number; on this command line every word that
    // starts with "-" before "--" is an option.
    for (const std::string& a : args) {
        // Words after "--" belong to the command line whatever they begin with, so the check stops
        // there. A lone "-" is shorter than two characters and passes as an ordinary word. "-5" is
        // refused because the app has no option of that name.
        if (a == "--") break;
        if (a.size() > 1 && a[0] == '-' && app.get_option_no_throw(a) == nullptr)
            return misuse("keglomat", "unknown option " + a, usageText(table));
    }
    Command c;
    // The version is answered only after the checks above, so an unknown option beside it is still
    // misuse. Any other words are dropped.
    if (version) {
        c.action = CommandAction::Version;
        return c;
    }
    for (const std::string& w : words) {
        // The blank goes in only once there is text before it: "league" and "04" become "league
        // 04", with the colour as the last two characters.
        if (!c.commandLine.empty()) c.commandLine += ' ';
        c.commandLine += w;
    }
    return c;
}

// writeAll's result is empty when the text was written, which is how Help and Version tell status
// 0 from 1. Misuse ignores that result, since its status is 2 either way. A subcommand's own
// status is passed on unchanged. Run does nothing here and gives 0, so the caller must look at the
// action itself to start the program.
int runCommand(const Command& command, const CommandIo& io) {
    switch (command.action) {
        case CommandAction::Help: return writeAll(io.out, command.usage).empty() ? 0 : 1;
        case CommandAction::Version: return writeAll(io.out, versionText()).empty() ? 0 : 1;
        case CommandAction::Misuse: writeAll(io.err, command.error + "\n" + command.usage); return 2;
        case CommandAction::Subcommand: return command.run(io);
        case CommandAction::Run: break;
    }
    return 0;
}

std::string usageText(std::span<const Subcommand> table) {
    std::string u = "usage: keglomat [DIRECTORY] [COLOUR]\n"
                    "       keglomat -- DIRECTORY [COLOUR]\n";
    // Each row appears twice: its synopsis here among the usage lines, and its summary in the list
    // further down. Both follow the order of the table passed in, so a caller with another table
    // gets the usage that fits it.
    for (const Subcommand& s : table) u += "       keglomat " + std::string(s.name) + " " + std::string(s.synopsis) + "\n";
    u += "       keglomat -h | --help | --version\n"
         "\n"
         "Keeps the books of a ten-pin bowling league in an 80 x 25 terminal.\n"
         "\n";
    u += usageItem("DIRECTORY", "the folder of the league's week files, entered at start-up\n");
    u += usageItem("COLOUR",
                   "the last two characters of the command line: the desktop\n"
                   "colour 00..07; 99 gives blue and keeps last week's scores\n"
                   "at the next league night\n");
    u += usageItem("--", "ends the options: the DIRECTORY may then begin with \"-\"\n"
                         "or be called like a subcommand, such as sheet\n");
    for (const Subcommand& s : table) u += usageItem(s.name, s.summary);
    u += usageItem("-h, --help", "print this text and exit\n");
    u += usageItem("--version", "print the version and exit\n");
    u += "\n"
         "A new league: start the program in an empty folder (it finds no week\n"
         "file there; a key brings the menu bar). League > Input Startup (New League)\n"
         "asks for the league rules, the teams and their bowlers, and offers to save\n"
         "the start file 00START.KGL, where the season begins.\n"
         "\n"
         "The next season: its start file, with this season's final averages as\n"
         "the entering averages, in a new folder for its weeks:\n"
         "  keglomat new-season 34APR20.KGL ../thursday-2027\n"
         "then start the program there (keglomat ../thursday-2027).\n"
         "\n"
         "The sheets by e-mail: ~/.config/keglomat/mail.conf holds, for example,\n"
         "  server = smtp://mail.example.org:587   (STARTTLS; or smtps://, sendmail)\n"
         "  user = secretary@example.org\n"
         "  password_file = smtp-password          (beside mail.conf, chmod 600)\n"
         "  from = secretary@example.org\n"
         "and keglomat mail 07MAR02.KGL sends every bowler with an address the sheets.\n"
         "\n"
         "Environment:\n"
         "  KEGLOMAT_PRINTER                a printer command; unset: CUPS\n"
         "  LPDEST, PRINTER                 the CUPS queue, as for lp (else the default)\n"
         "  KEGLOMAT_PRINTER_RAW=1          code page 437 bytes to the printer unchanged\n"
         "  KEGLOMAT_PRINTER_CHECK_SECONDS  time-out of the readiness check (default 3)\n"
         "  KEGLOMAT_PRINTER_JOB_SECONDS    time-out of a stalled print job (default 60)\n"
         "  KEGLOMAT_SMTP                   the mail server's URL, for one run\n"
         "  KEGLOMAT_MAIL_TIMEOUT           seconds to connect and for each answer of\n"
         "                                  the mail server (default 30)\n"
         "  XDG_CONFIG_HOME                 where keglomat/mail.conf is (~/.config)\n"
         "\n"
         "Exit status: 0 ended with End Program, or this text or the version\n"
         "printed; 1 no menu file, or a fatal error; 2 wrong options; 128 + the\n"
         "signal when ended from outside (129 hang-up, 143 termination), after\n"
         "unsaved changes were kept in a rescue file.\n"
         "See keglomat(1).\n";
    return u;
}

// KEGL_VERSION comes from outside this file. The std::string in front makes "+" join text even
// when the macro is a plain literal, as two literals cannot be added.
std::string versionText() { return std::string("keglomat ") + KEGL_VERSION + "\n"; }

}  // namespace kegl::shell
