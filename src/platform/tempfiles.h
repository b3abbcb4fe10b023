// The temporary files a save writes beside its target before it replaces
// the target, and the new folders of platform/outputfile:
// ".kegl-<process id>-<n>.tmp". A save writes into an unnamed file where
// the file system has them and names it so only for the moment before it
// takes the target's place; a process killed while one is named cannot
// remove it, and these are found and removed later.
#pragma once

#include <string>

namespace kegl::platform {

// The name of temporary file n of process pid in dir (a POSIX directory
// ending in "/", or empty for the current directory).
std::string temporaryFileName(const std::string& dir, long pid, int n);

// Removes from dir (a POSIX directory; empty for the current one) the
// temporary files and folders of this process and of processes that no
// longer run; those of a running process are its own business. The number
// removed.
int removeLeftoverTemporaryFiles(const std::string& dir);

// The same for those of processes that no longer run alone, for a writer
// of this process that may not be the only one at work in dir.
int removeTemporaryFilesOfEndedProcesses(const std::string& dir);

}  // namespace kegl::platform
