// The report channel: one report's lines on their way to the preview file
// SCREEN.TXT or to the printer. The destination is chosen explicitly; the
// printer is CUPS or the configured printer command, never a file named
// "LPT1:".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "league/league.h"
#include "league/session.h"
#include "platform/dosfs.h"
#include "platform/printer.h"
#include "reports/heading.h"
#include "reports/layout.h"

namespace kegl::reports {

enum class Destination { Printer, Screen };

// The preview file, in the current directory.
inline constexpr const char* kPreviewFile = "SCREEN.TXT";
// What ends a printed copy when the option is "Y": the form feed alone. A
// line end after it would start an empty page.
inline constexpr const char* kFormFeed = "\x0c";

// One report, open from the constructor to close(). The preview file is
// written aside and takes the place of the old one only when close()
// succeeds, so a report that fails half way never leaves a half sheet to be
// shown or reprinted as if it were whole. All printed copies of a report
// are one print job; a report of no bytes at all starts none (a spooler
// refuses an empty job). The job's waits watch `watch` (the user's Esc
// cancels it). Failures throw DosError for the error trap: the file's own
// codes, 27 (printer error) when the printer cannot take the job, loses it
// or the job is cancelled, 24 (device time-out) when the printer hangs.
class ReportChannel {
public:
    // folder: where the preview file goes ("C:\...\", or empty for the
    // current directory).
    ReportChannel(Destination d, const platform::PrinterSettings& printer, platform::PrinterWatch watch = {},
                  const std::string& folder = "");
    ReportChannel(const ReportChannel&) = delete;
    ReportChannel& operator=(const ReportChannel&) = delete;
    // Without close() the report is abandoned: the old preview file stays,
    // the print job is stopped.
    ~ReportChannel();

    Destination destination() const { return destination_; }
    // Each line with CR LF.
    void writeLine(const std::string& line);
    void write(const Lines& lines);
    // After each copy: on the printer a form feed ("Y", the page ejected:
    // the next copy, or nothing, follows) or an empty line; nothing in the
    // preview file, which holds exactly one copy.
    void endCopy(const std::string& formFeedOption);
    void close();

private:
    void send(const std::string& bytes);

    Destination destination_;
    platform::PrinterSettings printer_;
    platform::PrinterWatch watch_;
    std::unique_ptr<platform::TextFileWriter> preview_;
    std::unique_ptr<platform::PrinterJob> job_;
    bool closed_ = false;
};

// The lines of the preview file, every one of them.
Lines readPreviewFile(const std::string& folder = "");

// Next week's lane pairs from the league's lane schedule file. A line that
// is there but unusable (a team number out of range, a team twice) counts
// as no line.
NextWeekLanes nextWeekLanes(const league::League& lg, const league::Session& session);

}  // namespace kegl::reports
