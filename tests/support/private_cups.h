// A CUPS scheduler of a test's own: a private cupsd started with its own
// configuration folder and socket, with queues whose device is a file: a
// text queue that hands code page 437 back, as a line printer would get it,
// and a PDF queue whose pages can be counted. CUPS_SERVER points at it while
// it lives.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "support/command.h"

namespace kegl::testing {

inline std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The head every test printer's PPD shares.
inline std::string ppdHead(const std::string& model) {
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"KEGLTEST.PPD\"\n*Manufacturer: \"Generic\"\n"
           "*Product: \"(" + model + ")\"\n*ModelName: \"" + model + "\"\n*ShortNickName: \"" + model + "\"\n"
           "*NickName: \"" + model + "\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
           "*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
           "*OpenUI *PageSize/Page Size: PickOne\n*DefaultPageSize: Letter\n*PageSize Letter/Letter: \"\"\n"
           "*CloseUI: *PageSize\n*DefaultPageRegion: Letter\n*DefaultPaperDimension: Letter\n"
           "*PaperDimension Letter: \"612 792\"\n*DefaultImageableArea: Letter\n";
}

// A text-only printer: texttotext turns the job's UTF-8 back into code page
// 437, one line per line, no pages, no margins. A raw job goes through
// gziptoany, which passes it on as it is (a file device writes nothing for
// a job that no filter runs for).
inline std::string textPpd() {
    return ppdHead("Line printer") +
           "*ImageableArea Letter: \"0 0 612 792\"\n"
           "*cupsFilter: \"text/plain 0 texttotext\"\n"
           "*cupsFilter: \"application/vnd.cups-raw 0 gziptoany\"\n"
           "*OpenUI *PrinterEncoding/Printer's Character Encoding: PickOne\n*DefaultPrinterEncoding: CP437\n"
           "*PrinterEncoding ASCII/ASCII: \"\"\n*PrinterEncoding CP437/Code Page 437: \"\"\n"
           "*CloseUI: *PrinterEncoding\n"
           "*OpenUI *Pagination/Paginate Output: Boolean\n*DefaultPagination: False\n*Pagination True/On: \"\"\n"
           "*Pagination False/Off: \"\"\n*CloseUI: *Pagination\n"
           "*OpenUI *OverLongLines/Long Line Handling: PickOne\n*DefaultOverLongLines: Truncate\n"
           "*OverLongLines Truncate/Truncate at Right Edge: \"\"\n*OverLongLines WrapAtWidth/Wrap at Right Edge: \"\"\n"
           "*CloseUI: *OverLongLines\n";
}

// A printer that takes PDF: text goes through texttopdf, 60 lines to a
// letter page (ten inches at six lines an inch), a form feed starting a new
// page, as on a line printer.
inline std::string pdfPpd() {
    return ppdHead("PDF file") + "*ImageableArea Letter: \"18 36 594 756\"\n"
                                 "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n";
}

class PrivateCups {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kPollLimit = std::chrono::seconds(20);
    static constexpr auto kPollInterval = std::chrono::milliseconds(20);

    PrivateCups() {
        namespace fs = std::filesystem;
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
        std::ofstream(dir_ / "text.ppd") << textPpd();
        std::ofstream(dir_ / "pdf.ppd") << pdfPpd();
        const char* old = std::getenv("CUPS_SERVER");
        if (old) oldServer_ = old;
        hadServer_ = old != nullptr;
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
        start();
    }
    ~PrivateCups() {
        resume();
        stop();
        if (hadServer_)
            ::setenv("CUPS_SERVER", oldServer_.c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool up() const { return up_; }
    const std::filesystem::path& dir() const { return dir_; }
    const std::string& socket() const { return socket_; }
    // A text queue printing into out/<name>.txt.
    bool addQueue(const std::string& name) { return add(name, "text.ppd", ".txt"); }
    // A PDF queue printing into out/<name>.pdf.
    bool addPdfQueue(const std::string& name) { return add(name, "pdf.ppd", ".pdf"); }
    std::filesystem::path output(const std::string& queue, const std::string& ext = ".txt") const {
        return dir_ / "out" / (queue + ext);
    }
    // Waits until the queue has no job left; false at the time limit.
    bool idle(const std::string& queue) const {
        return pollUntil([&] { return runs("test -z \"$(lpstat -o " + queue + ")\""); });
    }
    static bool pollUntil(const std::function<bool()>& done) {
        const auto until = Clock::now() + kPollLimit;
        while (Clock::now() < until) {
            if (done()) return true;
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
    // A scheduler that hangs: it takes connections (the system queues them)
    // and answers nothing until resumed.
    void pause() {
        if (pid_ > 0 && !paused_) ::kill(pid_, SIGSTOP);
        paused_ = pid_ > 0;
    }
    void resume() {
        if (pid_ > 0 && paused_) ::kill(pid_, SIGCONT);
        paused_ = false;
    }
    std::string errorLog() const { return fileBytes(dir_ / "log" / "error_log"); }

private:
    bool add(const std::string& name, const char* ppd, const char* ext) {
        return runs("lpadmin -p " + name + " -E -v file://" + (dir_ / "out" / (name + ext)).string() + " -P " +
                    (dir_ / ppd).string());
    }
    void start() {
        const std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            ::setpgid(0, 0);
            if (!std::freopen("/dev/null", "r", stdin) || !std::freopen((dir_ / "log" / "cupsd.out").c_str(), "w", stdout) ||
                !std::freopen((dir_ / "log" / "cupsd.out").c_str(), "a", stderr))
                ::_exit(127);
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

    std::filesystem::path dir_;
    std::string socket_;
    std::string oldServer_;
    bool hadServer_ = false;
    pid_t pid_ = -1;
    bool up_ = false;
    bool paused_ = false;
};

}  // namespace kegl::testing
