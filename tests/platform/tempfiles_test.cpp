/*
 * Checks which entries the two clean-up functions delete from a folder and which they leave. The
 * process id within a temporary name decides, so the test makes names for itself, for a child that
 * has ended and for its parent, which still runs. The calls with an empty path work on the current
 * directory and rely on TempDir having made its folder that.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tempfiles.h"
#include "support/tempdir.h"

using namespace kegl::platform;
namespace fs = std::filesystem;

namespace {

// The id of a process that has ended.
long endedProcess() {
    // The child leaves by _exit so that it runs none of the test program's exit handlers. The wait
    // matters too: until it is collected, an ended child still holds its id.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// Sorted because a directory is read in no fixed order; entries inside subfolders are not listed.
std::vector<std::string> names(const fs::path& d) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(LeftoverTemporaryFiles, ThoseOfEndedProcessesAndOfThisOneGoTheRestStay) {
    kegl::testing::TempDir dir;
    const long self = getpid(), ended = endedProcess(), running = getppid();
    const std::string mine = temporaryFileName("", self, 0), dead = temporaryFileName("", ended, 3),
                      alive = temporaryFileName("", running, 0);
    // The later names come close to the pattern but each breaks it: a letter for the last number,
    // no process id, no leading dot, or something after .tmp.
    for (const std::string& n : {mine, dead, alive, std::string("07MAR02.KGL"), std::string(".kegl-12-x.tmp"),
                                  std::string(".kegl--1.tmp"), std::string("kegl-5-0.tmp"),
                                  std::string(".kegl-5-0.tmp.KGL")})
        dir.write(n, "x");

    // A half-written folder is removed whole; a link in it is not followed.
    const std::string deadFolder = temporaryFileName("", ended, 4);
    fs::create_directories(dir.path() / deadFolder / "weeks");
    dir.write(deadFolder + "/weeks/01.html", "x");
    fs::create_directory(dir.path() / "kept");
    dir.write("kept/index.html", "x");
    fs::create_directory_symlink(dir.path() / "kept", dir.path() / deadFolder / "link");

    // This process's file, the ended one's file and its folder, which counts once whatever it
    // holds.
    EXPECT_EQ(removeLeftoverTemporaryFiles(dir.path().string()), 3);
    std::vector<std::string> left = {alive,          "07MAR02.KGL",  ".kegl-12-x.tmp",    ".kegl--1.tmp",
                                     "kegl-5-0.tmp", "kept", ".kegl-5-0.tmp.KGL"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(names(dir.path()), left);
    EXPECT_EQ(dir.read("kept/index.html"), "x");
    // The current directory by default.
    dir.write(dead, "x");
    EXPECT_EQ(removeLeftoverTemporaryFiles(""), 1);

    // A writer of this process may be at work: only those of ended ones go.
    dir.write(dead, "x");
    dir.write(mine, "x");
    EXPECT_EQ(removeTemporaryFilesOfEndedProcesses(""), 1);
    EXPECT_TRUE(fs::exists(dir.path() / mine));
}
