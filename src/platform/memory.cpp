/*
 * Works out how many bytes can still be allocated by taking the system's available memory and
 * capping it with what the address-space limit leaves; a helper returns -1 for an unknown figure.
 */
#include "platform/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace kegl::platform {

namespace {

// MemAvailable of /proc/meminfo: free memory plus what the kernel can
// reclaim without swapping.
std::int64_t availableMemory() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        std::int64_t kb = 0;
        // The file counts in units of 1024 bytes, so 2048 becomes 2097152. A line whose second
        // word is no number is passed over.
        if (words >> name >> kb && name == "MemAvailable:") return kb * 1024;
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::int64_t>(pages) * pageSize : -1;
}

// The address space already in use, from /proc/self/statm (in pages).
std::int64_t addressSpaceInUse() {
    std::ifstream in("/proc/self/statm");
    std::int64_t pages = 0;
    if (!(in >> pages)) return -1;
    return pages * ::sysconf(_SC_PAGESIZE);
}

}  // namespace

std::int64_t freeMemoryBytes() {
    std::int64_t free = availableMemory();
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const std::int64_t used = addressSpaceInUse();
        if (used >= 0) {
            // A limit of 1000 with 1200 in use gives 0, not a negative number that would read as
            // unknown.
            const std::int64_t left = std::max<std::int64_t>(0, static_cast<std::int64_t>(limit.rlim_cur) - used);
            free = free < 0 ? left : std::min(free, left);
        }
    }
    return std::max<std::int64_t>(free, 0);
}

}  // namespace kegl::platform
