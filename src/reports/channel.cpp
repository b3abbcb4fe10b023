/*
 * Carries a report's bytes to one of two sinks: a preview file opened by the constructor, or a
 * print job created by the first send. The line writers and endCopy() all go through send(), which
 * picks the sink by whether the preview writer exists. close() commits the file or closes the job,
 * and a send after it throws. Two free functions read the preview back and look up next week's
 * lane line.
 */
#include "reports/channel.h"

#include "platform/doserror.h"
#include "weekly/laneschedule.h"

namespace kegl::reports {

ReportChannel::ReportChannel(Destination d, const platform::PrinterSettings& printer, platform::PrinterWatch watch,
                             const std::string& folder)
    : destination_(d), printer_(printer), watch_(std::move(watch)) {
    if (d == Destination::Screen) preview_ = std::make_unique<platform::TextFileWriter>(folder + kPreviewFile);
}

ReportChannel::~ReportChannel() = default;

void ReportChannel::send(const std::string& bytes) {
    if (closed_) throw platform::DosError(platform::err::BadFileNameOrNumber, "the report is closed");
    if (preview_) {
        preview_->write(bytes);
        return;
    }
    if (!job_) job_ = std::make_unique<platform::PrinterJob>(printer_, watch_);
    job_->write(bytes);
}

void ReportChannel::writeLine(const std::string& line) { send(line + "\r\n"); }

void ReportChannel::write(const Lines& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes.append(l).append("\r\n");
    send(bytes);
}

void ReportChannel::endCopy(const std::string& formFeedOption) {
    if (destination_ != Destination::Printer) return;
    if (formFeedOption == "Y")
        send(kFormFeed);
    else
        writeLine("");
}

void ReportChannel::close() {
    if (closed_) return;
    // Set before the commit, so after a close() that throws, a second call returns at once instead
    // of trying again.
    closed_ = true;
    if (preview_) preview_->commit();
    if (job_) job_->close();
}

Lines readPreviewFile(const std::string& folder) {
    platform::TextFileReader in(folder + kPreviewFile);
    Lines lines;
    while (!in.atEnd()) lines.push_back(in.readLine());
    return lines;
}

NextWeekLanes nextWeekLanes(const league::League& lg, const league::Session& session) {
    NextWeekLanes lanes;
    const std::string name = league::programFile(session, weekly::laneScheduleName(lg.rules.teamCount));
    // Zero means the file is there; any other value returns the result with fileExists still
    // false.
    if (platform::fileExists(name) != 0) return lanes;
    lanes.fileExists = true;
    // The head prints the line as it stands, a bye (team 0) included: only
    // a league night needs every team of it to be a team of the league.
    const weekly::LaneScheduleLine line = weekly::readLaneSchedule(lg, session, 1);
    if (line.exists) lanes.line = line.text;
    return lanes;
}

}  // namespace kegl::reports
