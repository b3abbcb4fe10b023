// League > Dues in a real terminal, on a week file of a league that keeps
// dues: the night's lines with what was owed before tonight, an amount
// refused with its reason, a payment typed and recorded, and Esc that
// leaves the payments as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_run.h"
#include "support/tempdir.h"

namespace {

using namespace kegl::testing;
namespace fs = std::filesystem;

// A person's line of the screen: the name, the team, what was owed before
// tonight and tonight's charge in their columns, then the paid field.
std::string line(std::string name, const std::string& team, const std::string& before, const std::string& tonight,
                 const std::string& paid) {
    const auto right = [](const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; };
    name.resize(21, ' ');
    return name + right(team, 4) + right(before, 14) + right(tonight, 13) + std::string(6, ' ') + right(paid, 9);
}

}  // namespace

TEST(DuesInATerminal, PaymentsTypedAreRecordedAndEscLeavesThemAlone) {
    TempDir dir;
    fs::copy_file(fs::path(KEGL_TEST_SOURCE_DIR) / "tests/reports/golden/03TRIOS.KGL", dir.path() / "03TRIOS.KGL");
    Tmux tmux(programCommand(dir.path()));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    auto text = [&] { return screenText(tmux.capture()); };
    ASSERT_TRUE(passTheOpening(tmux));
    ASSERT_TRUE(loadTheFileOffered(tmux));

    auto openDues = [&] {
        tmux.keys("L");
        if (!tmux.waitForText("Import Roster")) return false;
        tmux.keys("D Enter");
        return tmux.waitForText("[ Dues - Week 3 ]");
    };
    ASSERT_TRUE(openDues()) << text();
    // Ed paid 10.00 of the two weeks before tonight; tonight's 16.00 not.
    ASSERT_TRUE(tmux.waitForText(line("Ed Park", "2", "22.00", "16.00", "0.00"))) << text();
    ASSERT_TRUE(tmux.waitForText("To the house: lineage 262.50, paid before 94.50")) << text();
    ASSERT_TRUE(tmux.waitForText(line("Flo Hart", "3", "-16.00", "16.00", "-16.00"))) << text();
    // Ann pays 20,00; Bob's 12.345 is refused, the field put back.
    tmux.keys("C-y 2 0 , 0 0 Enter");
    tmux.keys("C-y 1 2 . 3 4 5 Enter");
    ASSERT_TRUE(tmux.waitForText("Two decimals at most")) << text();
    tmux.keys("C-u F10");
    ASSERT_TRUE(waitWithout(tmux, "[ Dues - Week 3 ]")) << text();

    ASSERT_TRUE(openDues()) << text();
    ASSERT_TRUE(tmux.waitForText(line("Ann Lee", "1", "0.00", "16.00", "20.00"))) << text();
    ASSERT_TRUE(tmux.waitForText(line("Bob Ray", "1", "0.00", "16.00", "16.00"))) << text();
    // Typed over and left with Esc: nothing changes.
    tmux.keys("C-y 9 9 Enter");
    ASSERT_TRUE(escapeFrom(tmux, "[ Dues - Week 3 ]")) << text();
    ASSERT_TRUE(openDues()) << text();
    ASSERT_TRUE(tmux.waitForText(line("Ann Lee", "1", "0.00", "16.00", "20.00"))) << text();
    ASSERT_TRUE(escapeFrom(tmux, "[ Dues - Week 3 ]")) << text();

    // The bar comes back on the League menu: closed, then File.
    ASSERT_TRUE(escapeFrom(tmux, "Import Roster")) << text();
    ASSERT_TRUE(endUnsavedThroughTheFileMenu(tmux)) << text();
}
