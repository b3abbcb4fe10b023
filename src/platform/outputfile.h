// Files and folders written whole at paths of the system, taken as they
// stand (no DOS name lookup): what the command line writes, and under every
// save of the program (platform/dosfs's TextFileWriter).
#pragma once

#include <string>
#include <string_view>

namespace kegl::platform {

// A file written whole. The bytes go aside first - into an unnamed file in
// the target's directory where the file system has them, so that a process
// killed while writing leaves nothing behind, else into a file named as
// platform/tempfiles says - and commit() puts them in the target's place in
// one step once they are on the disk: there is never a moment without a
// complete file. Until then, and after any failure, the target is as it was
// and nothing is left beside it.
//
// A symbolic link is followed and the file it leads to replaced (or made,
// when it leads to nothing yet). A replaced file keeps its mode; a file
// nobody may write (the DOS read-only attribute) is refused (70), a
// directory too (75). A device, pipe or socket is refused (68) unless
// `devices` is WriteThrough: it is then written as it stands, and a pipe
// nobody reads fails at once (68) rather than being waited for. Failures
// throw DosError with the error trap's code and the system's error number.
class OutputFile {
public:
    enum class Devices { Refuse, WriteThrough };
    // Named: the way taken where the file system has no unnamed files;
    // tests choose it to try that way.
    enum class Aside { Unnamed, Named };

    explicit OutputFile(const std::string& path, Devices devices = Devices::Refuse, Aside aside = Aside::Unnamed);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Without commit() the target is left alone.
    ~OutputFile();

    void write(std::string_view bytes);
    void commit();

    // The file that is replaced: the path given, its links followed.
    const std::string& target() const { return target_; }

private:
    void openDevice();
    void flushBuffer();
    [[noreturn]] void fail(int errnum, const std::string& what);
    void discard();

    std::string target_;
    std::string dir_;   // the target's directory, ending in "/"; empty for the current one
    std::string temp_;  // the name of the bytes aside, once they have one
    int fd_ = -1;
    bool unnamed_ = false;
    bool device_ = false;
    bool committed_ = false;
    std::string buffer_;
};

// A folder written whole: its files go into a new folder beside the target,
// which commit() puts in the target's place in one step (an old folder there
// is exchanged for it, then removed), so that a reader never sees half of
// it. A symbolic link is followed; anything but a folder where the folder
// belongs is refused (76). The new folder of a process that was killed
// before it finished is removed by the next OutputFolder beside it.
class OutputFolder {
public:
    explicit OutputFolder(const std::string& path);
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    // Without commit() the new folder goes and the target is as it was.
    ~OutputFolder();

    // A file of the folder; `name` is relative to it, and a "/" in it makes
    // the subfolders on the way.
    void writeFile(const std::string& name, std::string_view bytes);
    // Where the files are until commit(), for a writer that wants a path.
    const std::string& staging() const { return staging_; }
    void commit();

    const std::string& target() const { return target_; }

private:
    std::string target_;
    std::string staging_;
    unsigned mode_ = 0;
    bool replacing_ = false;
    bool committed_ = false;
};

// Whether two paths name one file, their links followed: what a command
// reads is never the file it writes. False when either is not there.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace kegl::platform
