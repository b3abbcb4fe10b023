// A fresh directory for one test, made the current directory while the test
// runs and removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kegl::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kegl-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempDir() {
        // Should the flag stay, the removal below fails, which is all a
        // destructor could do about it.
        for (const auto& d : immutable_) {
            [[maybe_unused]] const int cleared = std::system(("chattr -i '" + d.string() + "'").c_str());
        }
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return readFile((path_ / name).string()); }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Makes a directory (relative to this one) immutable: no file can be
    // made or removed in it, not even by root; false when the file system
    // has no such flag. The flag goes again with the directory.
    bool makeImmutable(const std::filesystem::path& d) {
        const std::filesystem::path abs = d.is_absolute() ? d : path_ / d;
        if (std::system(("chattr +i '" + abs.string() + "' 2>/dev/null").c_str()) != 0) return false;
        immutable_.push_back(abs);
        return true;
    }

private:
    std::filesystem::path path_;
    std::filesystem::path old_;
    std::vector<std::filesystem::path> immutable_;
};

// The build directory's data folder, which the tests use as the
// installation (ctest passes the build directory).
inline std::string installedData() {
    const char* dir = std::getenv("KEGL_BUILD_DIR");
    return std::string(dir ? dir : KEGL_TEST_BUILD_DIR) + "/data";
}

}  // namespace kegl::testing
