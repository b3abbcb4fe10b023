// CUPS through libcups, for the printer (platform/printer). libcups waits
// inside its own calls where nothing else can be watched (the connection,
// a fixed second for the server's "continue", the answers), so every
// conversation with the scheduler runs in a helper process of its own,
// which the program waits on with the keyboard and signals watched, and
// stops at once when it must.
#pragma once

#include "platform/printerstate.h"
#include "platform/printwait.h"

namespace kegl::platform {

// The readiness of the destination lp would print on, asked within
// `limitMs`.
PrinterState cupsPrinterState(int limitMs, const PrinterWatch& watch);

// A job on that destination, begun in a helper process: the report goes
// into `data`; closing it finishes the job. The helper's exit status is
// kCupsJobDone, kCupsJobCancelled (a byte written to `control` asks for
// that) or kCupsJobFailed, with its reason on `status`.
struct CupsJob {
    Child child;
    int data = -1;
    int status = -1;
    int control = -1;
};
constexpr int kCupsJobDone = 0, kCupsJobFailed = 1, kCupsJobCancelled = 3;
// Throws DosError 27 when the helper cannot be started.
CupsJob startCupsJob(bool raw, int timeoutMs);

}  // namespace kegl::platform
