// Printing through a real CUPS scheduler: a private cupsd started here with
// its own configuration folder and socket, and a text queue whose device is
// a file. The queue hands code page 437 back to the file, as a line printer
// would get it, so the sheet must arrive there whole, line for line. Also
// the ways printing fails: no such queue, the scheduler stopped, a command
// that ends with an error.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "leagues.h"
#include "platform/doserror.h"
#include "reports/averages.h"
#include "reports/commands.h"
#include "reports/screens.h"
#include "reports/standings.h"
#include "support/headless.h"
#include "support/tempdir.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kPollLimit = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(50);

bool runs(const std::string& command) { return std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0; }

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A text-only printer: texttotext turns the job's UTF-8 back into code page
// 437, one line per line, no pages, no margins.
const char* const kTextPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KEGLTEXT.PPD"
*Manufacturer: "Generic"
*Product: "(Line printer)"
*ModelName: "Line printer"
*ShortNickName: "Line printer"
*NickName: "Line printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter: "text/plain 0 texttotext"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: ""
*CloseUI: *PageSize
*DefaultPageRegion: Letter
*DefaultImageableArea: Letter
*ImageableArea Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
*OpenUI *PrinterEncoding/Printer's Character Encoding: PickOne
*DefaultPrinterEncoding: CP437
*PrinterEncoding ASCII/ASCII: ""
*PrinterEncoding CP437/Code Page 437: ""
*CloseUI: *PrinterEncoding
*OpenUI *Pagination/Paginate Output: Boolean
*DefaultPagination: False
*Pagination True/On: ""
*Pagination False/Off: ""
*CloseUI: *Pagination
*OpenUI *OverLongLines/Long Line Handling: PickOne
*DefaultOverLongLines: Truncate
*OverLongLines Truncate/Truncate at Right Edge: ""
*OverLongLines WrapAtWidth/Wrap at Right Edge: ""
*CloseUI: *OverLongLines
)ppd";

// A scheduler of the test's own. It dies with the test process (the
// parent-death signal), and the destructor stops it in any case.
class PrivateCups {
public:
    PrivateCups() {
        std::string pattern = (fs::temp_directory_path() / "kegl-cups-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        for (const char* d : {"spool", "cache", "state", "log", "tmp", "out"}) fs::create_directory(dir_ / d);
        // The scheduler's filters run as the user lp.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        for (const char* d : {"tmp", "out"}) fs::permissions(dir_ / d, fs::perms::all | fs::perms::sticky_bit);
        socket_ = (dir_ / "cups.sock").string();
        std::ofstream(dir_ / "cupsd.conf") << "Listen " << socket_ << "\n"
                                           << "LogLevel warn\nWebInterface No\nBrowsing No\n"
                                           << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           << "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                           << "  </Limit>\n</Policy>\n";
        const std::string d = dir_.string();
        std::ofstream(dir_ / "cups-files.conf") << "ServerRoot " << d << "\nRequestRoot " << d << "/spool\n"
                                                << "CacheDir " << d << "/cache\nStateDir " << d << "/state\n"
                                                << "TempDir " << d << "/tmp\nErrorLog " << d << "/log/error_log\n"
                                                << "AccessLog " << d << "/log/access_log\nPageLog " << d
                                                << "/log/page_log\nPrintcap " << d << "/printcap\n"
                                                << "FileDevice Yes\n";
        std::ofstream(dir_ / "text.ppd") << kTextPpd;
        const char* old = std::getenv("CUPS_SERVER");
        if (old) oldServer_ = old;
        hadServer_ = old != nullptr;
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
        start();
    }
    ~PrivateCups() {
        stop();
        if (hadServer_)
            ::setenv("CUPS_SERVER", oldServer_.c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool up() const { return up_; }
    const fs::path& dir() const { return dir_; }
    // A queue printing into out/<name>.txt.
    bool addQueue(const std::string& name) {
        return runs("lpadmin -p " + name + " -E -v file://" + (dir_ / "out" / (name + ".txt")).string() + " -P " +
                    (dir_ / "text.ppd").string());
    }
    fs::path output(const std::string& queue) const { return dir_ / "out" / (queue + ".txt"); }
    // Waits until the queue has no job left; false at the time limit.
    bool idle(const std::string& queue) const {
        const auto until = Clock::now() + kPollLimit;
        while (Clock::now() < until) {
            if (runs("test -z \"$(lpstat -o " + queue + ")\"")) return true;
            std::this_thread::sleep_for(kPollInterval);
        }
        return false;
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        const auto until = Clock::now() + kPollLimit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
        pid_ = -1;
        up_ = false;
    }
    std::string errorLog() const { return readFile(dir_ / "log" / "error_log"); }

private:
    void start() {
        const std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            ::setpgid(0, 0);
            std::freopen("/dev/null", "r", stdin);
            std::freopen((dir_ / "log" / "cupsd.out").c_str(), "w", stdout);
            std::freopen((dir_ / "log" / "cupsd.out").c_str(), "a", stderr);
            ::execlp("cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto until = Clock::now() + kPollLimit;
        while (Clock::now() < until) {
            // lpstat -r exits 0 either way; its words tell.
            if (runs("test \"$(lpstat -r)\" = 'scheduler is running'")) {
                up_ = true;
                return;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    fs::path dir_;
    std::string socket_;
    std::string oldServer_;
    bool hadServer_ = false;
    pid_t pid_ = -1;
    bool up_ = false;
};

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
