// Printing through a real CUPS scheduler of the test's own
// (support/private_cups.h), into files: the sheet must arrive whole, line
// for line, and as many pages as it has. Also what the readiness check
// reads from the queue, and the ways printing fails: a scheduler that hangs
// or is stopped, Esc during the job, a printer command that fails.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "league/session.h"
#include "leagues.h"
#include "platform/doserror.h"
#include "reports/averages.h"
#include "reports/commands.h"
#include "reports/screens.h"
#include "reports/sheetfile.h"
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
    league::Session session;
    std::string oldLpdest;
    bool hadLpdest = false;

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "the scheduler's job processes need root to change to the user lp";
        ASSERT_TRUE(runs("command -v cupsd && command -v lp && command -v lpadmin && command -v lpstat"))
            << "cups and cups-bsd are not installed (dev.sh installs them)";
        cups = std::make_unique<PrivateCups>();
        ASSERT_TRUE(cups->up()) << readFile(cups->dir() / "log" / "cupsd.out");
        ASSERT_TRUE(cups->addQueue("kegltest")) << cups->errorLog();
        session.dataPath = work.path().string() + "/";
        lg.options.formFeed = "N";
        // CUPS's destination, named as lp takes it.
        if (const char* d = std::getenv("LPDEST")) oldLpdest = d, hadLpdest = true;
        ::setenv("LPDEST", "kegltest", 1);
        tk.sys.printer = platform::PrinterSettings{};
    }
    void TearDown() override {
        if (hadLpdest)
            ::setenv("LPDEST", oldLpdest.c_str(), 1);
        else
            ::unsetenv("LPDEST");
    }

    int dosErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::DosError& e) {
            return e.code();
        }
        return 0;
    }
    int printAveragesThroughTheChannel() {
        return dosErrorOf([&] {
            reports::ReportChannel ch(reports::Destination::Printer, tk.sys.printer,
                                      tui::printerWatch(tk.console, true));
            ch.write(reports::averagesSheet(lg, true, {}));
            ch.close();
        });
    }
    platform::PrinterState state() {
        const int status = tui::printerStatus(tk.sys, 0);
        return {status, tk.sys.printerReason};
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

// The jobs of a queue as CUPS keeps them, in the order they came.
std::vector<ipp_jstate_t> jobStates(const std::string& queue) {
    cupsSetServer(nullptr);  // this test's scheduler, not the one asked first
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<ipp_jstate_t> states;
    for (int i = 0; i < n; ++i) states.push_back(jobs[i].state);
    cupsFreeJobs(n, jobs);
    return states;
}

TEST_F(CupsPrinting, TheStandingsSheetArrivesWholeAsOneJob) {
    // Through CUPS's library, and through lp as a printer command.
    for (const std::string command : {"", "lp -d kegltest"}) {
        SCOPED_TRACE(command.empty() ? "libcups" : command);
        fs::remove(cups->output("kegltest"));
        tk.sys.printer.command = command;
        ASSERT_EQ(state(), (platform::PrinterState{platform::kPrinterReady, ""}));
        const std::size_t jobsBefore = jobStates("kegltest").size();
        enter();    // no comment
        type("2");  // two copies in one job
        enter();
        enter();    // "Press ENTER to continue"
        reports::printStandingsSheet(tk, lg, session, reports::Destination::Printer);
        EXPECT_EQ(console.keysLeft(), 0u);
        ASSERT_TRUE(cups->idle("kegltest")) << cups->errorLog();
        const reports::Lines sheet =
            reports::standingsSheet(lg, reports::buildStandingsTable(lg), {""}, reports::nextWeekLanes(lg, session));
        const std::string oneCopy = asPrinted(sheet) + "\r\n";  // the empty line after a copy
        EXPECT_EQ(readFile(cups->output("kegltest")), oneCopy + oneCopy);
        EXPECT_NE(oneCopy.find("Anna M\x81ller"), std::string::npos);  // through UTF-8 and back
        // One report, one job, printed.
        const std::vector<ipp_jstate_t> jobs = jobStates("kegltest");
        ASSERT_EQ(jobs.size(), jobsBefore + 1);
        EXPECT_EQ(jobs.back(), IPP_JSTATE_COMPLETED);
    }
}

TEST_F(CupsPrinting, TheRawSettingPassesTheBytesOnUnfiltered) {
    const std::string preview = reports::sheetPreviewText(reports::averagesSheet(lg, true, {}));
    work.write("SCREEN.TXT", preview);
    tk.sys.printer.utf8 = false;
    script({keys::Down, keys::Down, keys::Enter});  // "Print Last Previewed Screen"
    enter(2);
    reports::chooseReportDestination(tk, lg);
    ASSERT_TRUE(cups->idle("kegltest")) << cups->errorLog();
    // Trailing blanks and code page 437 letters as they are: no filter ran.
    EXPECT_EQ(readFile(cups->output("kegltest")), preview);
}

// The pages of a PDF, as pdfinfo counts them; 0 when there is no PDF.
int pagesOf(const fs::path& pdf) {
    return std::atoi(commandOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null | awk '/^Pages:/ {print $2}'").c_str());
}

TEST_F(CupsPrinting, AFormFeedEndsEachCopyWithoutAnEmptyPage) {
    ASSERT_TRUE(cups->addPdfQueue("keglpdf")) << cups->errorLog();
    ::setenv("LPDEST", "keglpdf", 1);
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
        reports::printAveragesSheet(tk, lg, session, reports::Destination::Printer);
        ASSERT_TRUE(cups->idle("keglpdf")) << cups->errorLog();
        ASSERT_TRUE(PrivateCups::pollUntil([&] { return pagesOf(cups->output("keglpdf", ".pdf")) > 0; }))
            << cups->errorLog();
        EXPECT_EQ(pagesOf(cups->output("keglpdf", ".pdf")), c.pages) << c.copies << " copies";
    }
}

TEST_F(CupsPrinting, TheReadinessCheckReadsTheDestinationsStateAndReasons) {
    using platform::PrinterState;
    EXPECT_EQ(state(), (PrinterState{platform::kPrinterReady, ""}));
    struct Case {
        const char* what;
        std::string change, undo;
        const char* lpdest;
        PrinterState state;
    } const cases[] = {
        {"a disabled queue", "cupsdisable kegltest", "cupsenable kegltest", "kegltest",
         {platform::kPrinterOffline, "Printer paused"}},
        {"a queue that refuses jobs", "cupsreject kegltest", "cupsaccept kegltest", "kegltest",
         {platform::kPrinterOffline, "Printer refuses jobs"}},
        {"no such destination", "true", "true", "no-such-queue", {platform::kPrinterNotReady, "No printer"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(runs(c.change)) << c.what;
        ::setenv("LPDEST", c.lpdest, 1);
        EXPECT_EQ(state(), c.state) << c.what;
        ::setenv("LPDEST", "kegltest", 1);
        ASSERT_TRUE(runs(c.undo)) << c.what;
    }

    // The question, with the reason on the lower edge of its box; Abort.
    ASSERT_TRUE(runs("cupsdisable kegltest"));
    enter();
    type("A");
    enter();
    EXPECT_FALSE(reports::confirmPrinter(tk));
    EXPECT_NE(row(13, 1, 80).find("Printer Error <A>bort <R>etry <I>gnore"), std::string::npos);
    EXPECT_NE(row(14, 1, 80).find(" Printer paused "), std::string::npos) << row(14, 1, 80);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(CupsPrinting, AStoppedOrHungSchedulerIsNotReadyAndAJobSentAnywayFails) {
    using Clock = std::chrono::steady_clock;
    tk.sys.printer.checkTimeoutMs = 300;
    tk.sys.printer.jobTimeoutMs = 300;
    // Hung: it takes the connection and answers nothing; every wait ends at
    // its time limit.
    cups->pause();
    const auto asked = Clock::now();
    EXPECT_EQ(state(), (platform::PrinterState{platform::kPrinterTimedOut, "Printer not answering"}));
    EXPECT_LT(Clock::now() - asked, std::chrono::seconds(2));
    EXPECT_EQ(printAveragesThroughTheChannel(), platform::err::DeviceTimeout);
    cups->resume();

    // Stopped.
    cups->stop();
    EXPECT_EQ(state(), (platform::PrinterState{platform::kPrinterNotReady, "No print server"}));
    EXPECT_EQ(printAveragesThroughTheChannel(), platform::err::PrinterError);
}

TEST_F(CupsPrinting, EscWhileTheJobGoesOutCancelsItInCups) {
    ASSERT_TRUE(runs("cupsdisable kegltest"));  // nothing gets printed before the Esc is seen
    const std::size_t jobsBefore = jobStates("kegltest").size();
    console.typeWhileWaiting(platform::key::ch(platform::key::Esc));
    EXPECT_EQ(printAveragesThroughTheChannel(), platform::err::PrinterError);
    EXPECT_EQ(console.keysLeft(), 0u);  // the Esc was taken
    // The job was made, then cancelled.
    ASSERT_TRUE(PrivateCups::pollUntil([&] {
        const std::vector<ipp_jstate_t> jobs = jobStates("kegltest");
        return jobs.size() == jobsBefore + 1 && jobs.back() == IPP_JSTATE_CANCELED;
    })) << cups->errorLog();
    ASSERT_TRUE(runs("cupsenable kegltest"));
    EXPECT_FALSE(fs::exists(cups->output("kegltest")) && !readFile(cups->output("kegltest")).empty());
}

TEST_F(CupsPrinting, AJobAbandonedHalfWayIsCancelledInCups) {
    ASSERT_TRUE(runs("cupsdisable kegltest"));
    const std::size_t jobsBefore = jobStates("kegltest").size();
    {
        platform::PrinterJob job(tk.sys.printer);
        job.write(std::string(10000, 'x') + "\r\n");
        // Gone without close(), as when a signal ends the run.
    }
    ASSERT_TRUE(PrivateCups::pollUntil([&] {
        const std::vector<ipp_jstate_t> jobs = jobStates("kegltest");
        return jobs.size() == jobsBefore + 1 && jobs.back() == IPP_JSTATE_CANCELED;
    })) << cups->errorLog();
    ASSERT_TRUE(runs("cupsenable kegltest"));
}

TEST_F(CupsPrinting, PrinterCommandFailuresArePrinterErrors) {
    struct Case {
        const char* what;
        std::string command;
    } const cases[] = {
        {"no such queue", "lp -d no-such-queue"},
        {"a command that ends with an error", "lp -d kegltest; exit 3"},
    };
    for (const auto& c : cases) {
        tk.sys.printer.command = c.command;
        EXPECT_EQ(printAveragesThroughTheChannel(), platform::err::PrinterError) << c.what;
    }
    // lp with the scheduler stopped: not ready, and a job sent anyway fails.
    cups->stop();
    tk.sys.printer.command = "lp -d kegltest";
    EXPECT_NE(tui::printerStatus(tk.sys, 0), platform::kPrinterReady);
    EXPECT_EQ(printAveragesThroughTheChannel(), platform::err::PrinterError);
}

}  // namespace
