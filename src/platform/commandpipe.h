// A program given bytes on its standard input and waited for, as the local
// mail system takes a message: nothing on its command line but what the
// caller puts there, and no wait without end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printwait.h"

namespace kegl::platform {

// Runs `path` with `args` (args[0] its name), `input` on its standard
// input, its standard output thrown away. Empty when it took the input
// and ended with status 0; otherwise why not, with the first line it wrote
// on its standard error. A program that has not taken the input and ended
// within `timeoutMs` is killed. The waits watch `watch` as a printer's do;
// a watch that cancels stops the program as a time-out does.
std::string pipeToProgram(const std::string& path, const std::vector<std::string>& args, std::string_view input,
                          int timeoutMs, const PrinterWatch& watch = {});

}  // namespace kegl::platform
