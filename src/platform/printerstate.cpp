#include "platform/printerstate.h"

namespace kegl::platform {

namespace {

// A reason keyword of printer-state-reasons: the keyword without its
// severity, and whether it stops printing (an "-error", a "-report" or no
// suffix; a "-warning" does not).
bool reasonIs(std::string_view reason, std::string_view keyword) {
    if (reason.substr(0, keyword.size()) != keyword) return false;
    const std::string_view suffix = reason.substr(keyword.size());
    return suffix.empty() || suffix == "-error" || suffix == "-report";
}

bool hasReason(std::string_view reasons, std::string_view keyword) {
    for (std::size_t i = 0; i <= reasons.size();) {
        std::size_t j = reasons.find(',', i);
        if (j == std::string_view::npos) j = reasons.size();
        if (reasonIs(reasons.substr(i, j - i), keyword)) return true;
        i = j + 1;
    }
    return false;
}

constexpr int kCupsStopped = 5;

}  // namespace

PrinterState cupsReadiness(int state, bool accepting, std::string_view reasons) {
    if (state == kCupsStopped)
        return {kPrinterOffline, hasReason(reasons, "paused") ? "Printer paused" : "Printer stopped"};
    if (hasReason(reasons, "media-empty") || hasReason(reasons, "media-needed")) return {kPrinterOutOfPaper, "No paper"};
    if (hasReason(reasons, "offline")) return {kPrinterOffline, "Printer offline"};
    if (!accepting) return {kPrinterOffline, "Printer refuses jobs"};
    return {kPrinterReady, ""};
}

}  // namespace kegl::platform
