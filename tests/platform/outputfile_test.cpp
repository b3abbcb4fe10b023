// Files and folders written whole: what is replaced and what is refused,
// nothing left behind by a failure or a kill, and no moment without a
// complete file.
#include "platform/outputfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/doserror.h"
#include "platform/dosfs.h"
#include "platform/tempfiles.h"
#include "support/tempdir.h"

using namespace kegl::platform;
using kegl::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// The order of a directory iterator is unspecified, so the names are sorted before they are
// compared. Names beginning with a dot are listed too, so a hidden leftover would show.
std::vector<std::string> names(const fs::path& d = ".") {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// If write or commit throws, the OutputFile is destroyed on the way out without having been
// committed, and the caller gets the exception.
void writeWhole(const std::string& path, const std::string& bytes, OutputFile::Aside aside) {
    OutputFile out(path, OutputFile::Devices::Refuse, aside);
    out.write(bytes);
    out.commit();
}

struct Failure {
    // Both stay zero when nothing was thrown, so an expected code other than zero also proves that
    // there was a failure.
    int code = 0, errnum = 0;
};

template <class F>
Failure failureOf(F&& f) {
    // Only a DosError is turned into numbers; an exception of another type passes through and
    // fails the test.
    try {
        f();
    } catch (const DosError& e) {
        return {e.code(), e.errnum()};
    }
    return {};
}

const char* asideName(OutputFile::Aside a) { return a == OutputFile::Aside::Unnamed ? "unnamed" : "named"; }

}  // namespace

TEST(OutputFile, ReplacesAFileOrWhatALinkLeadsToEitherWayAside) {
    for (const OutputFile::Aside aside : {OutputFile::Aside::Unnamed, OutputFile::Aside::Named}) {
        SCOPED_TRACE(asideName(aside));
        TempDir dir;
        fs::create_directory("real");
        dir.write("real/target.txt", "old");
        dir.write("kept.txt", "old");
        // This is mode 0640. A file newly made under the common mask 022 would get 0644, so
        // finding 0640 afterwards shows that the mode was carried over.
        fs::permissions("kept.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::create_symlink("real/target.txt", "link.txt");
        // The link's target does not exist yet but its folder does, so a write through the link
        // has to create real/made.txt.
        fs::create_symlink("real/made.txt", "dangling.txt");
        fs::create_symlink("link.txt", "link-to-link.txt");

        writeWhole("kept.txt", "new kept", aside);
        EXPECT_EQ(dir.read("kept.txt"), "new kept");
        EXPECT_EQ(fs::status("kept.txt").permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        writeWhole("new.txt", "new", aside);
        EXPECT_EQ(dir.read("new.txt"), "new");
        // The mask can only be read by setting it, so it is set to 0 and put back at once. With a
        // mask of 022 the new file must have mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(static_cast<mode_t>(fs::status("new.txt").permissions()), 0666 & ~mask);
        writeWhole("link-to-link.txt", "through two links", aside);
        EXPECT_EQ(dir.read("real/target.txt"), "through two links");
        writeWhole("dangling.txt", "made", aside);
        EXPECT_EQ(dir.read("real/made.txt"), "made");
        // Renaming a new file onto a link would replace the link itself, so the links must still
        // be links after the writes through them.
        for (const char* link : {"link.txt", "dangling.txt", "link-to-link.txt"}) EXPECT_TRUE(fs::is_symlink(link)) << link;

        // What is refused is refused before anything is written.
        fs::create_directory("folder");
        dir.write("locked.txt", "keep");
        // A rename needs write permission for the folder only, so a read-only file would be
        // replaced unless its own permission is looked at.
        fs::permissions("locked.txt", fs::perms::owner_read);
        ASSERT_EQ(::mkfifo("fifo", 0644), 0);
        const struct Refused {
            const char* path;
            // The pipe and the device are turned down for what they are, so no system error number
            // goes with them.
            int code, errnum;
        } refused[] = {
            {"folder", 75, EISDIR}, {"locked.txt", 70, EACCES}, {"fifo", 68, 0}, {"/dev/null", 68, 0},
            {"nowhere/x.txt", 76, ENOENT},
        };
        for (const Refused& r : refused) {
            const Failure f = failureOf([&] { writeWhole(r.path, "x", aside); });
            EXPECT_EQ(f.code, r.code) << r.path;
            EXPECT_EQ(f.errnum, r.errnum) << r.path;
        }
        EXPECT_EQ(dir.read("locked.txt"), "keep");
        EXPECT_TRUE(fs::is_fifo("fifo"));
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        // After four writes and five refusals no temporary name is left, neither here nor in the
        // folder the links lead to.
        EXPECT_EQ(names(), (std::vector<std::string>{"dangling.txt", "fifo", "folder", "kept.txt", "link-to-link.txt",
                                                     "link.txt", "locked.txt", "new.txt", "real"}));
        EXPECT_EQ(names("real"), (std::vector<std::string>{"made.txt", "target.txt"}));
    }
}

TEST(OutputFile, WrittenUnnamedNothingShowsUntilTheCommitNamedItShowsAsATemporaryFile) {
    TempDir dir;
    dir.write("WEEK.KGL", "old");
    {
        OutputFile out("WEEK.KGL");
        out.write(std::string(200000, 'x'));  // beyond the buffer: on its way to the disk
        // The new data has no name in the folder yet, so only the old file is listed.
        EXPECT_EQ(names(), std::vector<std::string>{"WEEK.KGL"});
        out.commit();
    }
    EXPECT_EQ(dir.read("WEEK.KGL").size(), 200000u);
    {
        OutputFile out("WEEK.KGL", OutputFile::Devices::Refuse, OutputFile::Aside::Named);
        out.write("named");
        // The temporary name is made from this process's id and the number 0, and it stands in the
        // same folder as the file it will replace.
        EXPECT_EQ(names(), (std::vector<std::string>{temporaryFileName("", getpid(), 0), "WEEK.KGL"}));
        out.commit();
    }
    EXPECT_EQ(names(), std::vector<std::string>{"WEEK.KGL"});
    EXPECT_EQ(dir.read("WEEK.KGL"), "named");
    // Not committed: the old file stays, nothing beside it.
    for (const OutputFile::Aside aside : {OutputFile::Aside::Unnamed, OutputFile::Aside::Named}) {
        OutputFile out("WEEK.KGL", OutputFile::Devices::Refuse, aside);
        // More than the buffer holds, so giving up must also discard data that has already been
        // handed to the system.
        out.write(std::string(200000, 'y'));
    }
    EXPECT_EQ(names(), std::vector<std::string>{"WEEK.KGL"});
    EXPECT_EQ(dir.read("WEEK.KGL"), "named");
}

TEST(OutputFile, ASaveKilledWhileItWritesLeavesNothingBehind) {
    TempDir dir;
    dir.write("07MAR02.KGL", "last week\r\n");
    // The child uses this pipe to say that its lines are written, which spares the parent a guess
    // at how long to wait.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        TextFileWriter out("07MAR02.KGL", TextFileWriter::Target::FileOnly);
        // 10000 lines of 30 characters are at least 300000 bytes, so much of the save has left the
        // buffer. The child then pauses without committing, and SIGKILL runs no destructors, so no
        // code of its own can clean up.
        for (int i = 0; i < 10000; ++i) out.writeLine("a line of the week being saved");
        (void)!::write(ready[1], "w", 1);
        ::pause();
        ::_exit(0);
    }
    // Only the child holds the write end: should it end early, the read
    // ends too.
    ::close(ready[1]);
    char c = 0;
    // Blocks until the child has written everything or has ended; in the second case it returns 0.
    const ssize_t got = ::read(ready[0], &c, 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Checked only after the child has been killed and waited for, so a failure here leaves no
    // process behind.
    ASSERT_EQ(got, 1);
    // No file of the killed process stays, whose number a live one may
    // carry by now.
    EXPECT_EQ(names(), std::vector<std::string>{"07MAR02.KGL"});
    EXPECT_EQ(dir.read("07MAR02.KGL"), "last week\r\n");
}

TEST(OutputFile, AFileWrittenClearsTheTemporaryFilesOfEndedRunsBesideIt) {
    // A run killed at the moment its file was named (kill -9 at the rename)
    // leaves it; whatever writes into that folder next removes it, and
    // leaves alone those of a process still at work there.
    TempDir dir;
    fs::create_directory("out");
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = temporaryFileName("out/", child, 0), alive = temporaryFileName("out/", ::getppid(), 0);
    dir.write(dead, "x");
    dir.write(alive, "x");
    writeWhole("out/sheet.pdf", "%PDF", OutputFile::Aside::Unnamed);
    EXPECT_EQ(names("out"), (std::vector<std::string>{fs::path(alive).filename().string(), "sheet.pdf"}));
}

TEST(OutputFile, AReaderFindsTheOldFileOrTheNewOneWholeAtEveryMoment) {
    TempDir dir;
    // The two contents differ in letter and in length, so a mixture, a cut-off file or an empty
    // one equals neither.
    const std::string a(100000, 'a'), b(150000, 'b');
    dir.write("SCREEN.TXT", a);
    std::atomic<bool> done = false;
    std::atomic<int> reads = 0, torn = 0;
    std::thread reader([&] {
        while (!done) {
            const std::string got = TempDir::readFile("SCREEN.TXT");
            // Only counted here and judged after the join. A reader that opened the old file goes
            // on reading it whole even when the name has passed to the new one.
            if (got != a && got != b) ++torn;
            ++reads;
        }
    });
    // The file starts as a and the first round writes b, so every round really changes the
    // content.
    for (int i = 0; i < 100; ++i) writeWhole("SCREEN.TXT", i % 2 ? a : b, OutputFile::Aside::Unnamed);
    // Must be set before the join, or the reader would loop for ever.
    done = true;
    reader.join();
    // Without a single read, a count of zero torn ones would prove nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0);
}

// ---- folders ----

TEST(OutputFolder, ANewFolderTakesTheOldOnesPlaceWhenCompleteAndOnlyThen) {
    TempDir dir;
    fs::create_directories("site/weeks");
    dir.write("site/index.html", "old index");
    dir.write("site/weeks/old.html", "old week");
    // Mode 0750, which the new folder has to take over from the old one.
    fs::permissions("site", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    {
        // The trailing slash makes no difference: the folder replaced is the same one that "site"
        // names further down.
        OutputFolder site("site/");
        site.writeFile("index.html", "new index");
        // The new folder starts empty, so writeFile has to create weeks inside it.
        site.writeFile("weeks/01.html", "week 1");
        // Until the commit a reader sees the old site whole.
        EXPECT_EQ(dir.read("site/index.html"), "old index");
        EXPECT_EQ(names("site/weeks"), std::vector<std::string>{"old.html"});
        site.commit();
    }
    EXPECT_EQ(dir.read("site/index.html"), "new index");
    // The old week is gone because the folder is replaced as a whole, not merged with what was
    // there.
    EXPECT_EQ(names("site/weeks"), std::vector<std::string>{"01.html"});
    EXPECT_EQ(fs::status("site").permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(names(), std::vector<std::string>{"site"});

    // Not committed: the new folder goes, the old one stays.
    {
        OutputFolder site("site");
        site.writeFile("index.html", "never shown");
    }
    EXPECT_EQ(dir.read("site/index.html"), "new index");
    EXPECT_EQ(names(), std::vector<std::string>{"site"});

    // A folder that is not there yet; one reached through a link.
    fs::create_directory("real");
    // The link dangles at first, so the commit has to create real/pages and leave the link as it
    // is.
    fs::create_symlink("real/pages", "pages");
    for (const char* target : {"fresh", "pages"}) {
        OutputFolder site(target);
        site.writeFile("index.html", target);
        site.commit();
    }
    EXPECT_EQ(dir.read("fresh/index.html"), "fresh");
    EXPECT_TRUE(fs::is_symlink("pages"));
    EXPECT_EQ(dir.read("real/pages/index.html"), "pages");
    EXPECT_EQ(names(), (std::vector<std::string>{"fresh", "pages", "real", "site"}));
}

TEST(OutputFolder, WhatIsNoFolderIsRefusedAndAKilledRunsFolderIsRemovedLater) {
    TempDir dir;
    dir.write("site", "a file");
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    for (const char* target : {"site", "pipe", "nowhere/site"}) {
        // The constructor alone must refuse, before any page is written.
        const Failure f = failureOf([&] { OutputFolder folder(target); });
        EXPECT_EQ(f.code, 76) << target;
    }
    EXPECT_EQ(dir.read("site"), "a file");
    {
        OutputFolder folder("pages");
        // The third path goes down one level and up two, so it ends outside although it starts
        // inside. An empty name names no file at all.
        for (const char* outside : {"../x.html", "/tmp/x.html", "a/../../x.html", ""})
            EXPECT_EQ(failureOf([&] { folder.writeFile(outside, "x"); }).code, 64) << outside;
    }
    // The folder for pages was never committed, so it has vanished with its scope.
    EXPECT_EQ(names(), (std::vector<std::string>{"pipe", "site"}));

    // The half-written folder of a process that ended.
    const pid_t child = ::fork();
    // Once this child has been waited for, its process id belongs to no running process, which
    // marks a folder carrying that id as abandoned.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string leftover = temporaryFileName("", child, 0);
    fs::create_directories(leftover + "/weeks");
    dir.write(leftover + "/weeks/01.html", "half");
    OutputFolder site("pages");
    site.commit();
    // The leftover folder is gone together with its contents, although another process's id is in
    // its name.
    EXPECT_EQ(names(), (std::vector<std::string>{"pages", "pipe", "site"}));
}
