// The first parallel printer, LPT1:. There is no port to talk to, so the
// printer is a command that receives the report on its standard input: the
// print spooler's `lp` unless the installation names another (for a printer
// attached directly, something like "cat > /dev/usb/lp0").
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace kegl::platform {

struct PrinterSettings {
    // Run by /bin/sh -c; its output is thrown away so it cannot disturb the
    // screen.
    std::string command = "lp";
    // Reports are code page 437 text. A spooler expects UTF-8; a printer fed
    // directly may want the bytes as they are.
    bool utf8 = true;
    // A hung spooler must not freeze the program: the readiness check may
    // take this long before the printer counts as not ready, and a job may
    // go this long without the command taking any of it (or, at the end,
    // without it finishing) before the job fails with a time-out.
    int checkTimeoutMs = 3000;
    int jobTimeoutMs = 60000;

    // KEGLOMAT_PRINTER names the command (default "lp"); KEGLOMAT_PRINTER_RAW
    // set to anything but "" or "0" sends the code page 437 bytes unchanged;
    // KEGLOMAT_PRINTER_CHECK_SECONDS and KEGLOMAT_PRINTER_JOB_SECONDS set the
    // two time limits (a number of seconds above 0, fractions allowed).
    static PrinterSettings fromEnvironment();
};

// The printer status byte: bit 7 not busy, bit 4 selected. Not ready is
// reported as time-out and I/O error: the printer does not answer. A check
// that ran out of time is a time-out alone.
constexpr int kPrinterReady = 0x90;
constexpr int kPrinterNotReady = 0x09;
constexpr int kPrinterTimedOut = 0x01;

// Ready when the command's program can be found (an executable path, or a
// name on PATH) and, for `lp`, the spooler answers: `lpstat -p` succeeds.
int printerStatus(const PrinterSettings& settings);
// The same with the given search path in place of $PATH.
int printerStatus(const PrinterSettings& settings, std::string_view searchPath);

// One report on its way to the printer. write() and close() throw DosError
// 27 (printer error) when the command stopped reading or failed, and 24
// (device time-out) when it took nothing, or did not finish, within the job's
// time limit; the command is then stopped.
class PrinterJob {
public:
    explicit PrinterJob(const PrinterSettings& settings);
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;
    // A job not closed is abandoned: the command is stopped.
    ~PrinterJob();

    void write(std::string_view text);
    // Waits for the command; throws unless it ended with exit status 0.
    void close();

private:
    void flush();
    void stop();

    int fd_ = -1;
    pid_t pid_ = -1;
    bool utf8_ = true;
    int timeoutMs_ = 60000;
    std::string buffer_;
};

}  // namespace kegl::platform
