// The first parallel printer, LPT1:. There is no port to talk to: the
// printer is CUPS's destination, reached through libcups (the destination
// lp would print on: LPDEST, PRINTER, the user's lpoptions, the server's
// default), or, for a printer CUPS does not serve, a command that receives
// the report on its standard input (something like "cat > /dev/usb/lp0").
#pragma once

#include <string>
#include <string_view>

#include "platform/printerstate.h"
#include "platform/printwait.h"

namespace kegl::platform {

struct PrinterSettings {
    // Run by /bin/sh -c, its output thrown away so it cannot disturb the
    // screen; empty: CUPS.
    std::string command;
    // Reports are code page 437 text. CUPS and a spooler expect UTF-8; a
    // printer fed directly may want the bytes as they are (CUPS then passes
    // them on unfiltered).
    bool utf8 = true;
    // A hung printer must not freeze the program: the readiness check may
    // take this long before the printer counts as not ready, and a job may
    // go this long without the printer taking any of it (or, at the end,
    // without it finishing) before the job fails with a time-out.
    int checkTimeoutMs = 3000;
    int jobTimeoutMs = 60000;

    // KEGLOMAT_PRINTER names the command (unset or empty: CUPS);
    // KEGLOMAT_PRINTER_RAW set to anything but "" or "0" sends the code page
    // 437 bytes unchanged; KEGLOMAT_PRINTER_CHECK_SECONDS and
    // KEGLOMAT_PRINTER_JOB_SECONDS set the two time limits (a number of
    // seconds above 0, fractions allowed).
    static PrinterSettings fromEnvironment();
};

// CUPS's destination: its state, state reasons and whether it takes jobs.
// A command: ready when its program can be found (an executable path, or a
// name on PATH) and, for `lp`, the spooler answers (`lpstat -p` succeeds).
// The check's waits watch `watch`; a cancelled check is a time-out.
PrinterState checkPrinter(const PrinterSettings& settings, const PrinterWatch& watch = {});
// The command's check with the given search path in place of $PATH.
PrinterState checkPrinterCommand(const PrinterSettings& settings, std::string_view searchPath,
                                 const PrinterWatch& watch = {});

// One report on its way to the printer, one job all its copies included.
// write() and close() throw DosError 27 (printer error) when the printer
// refused or lost the job, or the watch cancelled it (the user's Esc: a
// CUPS job is cancelled in CUPS too), and 24 (device time-out) when the
// printer took nothing, or did not finish, within the job's time limit;
// the job is then stopped. Whatever the watch throws passes through.
class PrinterJob {
public:
    explicit PrinterJob(const PrinterSettings& settings, PrinterWatch watch = {});
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;
    // A job not closed is abandoned: stopped at once.
    ~PrinterJob();

    void write(std::string_view text);
    // Waits until the printer has the whole job; throws unless it took it.
    void close();

private:
    void flush();
    [[noreturn]] void fail(int code, const std::string& what);
    void stop();
    void requestCancel();
    void cancelAndCloseData();
    // What the CUPS job's helper said, once it has ended.
    std::string cupsMessage();

    PrinterWatch watch_;
    bool cups_ = false;
    bool utf8_ = true;
    int checkTimeoutMs_ = 3000;
    int timeoutMs_ = 60000;
    Child child_;
    int fd_ = -1;       // the report's way to the child
    int status_ = -1;   // CUPS: what the child tells
    int control_ = -1;  // CUPS: a byte here cancels the job
    std::string buffer_;
};

}  // namespace kegl::platform
