// How much memory the program may still take: the figure the free-memory
// message shows.
#pragma once

#include <cstdint>

namespace kegl::platform {

// Bytes the process may still allocate: the memory the system reports as
// available, lowered to what the address-space limit leaves when there is
// one. 0 when neither can be read.
std::int64_t freeMemoryBytes();

}  // namespace kegl::platform
