// The report commands from the menu bar: a failure while a report is
// written reaches the error trap, which names it, and nothing half written
// is shown; without a league the commands do nothing.
#include <algorithm>
#include <filesystem>

#include "reports/leagues.h"
#include "shell_fixture.h"
#include "tui/attr.h"

using namespace kegl;
using kegl::testing::ShellTest;
namespace fs = std::filesystem;
using kegl::testing::keys::Down;

namespace {

class ReportCommandTest : public ShellTest {
protected:
    // The menu loop from a report command, then End.
    shell::RunEnd runFrom(int choice, const std::vector<platform::Key>& commandKeys) {
        enterLoop();
        league::League l = kegl::testing::mixedHandicapLeague();
        p().session.leaguePresent = true;
        lg() = l;
        return runFromTheBar(choice, commandKeys);
    }
};

}  // namespace

TEST_F(ReportCommandTest, APreviewThatCannotBeWrittenIsNamedAndNothingIsShown) {
    if (!dir.makeImmutable(dir.path())) GTEST_SKIP() << "chattr +i does not work here";
    // Screen, no comment, then the trap's message waits for a key.
    EXPECT_EQ(runFrom(401, {Down, "\r\r "}), shell::RunEnd::Ended);
    EXPECT_TRUE(shown("Enter Comment if any for end of printout, <ENTER> to end."));
    EXPECT_TRUE(shown("Write protected Disk/ Permission Denided"));
    EXPECT_FALSE(shown("PG Up PG Dn ESC"));
    EXPECT_FALSE(fs::exists(dir.path() / "SCREEN.TXT"));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ReportCommandTest, APrinterCommandThatFailsIsAPrinterError) {
    tk().sys.printer = platform::PrinterSettings{"cat > /dev/null; exit 1", true};
    // Printer; no absent bowlers; one copy; Enter to continue; the message.
    EXPECT_EQ(runFrom(402, {"\rN\r\r "}), shell::RunEnd::Ended);
    EXPECT_TRUE(shown("Print absent bowlers"));
    EXPECT_EQ(console.keysLeft(), 0u);
    // The message, then the bar, stand on the desktop with its status line:
    // nothing of the banner's window (yellow on black) the desktop covered.
    const auto& screens = console.screensAtKeyWaits();
    int message = -1;
    for (int i = 0; i < static_cast<int>(screens.size()) && message < 0; ++i)
        if (row(11, 1, 80, i).find("Printer Error") != std::string::npos) message = i;
    ASSERT_GE(message, 0);
    for (int wait : {message, message + 1}) {
        const platform::ScreenImage& s = screens[static_cast<std::size_t>(wait)];
        const auto banner = std::count_if(s.cells.begin(), s.cells.end(),
                                          [](const platform::Cell& c) { return c.attr == tui::attrOf(14, 0); });
        EXPECT_EQ(banner, 0) << wait - message;
        EXPECT_EQ(row(10, 10, 1, wait), "*");
        EXPECT_EQ(row(25, 46, 35, wait), "Press F1 for help F2 for Calculator");
    }
    EXPECT_EQ(row(1, 3, 4, message + 1), "File");
}

TEST_F(ReportCommandTest, APrinterThatTakesNothingIsADeviceTimeout) {
    // A spooler that hangs: it never reads the sheet (more than a pipe
    // holds), or reads it and never finishes. The trap names the time-out
    // and the loop goes on.
    for (const char* command : {"sleep 30", "cat > /dev/null; sleep 30"}) {
        SCOPED_TRACE(command);
        program = std::make_unique<shell::Program>(console, options(kegl::testing::installedData()));
        tk().sys.printer = platform::PrinterSettings{command, true};
        tk().sys.printer.jobTimeoutMs = 200;
        const std::size_t from = console.screensAtKeyWaits().size();
        EXPECT_EQ(runFrom(402, {"\rN\r\r "}), shell::RunEnd::Ended);
        bool timeout = false, notReady = false;
        for (std::size_t w = from; w < console.screensAtKeyWaits().size(); ++w)
            for (int r = 1; r <= 25; ++r) {
                const std::string text = row(r, 1, 80, static_cast<int>(w));
                timeout = timeout || text.find("Device Timeout") != std::string::npos;
                notReady = notReady || text.find("Printer Error <A>bort") != std::string::npos;
            }
        EXPECT_TRUE(timeout);
        EXPECT_FALSE(notReady);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(ReportCommandTest, ReprintWithoutAPreviewIsNotFound) {
    tk().sys.printer = platform::PrinterSettings{"cat > printed.txt", true};
    EXPECT_EQ(runFrom(401, {Down, Down, "\r\r\r "}), shell::RunEnd::Ended);
    EXPECT_TRUE(shown("How many copies?"));
    EXPECT_TRUE(shown(" Not Found"));
    EXPECT_FALSE(fs::exists(dir.path() / "printed.txt"));
}

TEST_F(ReportCommandTest, AScreenSheetFromTheMenuEndsInTheViewer) {
    EXPECT_EQ(runFrom(402, {Down, "\rY\x1b"}), shell::RunEnd::Ended);
    EXPECT_TRUE(shown("PG Up PG Dn ESC"));
    EXPECT_NE(dir.read("SCREEN.TXT").find("Cora Vance"), std::string::npos);  // absent bowlers asked for
    EXPECT_EQ(console.keysLeft(), 0u);
}
