// A command of the command line carried out as the program does it, its
// standard output and standard error caught in files.
#pragma once

#include <cstdio>
#include <string>

#include "shell/cmdline.h"

namespace kegl::testing {

inline std::string fileContents(std::FILE* f) {
    std::string s;
    std::rewind(f);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    return s;
}

struct CommandRun {
    int status;
    std::string out, err;
};

// `out`: a standard output of the test's own (its contents are not read),
// such as /dev/full.
inline CommandRun carriedOut(const shell::Command& command, std::FILE* out = nullptr) {
    shell::CommandIo io;
    io.out = out ? out : std::tmpfile();
    io.err = std::tmpfile();
    CommandRun r{shell::runCommand(command, io), out ? "" : fileContents(io.out), fileContents(io.err)};
    if (!out) std::fclose(io.out);
    std::fclose(io.err);
    return r;
}

}  // namespace kegl::testing
