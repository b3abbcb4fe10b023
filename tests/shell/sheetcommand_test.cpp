// keglomat sheet ...: the options, a week file's sheets on standard output,
// and a missing or damaged week file refused with status 1 and no output.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "league/session.h"
#include "league/leaguefile.h"
#include "platform/cp437.h"
#include "reports/averages.h"
#include "reports/commands.h"
#include "reports/leagues.h"
#include "reports/sheetfile.h"
#include "reports/standings.h"
#include "shell/cmdline.h"
#include "shell/sheetcommand.h"
#include "support/command_run.h"
#include "support/headless.h"
#include "support/pdftext.h"
#include "support/tempdir.h"
#include "support/leaguefile_bytes.h"

using namespace kegl;
using namespace kegl::shell;
using kegl::testing::TempDir;
namespace keys = kegl::testing::keys;
namespace fs = std::filesystem;

namespace {

using SheetRun = kegl::testing::CommandRun;

// keglomat sheet with these words, as the program runs it.
SheetRun sheet(const std::vector<std::string>& args, std::FILE* out = nullptr) {
    // The command word goes in front because parseCommand takes the whole line, so {"standings",
    // "a.kgl"} is parsed as sheet standings a.kgl. The stream in out is handed on as it is; only
    // the test of a full device passes one.
    std::vector<std::string> words{"sheet"};
    words.insert(words.end(), args.begin(), args.end());
    return kegl::testing::carriedOut(parseCommand(words), out);
}

// Matches a whole line, trailing spaces included. The line break put in front of the text lets its
// first line match as well, and the one required behind means an unfinished last line does not
// count.
bool hasLine(const std::string& text, const std::string& line) {
    return ("\r\n" + text).find("\r\n" + line + "\r\n") != std::string::npos;
}

}  // namespace

TEST(SheetRequest, OptionsForEachSheet) {
    // A row with an empty error must be accepted and has its other four fields compared. In a
    // refused row only the message is looked at, so the kind, format, item and choice written
    // there prove nothing.
    const struct Case {
        std::vector<std::string> args;
        std::string error;  // a part of the message; empty when accepted
        SheetKind kind;
        SheetFormat format;
        // In the accepted rows high-game comes out as 10, team-pins as 5 and the number 12 as
        // itself; a request without --by holds 6.
        int item;
        reports::BowlerChoice choice;
    } cases[] = {
        {{"standings", "07MAR02.KGL"}, "", SheetKind::Standings, SheetFormat::Text, 6, reports::BowlerChoice::All},
        {{"averages", "07MAR02.KGL", "--absent", "--html"}, "", SheetKind::Averages, SheetFormat::Html, 6,
         reports::BowlerChoice::All},
        {{"--pdf", "s.pdf", "sorted", "x.kgl", "--by", "high-game", "--women"}, "", SheetKind::Sorted,
         SheetFormat::Pdf, 10, reports::BowlerChoice::Women},
        {{"sorted", "x.kgl", "--by", "team-pins"}, "", SheetKind::Sorted, SheetFormat::Text, 5,
         reports::BowlerChoice::All},
        {{"sorted", "x.kgl", "--by", "12", "--men"}, "", SheetKind::Sorted, SheetFormat::Text, 12,
         reports::BowlerChoice::Men},
        {{}, "which sheet", SheetKind::Standings, SheetFormat::Text, 6, reports::BowlerChoice::All},
        {{"standings"}, "which week file", SheetKind::Standings, SheetFormat::Text, 6, reports::BowlerChoice::All},
        {{"standings", "a.kgl", "b.kgl"}, "one sheet", SheetKind::Standings, SheetFormat::Text, 6,
         reports::BowlerChoice::All},
        {{"league", "a.kgl"}, "no sheet league", SheetKind::Standings, SheetFormat::Text, 6, reports::BowlerChoice::All},
        {{"standings", "a.kgl", "-x"}, "unknown option -x", SheetKind::Standings, SheetFormat::Text, 6,
         reports::BowlerChoice::All},
        {{"standings", "a.kgl", "--pdf"}, "--pdf needs a value", SheetKind::Standings, SheetFormat::Pdf, 6,
         reports::BowlerChoice::All},
        {{"standings", "a.kgl", "--pdf", "a.pdf", "--html"}, "not both", SheetKind::Standings, SheetFormat::Pdf, 6,
         reports::BowlerChoice::All},
        {{"averages", "a.kgl", "--comment", "hi"}, "for the standings", SheetKind::Averages, SheetFormat::Text, 6,
         reports::BowlerChoice::All},
        {{"standings", "a.kgl", "--absent"}, "for the averages", SheetKind::Standings, SheetFormat::Text, 6,
         reports::BowlerChoice::All},
        {{"averages", "a.kgl", "--by", "pins"}, "for sorted lists", SheetKind::Averages, SheetFormat::Text, 8,
         reports::BowlerChoice::All},
        {{"sorted", "a.kgl", "--by", "11"}, "no sorted list 11", SheetKind::Sorted, SheetFormat::Text, 0,
         reports::BowlerChoice::All},
        {{"sorted", "a.kgl", "--by", "bowling"}, "no sorted list bowling", SheetKind::Sorted, SheetFormat::Text, 0,
         reports::BowlerChoice::All},
        {{"sorted", "a.kgl", "--by", "team-pins", "--women"}, "no men or women", SheetKind::Sorted, SheetFormat::Text,
         5, reports::BowlerChoice::Women},
        {{"sorted", "a.kgl", "--men", "--all"}, "one of --men", SheetKind::Sorted, SheetFormat::Text, 6,
         reports::BowlerChoice::All},
        {{"averages", "a.kgl", "--games", "5"}, "3 or 4", SheetKind::Averages, SheetFormat::Text, 6,
         reports::BowlerChoice::All},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Brackets round each word show where one argument ends and the next begins, so a failure
        // names its row as [sorted][x.kgl][--by][12][--men].
        for (const std::string& a : c.args) shown += "[" + a + "]";
        const SheetRequest r = parseSheetRequest(c.args);
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "") << shown;
            EXPECT_EQ(r.kind, c.kind) << shown;
            EXPECT_EQ(r.format, c.format) << shown;
            EXPECT_EQ(r.sortItem, c.item) << shown;
            EXPECT_EQ(r.choice, c.choice) << shown;
        } else {
            // Only a part of the message is asked for, so the wording round it may change without
            // touching the table.
            EXPECT_NE(r.error.find(c.error), std::string::npos) << shown << ": " << r.error;
        }
    }
    // The option may be repeated, one comment to each. Five are allowed, so the sixth is the first
    // that has to be refused.
    const SheetRequest six = parseSheetRequest({"standings", "a.kgl", "--comment", "1", "--comment", "2", "--comment",
                                                "3", "--comment", "4", "--comment", "5", "--comment", "6"});
    EXPECT_NE(six.error.find("at most 5 comments"), std::string::npos) << six.error;
}

TEST(SheetCommand, TheSheetsOfAWeekFileOnStandardOutput) {
    // The temporary folder is also the current directory while it lives. That is why the command
    // can be given the bare name 07MAR02.KGL, and why the schedule beside it is found.
    TempDir dir;
    const league::League lg = kegl::testing::mixedHandicapLeague();
    dir.write("07MAR02.KGL", kegl::testing::leagueFileBytes(lg));
    // Week 8's line of the schedule for four teams, in the start directory.
    std::string schedule = "4\r\n";
    // Only week 8 differs from the other eight lines. Its 3 1 4 2 has to come out as 3-1 on lanes
    // 5-6 and 4-2 on lanes 7-8; a reader one line off would show 1-2 and 3-4 instead.
    for (int week = 1; week <= 9; ++week) schedule += week == 8 ? "  3  1  4  2\r\n" : "  1  2  3  4\r\n";
    dir.write("4Lanes.dat", schedule);

    const SheetRun standings = sheet({"standings", "07MAR02.KGL", "--comment", "Bowl-off next week: bring a pie"});
    ASSERT_EQ(standings.status, 0) << standings.err;
    EXPECT_EQ(standings.err, "");
    // rfind with position 0 can match only at the very start, so this also proves that nothing is
    // printed before the league's name.
    EXPECT_EQ(standings.out.rfind("                 League Name     : Thursday Night Mixed\r\n", 0), 0u) << standings.out;
    EXPECT_TRUE(hasLine(standings.out, "Lanes  5-6   7-8  ")) << standings.out;
    EXPECT_TRUE(hasLine(standings.out, "Team   3-1   4-2  ")) << standings.out;
    // As the comment prompt would take it: in the league's name case.
    EXPECT_NE(standings.out.find("Bowl-off Next Week: Bring A Pie\r\n"), std::string::npos);
    EXPECT_EQ(standings.out.substr(standings.out.size() - 2), "\r\n");

    // Without the flag, Otto and Max (who bowled) are listed, Nina is not.
    const SheetRun present = sheet({"averages", "07MAR02.KGL"});
    const SheetRun absent = sheet({"averages", "07MAR02.KGL", "--absent"});
    ASSERT_EQ(present.status, 0) << present.err;
    ASSERT_EQ(absent.status, 0) << absent.err;
    EXPECT_NE(present.out.find("Otto Sub"), std::string::npos);
    EXPECT_EQ(present.out.find("Nina Sub"), std::string::npos);
    EXPECT_NE(absent.out.find("Nina Sub"), std::string::npos);
    // The whole text is compared with a sheet built from the league in memory and week 8's line
    // handed over directly. A loss in writing or reading the week file, or a wrong schedule line,
    // would show as a difference.
    EXPECT_EQ(present.out, reports::sheetPreviewText(reports::averagesSheet(lg, false, {true, "  3  1  4  2"})));

    const SheetRun women = sheet({"sorted", "07MAR02.KGL", "--by", "average", "--women"});
    ASSERT_EQ(women.status, 0) << women.err;
    EXPECT_NE(women.out.find("Jana Kowalski"), std::string::npos);
    // One name that must be there and one that must not: a list that ignored --women would pass
    // the first check and fail here.
    EXPECT_EQ(women.out.find("Gus Ortega"), std::string::npos) << women.out;
    EXPECT_NE(women.out.find("[Sort]"), std::string::npos);
}

TEST(SheetCommand, APdfPageBreakKeepsEachTeamsRosterTogether) {
    TempDir dir;
    const league::League lg = kegl::testing::thirtySixTeamLeague();
    dir.write("07MAR02.KGL", kegl::testing::leagueFileBytes(lg));
    // Both runs come before the sheet is built below, because the local variable of that name
    // hides the helper function from there to the end of the test.
    const SheetRun text = sheet({"standings", "07MAR02.KGL"});
    const SheetRun pdf = sheet({"standings", "07MAR02.KGL", "--pdf", "week.pdf"});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    ASSERT_EQ(text.status, 0) << text.err;

    const reports::PagedLines sheet =
        reports::standingsSheetPaged(lg, reports::buildStandingsTable(lg), {}, reports::nextWeekLanes(lg, league::Session{}));
    EXPECT_EQ(text.out, reports::sheetPreviewText(sheet.lines));  // the text knows no pages
    // The blocks mark the lines that must stay on one page. The check that follows compares this
    // with the paging without blocks: if the two were equal, the league would be too small to show
    // that a break had moved, and the rest of the test would prove nothing.
    const auto kept = reports::sheetPages(sheet.lines, sheet.blocks);
    // Sixty lines to a page would have put a page break inside a roster.
    ASSERT_NE(kept, reports::sheetPages(sheet.lines));
    std::vector<std::vector<std::string>> want;
    for (const auto& page : kept) {
        want.emplace_back();
        // Taken by value, since the line is trimmed before it is converted and the page it comes
        // from is const. Trailing spaces are dropped because the text read back from the PDF is
        // compared without them.
        for (std::string l : page) {
            while (!l.empty() && l.back() == ' ') l.pop_back();
            // The sheet's lines are in code page 437 and the PDF's text is compared as UTF-8, so
            // letters beyond ASCII would differ without this conversion.
            want.back().push_back(platform::cp437ToUtf8(l));
        }
        while (!want.back().empty() && want.back().back().empty()) want.back().pop_back();
    }
    auto got = kegl::testing::pdfPages((dir.path() / "week.pdf").string());
    // Blank lines at the foot of a page are removed here as they were from the expected pages.
    // Blank lines between printed ones stay and must agree.
    for (auto& page : got)
        while (!page.empty() && page.back().empty()) page.pop_back();
    EXPECT_EQ(got, want);
    // Every later page starts with the rosters' heading or a caption.
    ASSERT_GE(got.size(), 3u);
    // Index 0 is left out because the first page opens with the sheet's own heading. The message
    // adds one, so index 1 is reported as page 2.
    for (std::size_t p = 1; p < got.size(); ++p) {
        // A fatal check, as the next line reads the page's first entry and an empty page has none.
        ASSERT_FALSE(got[p].empty());
        EXPECT_TRUE(got[p][0].rfind("Bowler's Name", 0) == 0 || got[p][0].find(" #") != std::string::npos)
            << "page " << p + 1 << ": " << got[p][0];
    }
}

TEST(SheetCommand, AMissingOrDamagedWeekFileGivesStatusOneAndNoSheet) {
    TempDir dir;
    const std::string whole = kegl::testing::leagueFileBytes(kegl::testing::mixedHandicapLeague());
    // Cut at half its length, the file still starts like a league file, so the refusal has to come
    // from running out of bytes and not from an unknown beginning.
    dir.write("07MAR02.KGL", whole.substr(0, whole.size() / 2));
    // For this file only the name in front of the cause is checked; the wording of the cause is
    // left open.
    dir.write("NOTES.KGL", "not a league\r\n");
    const struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"standings", "09MAR16.KGL"}, "09MAR16.KGL: no such file"},
        {{"averages", "no-such-folder/07MAR02.KGL"}, "07MAR02.KGL: no such"},
        {{"standings", "07MAR02.KGL"}, "07MAR02.KGL: the file ends too early"},
        {{"sorted", "NOTES.KGL", "--html"}, "NOTES.KGL:"},
        {{"averages", "07MAR02.KGL", "--pdf", "week.pdf"}, "07MAR02.KGL: the file ends too early"},
        {{"standings", "."}, ".: is a directory"},
        {{"standings", "/dev/null"}, "/dev/null: a device, pipe or socket, not a file"},
    };
    for (const Case& c : cases) {
        const SheetRun r = sheet(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // One of the rows above asked for this PDF from the damaged week file. The refusal must not
    // leave an empty or half-made file behind.
    EXPECT_FALSE(fs::exists(dir.path() / "week.pdf"));
}

namespace {

bool isPdf(const fs::path& p) { return TempDir::readFile(p.string()).rfind("%PDF-", 0) == 0; }

// Gives the names directly in the folder, without going into subfolders. A directory iterator
// promises no order, so they are sorted to be comparable with a fixed list.
std::vector<std::string> namesIn(const fs::path& d) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

void makeSocket(const fs::path& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The fatal checks of GoogleTest return from the function they stand in, which is why this
    // helper returns void. A failure here leaves the helper, not the test that called it.
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
    // It is bind that creates the socket's file. Closing the descriptor afterwards does not remove
    // the name, so the file stays for the test to aim at.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

}  // namespace

TEST(SheetCommand, APdfReplacesAFileOrWhatALinkLeadsToAndNothingElse) {
    TempDir dir;
    dir.write("07MAR02.KGL", kegl::testing::leagueFileBytes(kegl::testing::mixedHandicapLeague()));
    fs::create_directory("real");
    dir.write("real/target.pdf", "old");
    dir.write("old.pdf", "old");
    // Mode 0640 is chosen to be told from a new file's: under the common umask 022 that would be
    // 0644. Finding 0640 after the run shows that the old file's permissions were kept.
    fs::permissions("old.pdf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real/target.pdf", "link.pdf");
    // Nothing exists at real/made.pdf yet. The run has to create the file where the link points
    // and leave the link itself in place.
    fs::create_symlink("real/made.pdf", "dangling.pdf");
    fs::create_directory("folder.pdf");
    // Opening a pipe for writing waits until somebody reads from it. A run that opened it like a
    // plain file would hang here instead of failing.
    ASSERT_EQ(::mkfifo("fifo.pdf", 0644), 0);
    makeSocket(dir.path() / "socket.pdf");
    // A device of its own where root may make one (the device of /dev/full),
    // else a link to the real one; either way writing it is refused.
    if (::mknod("full.pdf", S_IFCHR | 0666, makedev(1, 7)) != 0) fs::create_symlink("/dev/full", "full.pdf");
    // The link leads to a device, so neither may the link be replaced by a PDF nor the device be
    // written to.
    fs::create_symlink("/dev/null", "null.pdf");

    const auto written = [&](const std::string& name) {
        const SheetRun r = sheet({"standings", "07MAR02.KGL", "--pdf", name});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.err, "") << name;
    };
    written("old.pdf");
    EXPECT_TRUE(isPdf("old.pdf"));
    EXPECT_EQ(fs::status("old.pdf").permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    written("new.pdf");
    EXPECT_TRUE(isPdf("new.pdf"));
    written("link.pdf");
    // Both halves matter: the name must still be a link, and the file it leads to must now hold
    // the PDF. Renaming a finished file over the link would fail the first.
    EXPECT_TRUE(fs::is_symlink("link.pdf"));
    EXPECT_TRUE(isPdf("real/target.pdf"));
    written("dangling.pdf");
    EXPECT_TRUE(fs::is_symlink("dangling.pdf"));
    EXPECT_TRUE(isPdf("real/made.pdf"));

    const struct Refused {
        std::string name, cause;
        // Each row brings its own proof that its target was left alone. is_character_file follows
        // links, so the row for full.pdf holds for a device node and for a link alike; is_symlink
        // does not follow, so the row for null.pdf tests the link as well as its target.
        std::function<bool()> unchanged;
    } refused[] = {
        {"folder.pdf", "is a directory", [] { return fs::is_directory("folder.pdf") && fs::is_empty("folder.pdf"); }},
        {"fifo.pdf", "a device, pipe or socket, not a file", [] { return fs::is_fifo("fifo.pdf"); }},
        {"socket.pdf", "a device, pipe or socket, not a file", [] { return fs::is_socket("socket.pdf"); }},
        {"full.pdf", "a device, pipe or socket, not a file",
         [] { return fs::is_character_file("full.pdf") && fs::is_character_file("/dev/full"); }},
        {"null.pdf", "a device, pipe or socket, not a file",
         [] { return fs::is_symlink("null.pdf") && fs::is_character_file("/dev/null"); }},
    };
    for (const Refused& r : refused) {
        const SheetRun run = sheet({"standings", "07MAR02.KGL", "--pdf", r.name});
        EXPECT_EQ(run.status, 1) << r.name;
        // The whole of the error text is compared, so a second message or a usage text after it
        // would fail too.
        EXPECT_EQ(run.err, "keglomat sheet: " + r.name + ": " + r.cause + "\n");
        EXPECT_TRUE(r.unchanged()) << r.name;
    }
    // Nothing written aside was left anywhere.
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"07MAR02.KGL", "dangling.pdf", "fifo.pdf", "folder.pdf", "full.pdf", "link.pdf",
                                        "new.pdf", "null.pdf", "old.pdf", "real", "socket.pdf"}));
    // The two files reached through links were written in this folder, so it too is searched for
    // leftovers of the writing.
    EXPECT_EQ(namesIn("real"), (std::vector<std::string>{"made.pdf", "target.pdf"}));
}

TEST(SheetCommand, AFailureSaysItsCauseAsTheSystemStatesIt) {
    TempDir dir;
    dir.write("07MAR02.KGL", kegl::testing::leagueFileBytes(kegl::testing::mixedHandicapLeague()));
    // Root reads files whatever their mode bits say, so the row with locked.kgl applies to other
    // users only.
    const bool root = ::geteuid() == 0;
    dir.write("locked.kgl", kegl::testing::leagueFileBytes(kegl::testing::mixedHandicapLeague()));
    fs::permissions("locked.kgl", fs::perms::none);
    // For an ordinary user the folder becomes 0500, in which no file can be made, and the system's
    // cause is permission denied. For root the immutable flag gives operation not permitted
    // instead. Where that flag cannot be set, the row is skipped.
    fs::create_directory("shut");
    // Root may write anywhere the mode bits forbid; not where the folder is
    // immutable.
    const bool shut = root ? dir.makeImmutable("shut") : (fs::permissions("shut", fs::perms::owner_read | fs::perms::owner_exec), true);

    const struct Case {
        std::vector<std::string> args;
        std::string message;
        // Rows that say nothing here apply; only those that depend on the user or the file system
        // give a value.
        bool applies = true;
    } cases[] = {
        {{"standings", "09MAR16.KGL"}, "09MAR16.KGL: no such file or directory"},
        {{"standings", "nowhere/07MAR02.KGL"}, "nowhere/07MAR02.KGL: no such file or directory"},
        {{"standings", "."}, ".: is a directory"},
        {{"standings", "locked.kgl"}, "locked.kgl: permission denied", !root},
        {{"standings", "07MAR02.KGL", "--pdf", "nowhere/week.pdf"}, "nowhere/week.pdf: no such file or directory"},
        {{"standings", "07MAR02.KGL", "--pdf", "shut/week.pdf"},
         root ? "shut/week.pdf: operation not permitted" : "shut/week.pdf: permission denied", shut},
    };
    for (const Case& c : cases) {
        if (!c.applies) continue;
        const SheetRun r = sheet(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_EQ(r.err, "keglomat sheet: " + c.message + "\n");
    }

    // No space left: standard output on a full device.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    // The stream is buffered, so the error may appear only when the text is flushed. The run has
    // to find that out before it settles its status. The test opened the stream and closes it
    // itself afterwards.
    const SheetRun toFull = sheet({"standings", "07MAR02.KGL"}, full);
    std::fclose(full);
    EXPECT_EQ(toFull.status, 1);
    EXPECT_EQ(toFull.err, "keglomat sheet: the sheet could not be written to standard output: no space left on device\n");
}

TEST(SheetCommand, APdfOnAReadOnlyFileSystemSaysSo) {
    // A folder mounted read-only where only the program sees it: a mount
    // namespace of its own, which ends with the program.
    TempDir dir;
    dir.write("07MAR02.KGL", kegl::testing::leagueFileBytes(kegl::testing::mixedHandicapLeague()));
    fs::create_directory("ro");
    // This test needs the built program itself, because the mount is visible only to processes
    // inside the new namespace. A folder named in the environment goes before the one compiled in.
    const std::string program = std::string(std::getenv("KEGL_BUILD_DIR") ? std::getenv("KEGL_BUILD_DIR") : KEGL_TEST_BUILD_DIR) + "/keglomat";
    // A trial of the same mount with nothing run after it. In the command the first ro is the
    // mount option and the other two are the folder, bound onto itself.
    if (std::system("unshare -m sh -c 'mount --bind -o ro ro ro' 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace here (not root?)";
    // exec puts the program in the shell's place, so the exit status that comes back is the
    // program's own. Its messages go to err.txt in the test's folder, outside the read-only one.
    const std::string command = "unshare -m sh -c 'mount --bind -o ro ro ro && exec " + program +
                                " sheet standings 07MAR02.KGL --pdf ro/week.pdf' 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(dir.read("err.txt"), "keglomat sheet: ro/week.pdf: read-only file system\n");
    EXPECT_TRUE(fs::is_empty("ro"));
}

TEST(SheetCommand, WrongWordsGiveStatusTwoAndTheUsage) {
    // Wrong words give 2, where a file that cannot be read or written gives 1. The usage then
    // follows the message on the error stream; asked for with --help, it goes to standard output
    // with status 0.
    const SheetRun misuse = sheet({"standings"});
    EXPECT_EQ(misuse.status, 2);
    EXPECT_EQ(misuse.out, "");
    EXPECT_EQ(misuse.err, "keglomat sheet: which week file?\n" + sheetUsageText());
    const SheetRun help = sheet({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, sheetUsageText());
    // It reads in any terminal: no line is wider than 79 characters.
    for (std::size_t at = 0; at < help.out.size();) {
        const std::size_t end = help.out.find('\n', at);
        EXPECT_LE(end - at, 79u) << help.out.substr(at, end - at);
        at = end + 1;
    }
}

namespace {

// The same week loaded into the program and its sheet sent to the screen:
// the preview file it leaves is what the command line must write.
class SheetAgainstPreview : public kegl::testing::HeadlessTest {
protected:
    TempDir dir;
    league::League lg;
    league::Session session;

    SheetAgainstPreview() {
        league::League week = kegl::testing::mixedHandicapLeague();
        week.rules.gamesPerNight = 3;
        week.options.nameCase = "P";
        // The week goes through a file and is read back below, so the preview and the command line
        // both start from what the file holds.
        dir.write("07MAR02.KGL", kegl::testing::leagueFileBytes(week));
        std::string schedule = "4\r\n";
        // Week 8's line is 4 2 1 3, which the standings must show as 4-2 and 1-3; the other weeks
        // would give 1-2 and 3-4.
        for (int w = 1; w <= 9; ++w) schedule += w == 8 ? "  4  2  1  3\r\n" : "  1  2  3  4\r\n";
        dir.write("4Lanes.dat", schedule);
        session.dataPath = tui::currentDirectoryText(true);
        lg = league::readLeagueFile("07MAR02.KGL", lg, false);
        // The prompts must use the league's name case before comments are typed, or their capitals
        // would differ from those the command gives its own.
        tk.prompt.nameCase = lg.options.nameCase;
    }

    // Read from disk at each call, so it holds the sheet last sent to the screen and must be asked
    // for after the print it is meant to show.
    std::string preview() const { return dir.read("SCREEN.TXT"); }
};

}  // namespace

TEST_F(SheetAgainstPreview, StandingsWithCommentsAsTheScreenLeavesThem) {
    // All keys are queued before the sheet is printed, as nobody can type during the call. The
    // check that none are left afterwards shows that the prompts came in the expected number and
    // order.
    type("bowl-off next week, bring a pie");
    enter();
    type("x");  // one character: not printed
    enter();
    type("ask mary mcbride about the banquet");
    enter();
    enter();  // an empty comment ends them
    esc();    // the viewer
    reports::printStandingsSheet(tk, lg, session, reports::Destination::Screen);
    ASSERT_EQ(console.keysLeft(), 0u);
    // The one-letter comment is passed here too: the command must drop it just as the prompt did,
    // or the two texts differ.
    const SheetRun cli = sheet({"standings", "07MAR02.KGL", "--comment", "bowl-off next week, bring a pie", "--comment",
                                "x", "--comment", "ask mary mcbride about the banquet"});
    ASSERT_EQ(cli.status, 0) << cli.err;
    // Without this, two sheets that both lacked the schedule would still compare equal.
    EXPECT_NE(preview().find("Team   4-2   1-3  "), std::string::npos) << preview();
    EXPECT_EQ(cli.out, preview());
}

TEST_F(SheetAgainstPreview, AveragesWithAndWithoutAbsentBowlers) {
    for (const bool absent : {false, true}) {
        type(absent ? "Y" : "N");  // "Print absent bowlers"
        esc();                      // the viewer
        reports::printAveragesSheet(tk, lg, session, reports::Destination::Screen);
        ASSERT_EQ(console.keysLeft(), 0u);
        std::vector<std::string> args{"averages", "07MAR02.KGL"};
        if (absent) args.push_back("--absent");
        const SheetRun cli = sheet(args);
        ASSERT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(cli.out, preview()) << "absent " << absent;
        // The name must be found exactly when absent bowlers were asked for, so one line checks
        // both turns of the loop.
        EXPECT_EQ(preview().find("Nina Sub") != std::string::npos, absent);
    }
}

TEST_F(SheetAgainstPreview, SortedListsOfTeamsAndOfWomen) {
    script({keys::Down, keys::Enter});  // item 3: team handicap series
    esc();
    // The menu comes back once the viewer is closed, so the script also needs the keys that leave
    // it; otherwise the call would still be waiting for one.
    script({keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter});  // quit
    reports::sortedReports(tk, lg, session, reports::Destination::Screen);
    ASSERT_EQ(console.keysLeft(), 0u);
    const SheetRun teams = sheet({"sorted", "07MAR02.KGL", "--by", "team-handicap-series"});
    ASSERT_EQ(teams.status, 0) << teams.err;
    EXPECT_EQ(teams.out, preview());

    // Item 10 (the right column's fifth): individual high game, women only.
    script({keys::Right, keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter});
    // This answers the question of whom to list, which the team list above did not ask: one step
    // down from the first choice is the women.
    script({keys::Down, keys::Enter});
    esc();
    script({keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter});
    reports::sortedReports(tk, lg, session, reports::Destination::Screen);
    ASSERT_EQ(console.keysLeft(), 0u);
    const SheetRun women = sheet({"sorted", "07MAR02.KGL", "--by", "high-game", "--women"});
    ASSERT_EQ(women.status, 0) << women.err;
    // Makes sure that the list is not empty before the two texts are compared.
    EXPECT_NE(preview().find("Jana Kowalski"), std::string::npos);
    EXPECT_EQ(women.out, preview());
}
