// keglomat dues WEEKFILE|FOLDER [--csv FILE] [--html FILE] [--pdf FILE]: the
// treasurer's report of a week file, or of a folder's latest week, without
// opening the screen.
#pragma once

#include <string>
#include <vector>

#include "shell/subcommand.h"

namespace kegl::shell {

struct DuesRequest {
    std::string source;  // a week file, or a folder of them
    std::string csvFile, htmlFile, pdfFile;
    bool help = false;
    std::string error;  // a misuse: what was wrong
};

DuesRequest parseDuesRequest(const std::vector<std::string>& words);
SubcommandCall parseDuesCommand(const std::vector<std::string>& words);
std::string duesUsageText();

// 0 done; 1 the week file, the folder or an output failed, or the league
// keeps no dues (the cause on io.err).
int runDuesRequest(const DuesRequest& request, const CommandIo& io);

}  // namespace kegl::shell
