// How ready the printer is, as a PC's parallel port told it, and why not.
#pragma once

#include <string>
#include <string_view>

namespace kegl::platform {

// The printer status byte of a PC's parallel port: bit 7 not busy, bit 5
// out of paper, bit 4 selected, bit 3 I/O error, bit 0 time-out. Only
// kPrinterReady is ready.
constexpr int kPrinterReady = 0x90;       // not busy, selected
constexpr int kPrinterOffline = 0x08;     // not selected: paused, stopped, offline, refusing jobs
constexpr int kPrinterOutOfPaper = 0x28;  // paper out
constexpr int kPrinterNotReady = 0x09;    // no answer: no printer, no print server, no command
constexpr int kPrinterTimedOut = 0x01;    // the check ran out of time

// The readiness check's answer: the status byte and, when not ready, why,
// in a few words for the screen ("Printer paused", "No paper").
struct PrinterState {
    int status = kPrinterNotReady;
    std::string reason;
    bool operator==(const PrinterState&) const = default;
};

// What the attributes of a CUPS destination say: printer-state (3 idle,
// 4 processing, 5 stopped), printer-is-accepting-jobs and the keywords of
// printer-state-reasons, comma-separated.
PrinterState cupsReadiness(int state, bool accepting, std::string_view reasons);

}  // namespace kegl::platform
