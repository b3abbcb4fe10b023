// Printing through a real CUPS scheduler of the test's own
// (support/private_cups.h), into files: the sheet must arrive whole, line
// for line, and as many pages as it has. Also the ways printing fails: no
// such queue, the scheduler stopped, a command that ends with an error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "leagues.h"
#include "platform/doserror.h"
#include "reports/averages.h"
#include "reports/commands.h"
#include "reports/screens.h"
#include "reports/standings.h"
#include "support/headless.h"
#include "support/private_cups.h"
#include "support/tempdir.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) { return fileBytes(p); }

class CupsPrinting : public ::testing::Test, public Headless {
protected:
    TempDir work;
    std::unique_ptr<PrivateCups> cups;
    league::League lg = mixedHandicapLeague();

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "the scheduler's job processes need root to change to the user lp";
        ASSERT_TRUE(runs("command -v cupsd && command -v lp && command -v lpadmin && command -v lpstat"))
            << "cups and cups-bsd are not installed (dev.sh installs them)";
        cups = std::make_unique<PrivateCups>();
        ASSERT_TRUE(cups->up()) << readFile(cups->dir() / "log" / "cupsd.out");
        ASSERT_TRUE(cups->addQueue("kegltest")) << cups->errorLog();
        lg.dataPath = work.path().string() + "/";
        lg.options.formFeed = "N";
    }

    int dosErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::DosError& e) {
            return e.code();
        }
        return 0;
    }
};

// The sheet as the line printer gets it: code page 437 again, CR LF, the
// blanks at the ends of lines dropped by the text filter.
std::string asPrinted(const reports::Lines& lines) {
    std::string s;
    for (std::string l : lines) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        s += l + "\r\n";
    }
    return s;
}

TEST_F(CupsPrinting, TheStandingsSheetArrivesWholeAsOneJob) {
    tk.sys.printer.command = "lp -d kegltest";
    ASSERT_EQ(tui::printerStatus(tk.sys, 0), platform::kPrinterReady);
    enter();         // no comment
    type("2");       // two copies in one job
    enter();
    enter();         // "Press ENTER to continue"
    reports::printStandingsSheet(tk, lg, reports::Destination::Printer);
    EXPECT_EQ(console.keysLeft(), 0u);
    ASSERT_TRUE(cups->idle("kegltest")) << cups->errorLog();
    const reports::Lines sheet =
        reports::standingsSheet(lg, reports::buildStandingsTable(lg), {""}, reports::nextWeekLanes(lg));
    const std::string oneCopy = asPrinted(sheet) + "\r\n";  // the empty line after a copy
    EXPECT_EQ(readFile(cups->output("kegltest")), oneCopy + oneCopy);
    EXPECT_NE(oneCopy.find("Anna M\x81ller"), std::string::npos);  // through UTF-8 and back
    // One report, one job.
    EXPECT_TRUE(runs("test \"$(lpstat -W completed -o kegltest | wc -l)\" -eq 1"));
}

// The pages of a PDF, as pdfinfo counts them; 0 when there is no PDF.
int pagesOf(const fs::path& pdf) {
    return std::atoi(commandOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null | awk '/^Pages:/ {print $2}'").c_str());
}

TEST_F(CupsPrinting, AFormFeedEndsEachCopyWithoutAnEmptyPage) {
    ASSERT_TRUE(cups->addPdfQueue("keglpdf")) << cups->errorLog();
    tk.sys.printer.command = "lp -d keglpdf";
    lg.options.formFeed = "Y";
    const std::size_t lines = reports::averagesSheet(lg, false, {}).size();
    ASSERT_LT(lines, 60u);  // one page a copy
    ASSERT_GT(2 * lines, 60u);  // so two copies without a form feed would not be two pages
    struct Case {
        const char* copies;
        int pages;
    } const cases[] = {{"1", 1}, {"2", 2}};
    for (const Case& c : cases) {
        fs::remove(cups->output("keglpdf", ".pdf"));
        type("N");       // no absent bowlers
        type(c.copies);
        enter();
        enter();         // "Press ENTER to continue"
        reports::printAveragesSheet(tk, lg, reports::Destination::Printer);
        ASSERT_TRUE(PrivateCups::pollUntil([&] { return pagesOf(cups->output("keglpdf", ".pdf")) > 0; }))
            << cups->errorLog();
        ASSERT_TRUE(cups->idle("keglpdf"));
        EXPECT_EQ(pagesOf(cups->output("keglpdf", ".pdf")), c.pages) << c.copies << " copies";
    }
}

TEST_F(CupsPrinting, FailuresArePrinterErrors) {
    struct Case {
        const char* what;
        std::string command;
    } const cases[] = {
        {"no such queue", "lp -d no-such-queue"},
        {"a command that ends with an error", "lp -d kegltest; exit 3"},
    };
    for (const auto& c : cases) {
        tk.sys.printer.command = c.command;
        EXPECT_EQ(dosErrorOf([&] {
                      reports::ReportChannel ch(reports::Destination::Printer, tk.sys.printer);
                      ch.write(reports::averagesSheet(lg, true, {}));
                      ch.close();
                  }),
                  platform::err::PrinterError)
            << c.what;
    }

    // The scheduler stopped: the printer check says not ready, and a job
    // sent anyway fails.
    cups->stop();
    tk.sys.printer.command = "lp -d kegltest";
    EXPECT_NE(tui::printerStatus(tk.sys, 0), platform::kPrinterReady);
    enter();
    type("A");
    enter();
    EXPECT_FALSE(reports::confirmPrinter(tk));
    EXPECT_TRUE(shown("Printer Error <A>bort <R>etry <I>gnore"));
    EXPECT_EQ(dosErrorOf([&] {
                  reports::ReportChannel ch(reports::Destination::Printer, tk.sys.printer);
                  ch.write({"a sheet"});
                  ch.close();
              }),
              platform::err::PrinterError);
}

}  // namespace
