// The temporary files a save writes beside its target before it replaces
// the target: ".kegl-<process id>-<n>.tmp". A process that is killed while
// it writes one cannot remove it; these are found and removed later.
#pragma once

#include <string>

namespace kegl::platform {

// The name of temporary file n of process pid in dir (a POSIX directory
// ending in "/", or empty for the current directory).
std::string temporaryFileName(const std::string& dir, long pid, int n);

// Removes from dir (a POSIX directory; empty for the current one) the
// temporary files of this process and of processes that no longer run; those
// of a running process are its own business. The number removed.
int removeLeftoverTemporaryFiles(const std::string& dir);

}  // namespace kegl::platform
