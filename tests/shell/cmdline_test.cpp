// The program's arguments: the usual options, the subcommands, and every
// other word left to the program's own command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "shell/cmdline.h"
#include "support/command_run.h"

using namespace kegl::shell;
using kegl::testing::CommandRun;
using kegl::testing::carriedOut;

namespace {

// The version in the project() line of the top CMakeLists.txt.
std::string projectVersion() {
    // Read from the source tree when the test runs, so a new version number needs no change here.
    std::ifstream in(std::string(KEGL_TEST_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    // A file that cannot be opened gives an empty text and ends here too. The placeholder then
    // makes the comparison fail with a readable reason.
    if (!std::regex_search(text, m, std::regex(R"(project\(keglomat VERSION ([0-9.]+))"))) return "(no version)";
    return m[1];
}

// Brackets keep the word boundaries visible in a failure message: one word "a b" prints as [a b],
// two words as [a][b].
std::string shown(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += "[" + a + "]";
    return s;
}

}  // namespace

// Each row is one argument list and the action it must lead to. Ordinary words are joined with
// single blanks into the command line; options are recognised among them until the first "--",
// which is itself dropped, while a second one is kept as a word. Once the first word names a
// subcommand, the rest are judged by that subcommand, which is why --version is refused after
// sheet.
TEST(CommandTest, OptionsAndTheProgramsOwnCommandLine) {
    const struct Case {
        std::vector<std::string> args;
        CommandAction action;
        std::string commandLine;  // Run: the command line; Misuse: a part of the message
    } cases[] = {
        {{}, CommandAction::Run, ""},
        {{"/home/league/thursday"}, CommandAction::Run, "/home/league/thursday"},
        {{"/home/league/thursday", "02"}, CommandAction::Run, "/home/league/thursday 02"},
        {{"C:\\LEAGUE", "99"}, CommandAction::Run, "C:\\LEAGUE 99"},
        {{"my", "league", "folder", "03"}, CommandAction::Run, "my league folder 03"},
        // A lone "-" is a word, not an option.
        {{"-"}, CommandAction::Run, "-"},
        // Only the first word can name a subcommand.
        {{"/home/league", "sheet"}, CommandAction::Run, "/home/league sheet"},
        {{"--help"}, CommandAction::Help, ""},
        {{"-h"}, CommandAction::Help, ""},
        {{"--help", "sheet"}, CommandAction::Help, ""},
        {{"--version"}, CommandAction::Version, ""},
        {{"/home/league", "--version"}, CommandAction::Version, ""},
        {{"-x"}, CommandAction::Misuse, "keglomat: unknown option -x"},
        {{"--colour=2"}, CommandAction::Misuse, "unknown option --colour=2"},
        {{"/home/league", "-v"}, CommandAction::Misuse, "unknown option -v"},
        // Words that a parser might take for numbers are options too.
        {{"-5"}, CommandAction::Misuse, "unknown option -5"},
        {{"/home/league", "-02"}, CommandAction::Misuse, "unknown option -02"},
        {{"---x"}, CommandAction::Misuse, "unknown option ---x"},
        // After "--" every word belongs to the command line.
        {{"--", "-odd-folder", "03"}, CommandAction::Run, "-odd-folder 03"},
        {{"--", "--help"}, CommandAction::Run, "--help"},
        {{"--", "-5"}, CommandAction::Run, "-5"},
        {{"--", "sheet"}, CommandAction::Run, "sheet"},
        {{"--", "sheet", "standings", "x.kgl"}, CommandAction::Run, "sheet standings x.kgl"},
        {{"/home/league", "--", "--", "02"}, CommandAction::Run, "/home/league -- 02"},
        {{"sheet", "standings", "x.kgl"}, CommandAction::Subcommand, ""},
        {{"sheet", "--help"}, CommandAction::Help, ""},
        {{"sheet"}, CommandAction::Misuse, "keglomat sheet: which sheet?"},
        {{"sheet", "standings", "x.kgl", "--version"}, CommandAction::Misuse, "keglomat sheet: unknown option --version"},
    };
    for (const Case& c : cases) {
        const Command got = parseCommand(c.args);
        EXPECT_EQ(got.action, c.action) << shown(c.args);
        // Help and version rows check the action alone; the other three actions carry something
        // more to compare.
        if (c.action == CommandAction::Run) {
            EXPECT_EQ(got.commandLine, c.commandLine) << shown(c.args);
        } else if (c.action == CommandAction::Misuse) {
            EXPECT_NE(got.error.find(c.commandLine), std::string::npos) << got.error;
        } else if (c.action == CommandAction::Subcommand) {
            // It is enough that there is something to run. It isn't called, so x.kgl need not
            // exist.
            EXPECT_TRUE(got.run) << shown(c.args);
        }
    }
    // A search from the end limited to position 0 succeeds only when the text begins with these
    // words.
    EXPECT_EQ(parseCommand({"sheet", "-h"}).usage.rfind("usage: keglomat sheet standings", 0), 0u);
    EXPECT_EQ(parseCommand({"-h"}).usage, usageText());
}

namespace {

// Stands in for a subcommand's own parser and gives each of its three results: a request for help,
// an error, or work to do. The work is a closure run later, so it holds its own copy of the words.
SubcommandCall echoWords(const std::vector<std::string>& words) {
    SubcommandCall call;
    if (!words.empty() && words[0] == "--help") call.help = true;
    else if (!words.empty() && words[0] == "bad") call.error = "bad words";
    else
        call.run = [words](const CommandIo& io) {
            for (const std::string& w : words) std::fprintf(io.out, "<%s>", w.c_str());
            // The number of words becomes the exit status, so both status and output show which
            // words arrived: "roster export w.kgl" gives 1 and <w.kgl>, without the two words of
            // the name.
            return static_cast<int>(words.size());
        };
    return call;
}

std::string exportUsage() { return "usage: keglomat roster export\n"; }
std::string importUsage() { return "usage: keglomat roster import\n"; }
std::string seasonUsage() { return "usage: keglomat season\n"; }

// A row holds the name, its arguments for the usage line, a description that may span lines, the
// usage function and the parser. A blank in the name makes it a subcommand of two words, so
// "roster" alone is only the start of two rows.
const Subcommand kTable[] = {
    {"season", "[FOLDER]", "a season\nof weeks\n", seasonUsage, echoWords},
    {"roster export", "WEEKFILE", "a roster out\n", exportUsage, echoWords},
    {"roster import", "WEEKFILE FILE", "a roster in\n", importUsage, echoWords},
};

}  // namespace

// When only the first of two words fits, the answer is built from all rows that share it: the
// message offers "export or import", and help joins both usages with an empty line between them. A
// misuse ends with status 2 and writes nothing to standard output.
TEST(CommandTest, SubcommandsOfOneAndOfTwoWordsFromTheTable) {
    const struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;  // err: a part of it
    } cases[] = {
        {{"season", "a", "b"}, 2, "<a><b>", ""},
        {{"roster", "export", "w.kgl"}, 1, "<w.kgl>", ""},
        {{"roster", "import", "w.kgl", "r.csv"}, 2, "<w.kgl><r.csv>", ""},
        {{"season", "--help"}, 0, "usage: keglomat season\n", ""},
        {{"season", "bad"}, 2, "", "keglomat season: bad words\nusage: keglomat season\n"},
        {{"roster"}, 2, "", "keglomat roster: export or import?\nusage: keglomat roster export\n\nusage: keglomat roster import\n"},
        {{"roster", "print"}, 2, "", "keglomat roster: no roster print (export or import)\n"},
        {{"roster", "--help"}, 0, "usage: keglomat roster export\n\nusage: keglomat roster import\n", ""},
        {{"roster", "import", "--help"}, 0, "usage: keglomat roster import\n", ""},
    };
    for (const Case& c : cases) {
        const CommandRun r = carriedOut(parseCommand(c.args, kTable));
        EXPECT_EQ(r.status, c.status) << shown(c.args);
        EXPECT_EQ(r.out, c.out) << shown(c.args);
        // An empty expectation is found in any text, so this check alone would let unexpected
        // errors pass; the one below closes that gap.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << shown(c.args) << r.err;
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "") << shown(c.args);
        }
    }
    // A table name in second place is an ordinary word.
    EXPECT_EQ(parseCommand({"/home/league", "season"}, kTable).commandLine, "/home/league season");

    // The program's usage lists each, its text beside its name or, for a
    // long name, below it.
    const std::string usage = usageText(kTable);
    // Seven blanks, the width of "usage: ", line this up with the first form.
    EXPECT_NE(usage.find("       keglomat roster import WEEKFILE FILE\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("\n  season     a season\n             of weeks\n"), std::string::npos) << usage;
    // Descriptions start after 13 characters. Two blanks and "season" take 8 and leave room on the
    // same line; "roster export" takes 15, so its text moves to the next line at the same indent.
    EXPECT_NE(usage.find("\n  roster export\n             a roster out\n"), std::string::npos) << usage;
}

TEST(CommandTest, HelpAndVersionOnStandardOutputAMisuseOnStandardError) {
    const CommandRun help = carriedOut(parseCommand({"--help"}));
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usageText());
    EXPECT_EQ(help.err, "");
    // The version printed is the project's, as its build declares it.
    const CommandRun version = carriedOut(parseCommand({"--version"}));
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "keglomat " + projectVersion() + "\n");
    const CommandRun misuse = carriedOut(parseCommand({"-x"}));
    EXPECT_EQ(misuse.status, 2);
    EXPECT_EQ(misuse.out, "");
    // The message comes first and the whole usage after it, both on standard error, so that output
    // piped elsewhere stays empty.
    EXPECT_EQ(misuse.err, "keglomat: unknown option -x\n" + usageText());

    // Help that cannot be written is a failure.
    CommandIo full;
    // On Linux this device opens normally but refuses every write as if the disk were full. Text
    // this short may sit in the stream's buffer, so the failure can come to light only when it is
    // flushed, and the status must still be 1.
    full.out = std::fopen("/dev/full", "w");
    ASSERT_NE(full.out, nullptr);
    EXPECT_EQ(runCommand(parseCommand({"--help"}), full), 1);
    EXPECT_EQ(runCommand(parseCommand({"--version"}), full), 1);
    std::fclose(full.out);
}

// Guards the usage text against losing a topic: each part is looked for separately, so a failure
// names the one missing.
TEST(CommandTest, UsageNamesEveryFormEveryVariableAndTheExitCodes) {
    const std::string usage = usageText();
    // The first line must match in full, up to its line end.
    EXPECT_EQ(usage.rfind("usage: keglomat [DIRECTORY] [COLOUR]\n", 0), 0u) << usage;
    // The blanks and line starts inside the parts matter. "KEGLOMAT_PRINTER " with its blank
    // cannot be satisfied by KEGLOMAT_PRINTER_RAW, and the lone "--" must begin a line of its own.
    for (const char* part : {"keglomat -- DIRECTORY", "keglomat sheet ", "-h, --help", "--version", "\n  --  ",
                             "KEGLOMAT_PRINTER ", "KEGLOMAT_PRINTER_RAW", "KEGLOMAT_PRINTER_CHECK_SECONDS",
                             "KEGLOMAT_PRINTER_JOB_SECONDS", "129", "143", "Input Startup", "00START.KGL",
                             "keglomat mail WEEKFILE", "mail.conf", "password_file", "KEGLOMAT_SMTP",
                             "KEGLOMAT_MAIL_TIMEOUT"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    // It reads in any terminal: no line is wider than 79 characters.
    for (std::size_t at = 0; at < usage.size();) {
        // The length leaves out the newline, so a line of 79 passes and one of 80 fails. The next
        // line starts one past the newline, and the walk ends when that is the end of the text.
        const std::size_t end = usage.find('\n', at);
        EXPECT_LE(end - at, 79u) << usage.substr(at, end - at);
        at = end + 1;
    }
}
