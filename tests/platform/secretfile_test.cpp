// The password file: read only when it is the user's own and nobody else
// may read or change it; its first line is the secret.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/doserror.h"
#include "platform/secretfile.h"
#include "support/tempdir.h"

using kegl::platform::DosError;
using kegl::platform::Secret;
using kegl::testing::TempDir;

namespace {

// Gives the outcome as text: the message of the DosError that the constructor throws, or "" when
// the file was accepted. An exception of another type passes through and fails the test.
std::string refusal(const std::string& path) {
    try {
        const Secret s(path);
        return "";
    } catch (const DosError& e) {
        return e.what();
    }
}

}  // namespace

TEST(SecretFile, OnlyTheUsersOwnFileOfMode0600OrStricterIsRead) {
    const TempDir dir;
    const struct Case {
        mode_t mode;
        const char* refused;  // nullptr: read
    } cases[] = {
        {0600, nullptr}, {0400, nullptr}, {0644, "mode 0644"}, {0640, "mode 0640"},
        {0620, "mode 0620"}, {0604, "mode 0604"}, {0602, "mode 0602"},
    };
    for (const Case& c : cases) {
        dir.write("pw", "s3cret word\n");
        // Set explicitly because the umask can take bits away from a new file's mode; if this
        // failed, the case would test some other mode.
        ASSERT_EQ(::chmod("pw", c.mode), 0);
        const std::string why = refusal("pw");
        if (c.refused) {
            EXPECT_NE(why.find(c.refused), std::string::npos) << why;
            // A refusal may name the mode but must not quote the file's contents.
            EXPECT_EQ(why.find("s3cret"), std::string::npos) << why;
        } else {
            EXPECT_EQ(why, "") << std::oct << c.mode;
            EXPECT_STREQ(Secret("pw").c_str(), "s3cret word");
        }
        ::unlink("pw");
    }
    // The first line alone, CR LF or not; nothing at all is no password.
    for (const char* text : {"line one\r\nline two\n", "line one"}) {
        dir.write("pw", text);
        ::chmod("pw", 0600);
        EXPECT_STREQ(Secret("pw").c_str(), "line one");
        ::unlink("pw");
    }
    // An empty first line counts as no password, even though "later" follows it.
    dir.write("pw", "\nlater\n");
    ::chmod("pw", 0600);
    EXPECT_NE(refusal("pw").find("empty"), std::string::npos);
    // 5000 bytes without a line end, so the first line is the whole file.
    dir.write("big", std::string(5000, 'x'));
    ::chmod("big", 0600);
    EXPECT_NE(refusal("big").find("larger than any password"), std::string::npos);
    ::mkdir("folder", 0700);
    EXPECT_NE(refusal("folder").find("not a file"), std::string::npos);
    EXPECT_NE(refusal("missing").find("missing"), std::string::npos);
}

TEST(SecretFile, AnotherUsersFileIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const TempDir dir;
    dir.write("pw", "s3cret\n");
    ::chmod("pw", 0600);
    // The mode is already 0600, so only the owner can be the reason for refusal. Root could open
    // the file regardless, so a failed open cannot stand in for the ownership check.
    ASSERT_EQ(::chown("pw", 65534, 65534), 0);
    EXPECT_NE(refusal("pw").find("not your own"), std::string::npos);
}
