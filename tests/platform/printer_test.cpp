#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/doserror.h"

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
