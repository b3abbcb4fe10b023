#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dosfs.h"
#include "platform/tempfiles.h"
#include "support/tempdir.h"

using namespace kegl::platform;
namespace fs = std::filesystem;

namespace {

// The id of a process that has ended.
long endedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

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
    for (const std::string& n : {mine, dead, alive, std::string("07MAR02.KGL"), std::string(".kegl-12-x.tmp"),
                                  std::string(".kegl--1.tmp"), std::string("kegl-5-0.tmp"),
                                  std::string(".kegl-5-0.tmp.KGL")})
        dir.write(n, "x");

    EXPECT_EQ(removeLeftoverTemporaryFiles(dir.path().string()), 2);
    std::vector<std::string> left = {alive, "07MAR02.KGL", ".kegl-12-x.tmp", ".kegl--1.tmp", "kegl-5-0.tmp",
                                     ".kegl-5-0.tmp.KGL"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(names(dir.path()), left);
    // The current directory by default.
    dir.write(dead, "x");
    EXPECT_EQ(removeLeftoverTemporaryFiles(""), 1);
}

TEST(LeftoverTemporaryFiles, ASaveNamesItsTemporaryFileThatWay) {
    kegl::testing::TempDir dir;
    TextFileWriter out("07MAR02.KGL");
    out.writeLine("x");
    const std::vector<std::string> during = names(dir.path());
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0], temporaryFileName("", getpid(), 0));
    out.commit();
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"07MAR02.KGL"});
}
