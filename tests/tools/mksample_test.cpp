// The sample league's tool run again over a folder a user has worked in, as
// every build after a change to the sample's source does: the user's own
// files stay, the build's own are brought up to date.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/tempdir.h"
#include "terminal/tmux.h"

namespace {

using namespace kegl::testing;
namespace fs = std::filesystem;

const char* const kWeeks[] = {"00START.KGL", "01SEP10.KGL", "02SEP17.KGL", "03SEP24.KGL", "04OCT01.KGL"};

// The sample's source without its last night.
std::string withoutTheLastNight(const std::string& source) {
    const std::size_t last = source.rfind("\nnight ");
    const std::size_t end = source.find('\n', last + 1);
    return source.substr(0, last + 1) + (end == std::string::npos ? "" : source.substr(end + 1));
}

std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) found.insert(e.path().filename().string());
    return found;
}

}  // namespace

TEST(SampleTool, ABuildAgainKeepsTheUsersFilesBesideTheSample) {
    TempDir tmp;
    const fs::path made = tmp.path() / "made", start = tmp.path() / "start";
    const std::string source = KEGL_TEST_SOURCE_DIR "/data/sample/league.txt";
    auto build = [&](const std::string& league) {
        return run(shellQuote(KEGL_MKSAMPLE) + " " + shellQuote(league) + " " + shellQuote(installedData()) + " " +
                   shellQuote(made.string()) + " " + shellQuote(start.string()) + " 2>&1");
    };
    const RunResult first = build(source);
    ASSERT_EQ(first.status, 0) << first.out;
    for (const char* week : kWeeks) {
        ASSERT_TRUE(fs::is_regular_file(start / week)) << week;
        EXPECT_EQ(TempDir::readFile((start / week).string()), TempDir::readFile((made / week).string())) << week;
    }

    // A week of the user's own, a rescue, and a sample week saved over.
    tmp.write("start/05OCT08.KGL", "week five\r\n");
    tmp.write("start/RESCUE01.KGL", "rescue\r\n");
    tmp.write("start/03SEP24.KGL", "week three again\r\n");
    const std::string madeWeekOne = tmp.read("made/01SEP10.KGL");
    tmp.write("start/01SEP10.KGL", madeWeekOne);  // saved over with the same bytes: still the build's

    const RunResult again = build(source);
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(tmp.read("start/05OCT08.KGL"), "week five\r\n");
    EXPECT_EQ(tmp.read("start/RESCUE01.KGL"), "rescue\r\n");
    EXPECT_EQ(tmp.read("start/03SEP24.KGL"), "week three again\r\n");
    EXPECT_NE(again.out.find("03SEP24.KGL is not as a build wrote it"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("01SEP10.KGL"), std::string::npos) << again.out;
    for (const char* week : {"00START.KGL", "01SEP10.KGL", "02SEP17.KGL", "04OCT01.KGL"})
        EXPECT_EQ(tmp.read(std::string("start/") + week), tmp.read(std::string("made/") + week)) << week;

    // A source with a night fewer: the week the build wrote for it goes
    // from both folders; what the user made or changed stays.
    tmp.write("shorter.txt", withoutTheLastNight(TempDir::readFile(source)));
    const RunResult shorter = build((tmp.path() / "shorter.txt").string());
    ASSERT_EQ(shorter.status, 0) << shorter.out;
    EXPECT_FALSE(fs::exists(start / "04OCT01.KGL"));
    EXPECT_FALSE(fs::exists(made / "04OCT01.KGL"));
    EXPECT_TRUE(fs::exists(made / "03SEP24.KGL"));
    EXPECT_EQ(tmp.read("start/05OCT08.KGL"), "week five\r\n");
    EXPECT_EQ(tmp.read("start/RESCUE01.KGL"), "rescue\r\n");
    EXPECT_EQ(tmp.read("start/03SEP24.KGL"), "week three again\r\n");
    for (const char* week : {"00START.KGL", "01SEP10.KGL", "02SEP17.KGL"})
        EXPECT_EQ(tmp.read(std::string("start/") + week), tmp.read(std::string("made/") + week)) << week;
    // Nothing else is left behind: no half-written file, no folder the
    // nights were bowled in.
    EXPECT_EQ(names(start), (std::set<std::string>{".sample-weeks", "00START.KGL", "01SEP10.KGL", "02SEP17.KGL",
                                                    "03SEP24.KGL", "05OCT08.KGL", "RESCUE01.KGL"}));
    EXPECT_EQ(names(tmp.path()), (std::set<std::string>{"made", "shorter.txt", "start"}));
}
