/*
 * Picks one time, fixed by the environment or read from the clock, and formats its day.
 */
#include "platform/localdate.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace kegl::platform {

std::string todayIso() {
    std::time_t now = std::time(nullptr);
    std::tm day{};
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    char* end = nullptr;
    errno = 0;
    const long long fixed = epoch ? std::strtoll(epoch, &end, 10) : 0;
    // A value that is empty, negative, out of range (errno set) or has trailing text, like "12x",
    // leaves the clock's time in use.
    if (epoch && *epoch && end && *end == '\0' && errno == 0 && fixed >= 0) {
        now = static_cast<std::time_t>(fixed);
        gmtime_r(&now, &day);
    } else {
        localtime_r(&now, &day);
    }
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &day);
    return buf;
}

}  // namespace kegl::platform
