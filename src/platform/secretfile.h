// A secret the user keeps in a file of his own, such as the password of a
// mail server: read only from a file nobody else may read or write, kept
// out of a core dump, and wiped from memory when no longer needed. It goes
// from the file to the call that needs it and nowhere else: never onto a
// command line, into the environment, a log or a message.
#pragma once

#include <string>

namespace kegl::platform {

class Secret {
public:
    // The file's first line (its line end taken off). Throws DosError when
    // the file cannot be read, is no regular file, is not the user's own,
    // may be read or written by anyone else (a mode beyond 0600), is
    // empty or larger than any password. From then on the process makes no
    // core dump.
    explicit Secret(const std::string& path);
    ~Secret();
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;

    const char* c_str() const { return text_.c_str(); }
    bool empty() const { return text_.empty(); }

private:
    std::string text_;
};

}  // namespace kegl::platform
