// The program as a secretary gets it: installed under a prefix of its own,
// or unpacked from its Debian package, and started from another directory,
// where it must still find its menu and help files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/tempdir.h"
#include "program_run.h"

namespace {

using namespace kegl::testing;
namespace fs = std::filesystem;

std::string buildDir() {
    const char* dir = std::getenv("KEGL_BUILD_DIR");
    return dir ? dir : KEGL_TEST_BUILD_DIR;
}

bool hasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : splitLines(text))
        if (l == line) return true;
    return false;
}

// Starts `program` in `workDir` (which holds none of its files), goes
// through the banner to the opening help page and the menu bar, shows a
// menu entry's help page, and ends the program.
void runFromElsewhere(const fs::path& program, const fs::path& workDir) {
    Tmux tmux(programCommand(workDir, program.string()));
    ASSERT_EQ(tmux.started().status, 0) << tmux.started().out;
    auto text = [&] { return screenText(tmux.capture()); };
    ASSERT_TRUE(passTheOpening(tmux));
    ASSERT_TRUE(tmux.waitForText("No data files found")) << text();
    tmux.keys("Space");
    ASSERT_TRUE(tmux.waitForText("Load League File")) << text();
    tmux.keys("F1");
    ASSERT_TRUE(tmux.waitForText("Reads a saved week (or the start file) into the program.")) << text();
    ASSERT_TRUE(escapeFrom(tmux, "Reads a saved week"));
    ASSERT_TRUE(escapeFrom(tmux, "Load League File"));
    ASSERT_TRUE(endThroughTheFileMenu(tmux));
}

}  // namespace

TEST(InstallTest, InstalledUnderAPrefixItRunsFromAnyDirectory) {
    TempDir tmp;
    const fs::path prefix = tmp.path() / "prefix", work = tmp.path() / "league";
    fs::create_directories(work);
    const RunResult install =
        run(shellQuote(KEGL_CMAKE) + " --install " + shellQuote(buildDir()) + " --prefix " + shellQuote(prefix.string()) + " 2>&1");
    ASSERT_EQ(install.status, 0) << install.out;
    for (const char* file : {"bin/keglomat", "share/keglomat/KEGL.MNU", "share/keglomat/KEGLHELP.HLP",
                             "share/keglomat/2Lanes.dat", "share/keglomat/36Lanes.dat", "share/keglomat/KEGLOMAT.DOC",
                             "share/man/man1/keglomat.1.gz", "share/doc/keglomat/copyright",
                             "share/doc/keglomat/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file << "\n" << install.out;
    // The guide where documentation is looked for is the one the program prints.
    EXPECT_TRUE(fs::is_symlink(prefix / "share/doc/keglomat/KEGLOMAT.DOC"));
    EXPECT_TRUE(fs::equivalent(prefix / "share/doc/keglomat/KEGLOMAT.DOC", prefix / "share/keglomat/KEGLOMAT.DOC"));

    // The manual page covers what a secretary needs.
    const RunResult manual = run("gzip -dc " + shellQuote((prefix / "share/man/man1/keglomat.1.gz").string()));
    ASSERT_EQ(manual.status, 0);
    for (const char* part : {".SH START", ".SH SHEETS WITHOUT THE SCREEN", ".SH FILES", ".SH ENVIRONMENT",
                             "KEGLOMAT_PRINTER", "KEGLOMAT_PRINTER_CHECK_SECONDS", "KEGLOMAT_PRINTER_JOB_SECONDS",
                             ".SH SETTINGS", ".SH EXIT STATUS", ".BR 129 \", \" 143", ".SH A NEW LEAGUE",
                             ".SH A WEEKLY ROUTINE"})
        EXPECT_NE(manual.out.find(part), std::string::npos) << part;

    const std::string program = shellQuote((prefix / "bin/keglomat").string());
    const RunResult help = run("cd " + shellQuote(work.string()) + " && " + program + " --help 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: keglomat [DIRECTORY] [COLOUR]", 0), 0u) << help.out;
    const RunResult version = run(program + " --version 2>/dev/null");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "keglomat " KEGL_VERSION "\n");
    // An unknown option: the usage on standard error, nothing on standard
    // output, status 2.
    EXPECT_EQ(run(program + " -x 2>/dev/null").out, "");
    const RunResult misuse = run(program + " -x 2>&1 >/dev/null");
    EXPECT_EQ(misuse.status, 2);
    EXPECT_NE(misuse.out.find("unknown option -x"), std::string::npos) << misuse.out;
    EXPECT_NE(misuse.out.find("usage: keglomat"), std::string::npos) << misuse.out;

    runFromElsewhere(prefix / "bin/keglomat", work);
}

TEST(InstallTest, TheDebianPackageHoldsTheProgramItsDataAndItsManualPage) {
    TempDir tmp;
    const RunResult pack = run("cd " + shellQuote(buildDir()) + " && " + shellQuote(KEGL_CPACK) + " -G DEB -B " +
                               shellQuote(tmp.path().string()) + " 2>&1");
    ASSERT_EQ(pack.status, 0) << pack.out;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(tmp.path()))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << pack.out;

    const RunResult list = run("dpkg-deb -c " + shellQuote(deb.string()) + " | awk '{print $6}'");
    ASSERT_EQ(list.status, 0);
    for (const char* file : {"./usr/bin/keglomat", "./usr/share/keglomat/KEGL.MNU", "./usr/share/keglomat/KEGLHELP.HLP",
                             "./usr/share/keglomat/12Lanes.dat", "./usr/share/man/man1/keglomat.1.gz",
                             "./usr/share/doc/keglomat/copyright", "./usr/share/doc/keglomat/changelog.gz"})
        EXPECT_TRUE(hasLine(list.out, file)) << file << " is not in the package:\n" << list.out;
    const RunResult depends = run("dpkg-deb -f " + shellQuote(deb.string()) + " Package Version Depends");
    EXPECT_NE(depends.out.find("Package: keglomat"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("Version: " KEGL_VERSION), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("libncursesw6"), std::string::npos) << depends.out;

    // Debian's own check of the package finds no error.
    const RunResult lintian = run("lintian --fail-on error " + shellQuote(deb.string()) + " 2>&1");
    EXPECT_EQ(lintian.status, 0) << lintian.out;

    // Unpacked where dpkg would put it, under a root of its own.
    const fs::path root = tmp.path() / "root", work = tmp.path() / "league";
    fs::create_directories(work);
    ASSERT_EQ(run("dpkg-deb -x " + shellQuote(deb.string()) + " " + shellQuote(root.string())).status, 0);
    runFromElsewhere(root / "usr/bin/keglomat", work);
}
