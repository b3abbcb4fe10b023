#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/doserror.h"
#include "platform/printwait.h"

namespace fs = std::filesystem;
using namespace kegl::platform;

namespace {

class Printer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kegl-printer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A shell script in the scratch directory.
    void script(const std::string& name, const std::string& body, bool executable = true) {
        fs::path p = dir_ / name;
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read);
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The command that prints into the file name in the scratch directory.
    PrinterSettings toFile(const std::string& name, bool utf8 = true) {
        return PrinterSettings{"cat > '" + (dir_ / name).string() + "'", utf8};
    }

    fs::path dir_;
};

int printingFails(const PrinterSettings& settings, const std::string& text) {
    try {
        PrinterJob job(settings);
        job.write(text);
        job.close();
    } catch (const DosError& e) {
        return e.code();
    }
    return 0;
}

bool sigpipeBlockedOrPending() {
    sigset_t mask, pending;
    sigprocmask(SIG_BLOCK, nullptr, &mask);
    sigpending(&pending);
    return sigismember(&mask, SIGPIPE) || sigismember(&pending, SIGPIPE);
}

TEST_F(Printer, ReadyWhenTheCommandCanRunAndTheSpoolerAnswers) {
    const std::string bin = dir_.string();
    script("lp", "cat > /dev/null");
    script("notexec", "exit 0", false);
    fs::create_directory(dir_ / "spooler-up");
    fs::create_directory(dir_ / "spooler-down");
    fs::copy(dir_ / "lp", dir_ / "spooler-up" / "lp");
    fs::copy(dir_ / "lp", dir_ / "spooler-down" / "lp");
    std::ofstream(dir_ / "spooler-up" / "lpstat") << "#!/bin/sh\nexit 0\n";
    std::ofstream(dir_ / "spooler-down" / "lpstat") << "#!/bin/sh\nexit 1\n";
    fs::permissions(dir_ / "spooler-up" / "lpstat", fs::perms::owner_all);
    fs::permissions(dir_ / "spooler-down" / "lpstat", fs::perms::owner_all);

    struct Case {
        std::string command;
        std::string path;
        PrinterState expected;
    } const cases[] = {
        {"cat > report.txt", "/usr/bin:/bin", {kPrinterReady, ""}},
        {"/bin/cat", "", {kPrinterReady, ""}},
        {"  lp -d office", bin + "/spooler-up", {kPrinterReady, ""}},
        {"lp", bin + "/spooler-down", {kPrinterNotReady, "No print server"}},  // lpstat says no
        {"lp", bin, {kPrinterNotReady, "No print server"}},                     // no lpstat at all
        {"no-such-printer-program", "/usr/bin:/bin", {kPrinterNotReady, "No printer command"}},
        {bin + "/notexec", "", {kPrinterNotReady, "No printer command"}},
        {" ", "/usr/bin:/bin", {kPrinterNotReady, "No printer command"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkPrinterCommand(PrinterSettings{c.command}, c.path), c.expected) << c.command;
    EXPECT_EQ(kPrinterReady, 144);
}

TEST_F(Printer, ReportArrivesAsUtf8WithControlCharactersKept) {
    PrinterJob job(toFile("out.txt"));
    job.write("M\x81ller \xC9\xCD\xBB\r\n");
    job.write("\x0c\r\n");
    job.close();
    EXPECT_EQ(read("out.txt"), "M\xC3\xBCller \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\r\n\x0c\r\n");
}

TEST_F(Printer, RawModeSendsEveryByteUnchanged) {
    std::string report;
    for (int i = 0; i < 2000; ++i) report += std::string(1, static_cast<char>(i % 256)) + " line\r\n";
    PrinterJob job(toFile("raw.bin", false));
    for (std::size_t at = 0; at < report.size(); at += 100) job.write(report.substr(at, 100));
    job.close();
    EXPECT_EQ(read("raw.bin"), report);
}

TEST_F(Printer, AFailingCommandIsAPrinterError) {
    const std::string big(1 << 20, 'x');  // more than a pipe holds
    struct Case {
        std::string command;
        std::string text;
    } const cases[] = {
        {"exit 3", big},                       // stops reading: broken pipe
        {"cat > /dev/null; exit 2", "page"},   // reads everything, then fails
        {"no-such-printer-program", "page"},  // the shell cannot find it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printingFails(PrinterSettings{c.command}, c.text), err::PrinterError) << c.command;
        EXPECT_FALSE(sigpipeBlockedOrPending()) << c.command;
    }
}

TEST_F(Printer, AHungSpoolerMakesTheCheckATimeOut) {
    // lpstat that never answers, alone or with a child of its own.
    for (const std::string body : {"exec sleep 30", "sleep 30 & wait"}) {
        SCOPED_TRACE(body);
        script("lp", "cat > /dev/null");
        script("lpstat", body);
        PrinterSettings s{"lp"};
        s.checkTimeoutMs = 100;
        EXPECT_EQ(checkPrinterCommand(s, dir_.string()).status, kPrinterTimedOut);
    }
}

TEST_F(Printer, AJobTheCommandDoesNotTakeOrFinishIsADeviceTimeout) {
    const std::string big(1 << 20, 'x');  // more than a pipe holds
    struct Case {
        std::string command;
        std::string text;
    } const cases[] = {
        {"sleep 30", big},                           // never reads
        {"head -c 1000 > /dev/null; sleep 30", big},  // stops reading
        {"cat > /dev/null; sleep 30", "page"},       // reads all, never ends
        {"trap '' TERM; cat > /dev/null; sleep 30", "page"},  // and will not be asked to stop
    };
    for (const auto& c : cases) {
        PrinterSettings s{c.command};
        s.jobTimeoutMs = 200;
        EXPECT_EQ(printingFails(s, c.text), err::DeviceTimeout) << c.command;
        EXPECT_FALSE(sigpipeBlockedOrPending()) << c.command;
    }
    // A slow command that keeps taking the report is no time-out: the limit
    // is on a stall, not on the whole job.
    PrinterSettings slow = toFile("slow.txt");
    slow.command = "while IFS= read -r line; do printf '%s\\n' \"$line\"; done > '" + (dir_ / "slow.txt").string() + "'";
    slow.jobTimeoutMs = 2000;
    std::string lines;
    for (int i = 0; i < 3000; ++i) lines += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(printingFails(slow, lines), 0);
    EXPECT_EQ(read("slow.txt"), lines);
}

// A descriptor that is readable from the start, as the console's wake-up
// is once a key is typed or a signal has come.
class Rung {
public:
    Rung() {
        if (::pipe(fds_) != 0) std::abort();
        [[maybe_unused]] const ssize_t n = ::write(fds_[1], "x", 1);
    }
    ~Rung() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    int fd() const { return fds_[0]; }

private:
    int fds_[2];
};

struct RunEnds {};  // what a watch throws when the run is to end

TEST_F(Printer, AWaitOnACommandEndsAtOnceWhenTheWatchCancelsOrEndsTheRun) {
    const std::string big(1 << 20, 'x');  // more than a pipe holds: the write waits
    const std::string pidFile = (dir_ / "pid").string(), bell = (dir_ / "bell").string();
    ASSERT_EQ(::mkfifo(bell.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string text;  // a page waits at the end, a big report in the writing
        bool endsTheRun;
        int code;
    } const cases[] = {
        {"cancelled while it will not finish", "page", false, err::PrinterError},
        {"cancelled while it takes nothing", big, false, err::PrinterError},
        {"the run ends while it will not finish", "page", true, 0},
        {"the run ends while it takes nothing", big, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The command rings the watched descriptor once it runs, as a key
        // typed during the job would; the time limit is far off, so only
        // the watch can end these waits.
        const int watched = ::open(bell.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(watched, 0);
        PrinterSettings s{"echo $$ > '" + pidFile + "'; echo > '" + bell + "'; exec sleep 600"};
        int asked = 0;
        const PrinterWatch watch{{watched}, [&] {
                                     ++asked;
                                     if (c.endsTheRun) throw RunEnds{};
                                     return false;
                                 }};
        bool runEnded = false;
        int code = 0;
        try {
            PrinterJob job(s, watch);
            job.write(c.text);
            job.close();
        } catch (const DosError& e) {
            code = e.code();
        } catch (const RunEnds&) {
            runEnded = true;
        }
        ::close(watched);
        EXPECT_GE(asked, 1);
        EXPECT_EQ(runEnded, c.endsTheRun);
        EXPECT_EQ(code, c.code);
        // The command is gone, not left to run.
        const pid_t pid = std::atoi(read("pid").c_str());
        ASSERT_GT(pid, 0);
        EXPECT_NE(::kill(pid, 0), 0);
        EXPECT_FALSE(sigpipeBlockedOrPending());
    }
}

TEST_F(Printer, TheReadinessCheckOfAHungSpoolerEndsWhenTheRunDoes) {
    script("lp", "cat > /dev/null");
    script("lpstat", "exec sleep 600");
    const Rung rung;
    PrinterSettings s{"lp"};
    s.checkTimeoutMs = 600000;
    const PrinterWatch watch{{rung.fd()}, []() -> bool { throw RunEnds{}; }};
    EXPECT_THROW(checkPrinterCommand(s, dir_.string(), watch), RunEnds);
}

TEST(PrinterWait, AWatchedDescriptorThatStaysReadableIsLookedAtOnce) {
    // Input at its end (the terminal gone) stays readable; the wait must
    // not spin on it but run to its time limit.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[1]);
    int asked = 0;
    const PrinterWatch watch{{fds[0]}, [&] {
                                 ++asked;
                                 return true;
                             }};
    EXPECT_EQ(waitWatched(-1, 0, PrintClock::now() + std::chrono::milliseconds(50), watch), Waited::TimedOut);
    EXPECT_EQ(asked, 1);
    ::close(fds[0]);
}

TEST(PrinterReadiness, FromTheStateOfACupsDestination) {
    struct Case {
        int state;
        bool accepting;
        const char* reasons;
        PrinterState expected;
    } const cases[] = {
        {3, true, "none", {kPrinterReady, ""}},
        {4, true, "", {kPrinterReady, ""}},  // printing another job
        {5, true, "paused", {kPrinterOffline, "Printer paused"}},
        {5, false, "none", {kPrinterOffline, "Printer stopped"}},  // stopped after a failed job
        {3, true, "offline-report", {kPrinterOffline, "Printer offline"}},
        {3, true, "toner-low-warning,media-empty-error", {kPrinterOutOfPaper, "No paper"}},
        {3, true, "media-needed", {kPrinterOutOfPaper, "No paper"}},
        {3, true, "media-empty-warning", {kPrinterReady, ""}},  // a warning prints on
        {3, true, "media-low-report", {kPrinterReady, ""}},
        {3, false, "none", {kPrinterOffline, "Printer refuses jobs"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cupsReadiness(c.state, c.accepting, c.reasons), c.expected) << c.state << " " << c.reasons;
}

TEST(PrinterSettingsTest, TimeLimitsComeFromTheEnvironment) {
    struct Case {
        const char* check;
        const char* job;
        int checkMs, jobMs;
    } const cases[] = {
        {nullptr, nullptr, 3000, 60000}, {"5", "120", 5000, 120000}, {"0.25", "1.5", 250, 1500},
        {"0", "-3", 3000, 60000},        {"abc", "12x", 3000, 60000}, {"", "1e9", 3000, 60000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.check ? c.check : "unset") + " / " + (c.job ? c.job : "unset"));
        if (c.check) setenv("KEGLOMAT_PRINTER_CHECK_SECONDS", c.check, 1);
        else unsetenv("KEGLOMAT_PRINTER_CHECK_SECONDS");
        if (c.job) setenv("KEGLOMAT_PRINTER_JOB_SECONDS", c.job, 1);
        else unsetenv("KEGLOMAT_PRINTER_JOB_SECONDS");
        const PrinterSettings s = PrinterSettings::fromEnvironment();
        EXPECT_EQ(s.checkTimeoutMs, c.checkMs);
        EXPECT_EQ(s.jobTimeoutMs, c.jobMs);
    }
    unsetenv("KEGLOMAT_PRINTER_CHECK_SECONDS");
    unsetenv("KEGLOMAT_PRINTER_JOB_SECONDS");
}

}  // namespace
