#include "shell_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/doserror.h"
#include "tui/attr.h"
#include "tui/menutables.h"
#include "tui/message.h"
#include "text/text.h"

using namespace kegl;
using kegl::testing::ShellTest;
namespace k = platform::key;
namespace ms = tui::menuState;

namespace {

std::uint8_t state(const tui::Toolkit& tk, int m, int e) { return tk.menus.menus[m].entries[e].state; }

// One pass of the loop that stops on the bar.
void passOfTheLoop(ShellTest& t, shell::Program& p) {
    p.shell.firstPass = 1;
    t.esc();
    shell::loopTop(p);
}

// Row 25 as the loop writes it, not left blank by a new desktop.
void expectStatusLine(const shell::Program& p) {
    EXPECT_EQ(tui::rowText(p.tk.screen, 25, 1, 45), text::padded(p.shell.statusLine, 45));
    EXPECT_EQ(tui::rowText(p.tk.screen, 25, 46, 35), "Press F1 for help F2 for Calculator");
}

}  // namespace

TEST_F(ShellTest, OptionSwitchesFlipOrSetTheirOptionAndTheTicksFollow) {
    enterLoop();
    league::Options& o = lg().options;
    o = league::Options{};  // snow 0, sound 1, panel 1, form feed "Y", proper case
    p().session.dataChanged = false;
    const struct {
        int code;
        league::Options want;
    } steps[] = {
        {503, {1, 1, 1, "Y", "P"}}, {503, {0, 1, 1, "Y", "P"}},  // twice: as it was
        {504, {0, 1, 1, "N", "P"}}, {504, {0, 1, 1, "Y", "P"}},
        {505, {0, 1, 1, "Y", "P"}},  // already proper case: nothing changes
        {506, {0, 1, 1, "Y", "U"}}, {507, {0, 1, 1, "Y", "N"}}, {505, {0, 1, 1, "Y", "P"}},
        {508, {0, 0, 1, "Y", "P"}}, {508, {0, 1, 1, "Y", "P"}},
        {509, {0, 1, 0, "Y", "P"}}, {509, {0, 1, 1, "Y", "P"}},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(shell::dispatch(p(), s.code), league::Next::LoopTop);
        EXPECT_EQ(o, s.want) << s.code;
        EXPECT_FALSE(p().session.dataChanged) << s.code;
    }
    // Values the switches never set themselves.
    o.snowCheck = 7;
    o.formFeed = "x";
    o.soundMode = 3;
    o.menuHelpPanel = -1;
    for (int code : {503, 504, 508, 509}) shell::dispatch(p(), code);
    EXPECT_EQ(o.snowCheck, 1);
    EXPECT_EQ(o.formFeed, "N");
    EXPECT_EQ(o.soundMode, 0);
    EXPECT_EQ(o.menuHelpPanel, 1);

    // The ticks of the Options menu at the next pass.
    o = league::Options{1, 0, 0, "N", "U"};
    passOfTheLoop(*this, p());
    const std::uint8_t want[] = {ms::ticked, ms::normal, ms::normal, ms::ticked, ms::normal, ms::normal, ms::normal};
    for (int e = 3; e <= 9; ++e) EXPECT_EQ(state(tk(), 5, e), want[e - 3]) << e;
    shell::dispatch(p(), 503);
    shell::dispatch(p(), 507);
    passOfTheLoop(*this, p());
    EXPECT_EQ(state(tk(), 5, 3), ms::normal);
    EXPECT_EQ(state(tk(), 5, 6), ms::normal);
    EXPECT_EQ(state(tk(), 5, 7), ms::ticked);
}

TEST_F(ShellTest, SoundOffSilencesTheWindowsButNotTheErrorTone) {
    enterLoop();
    lg().options.soundMode = 1;
    shell::dispatch(p(), 508);
    passOfTheLoop(*this, p());
    EXPECT_EQ(tk().soundMode, 0);
    console.clearSounds();
    tui::openWindow(tk(), {.row = 5, .col = 5, .height = 5, .width = 20, .attr = 7, .frameStyle = 1, .shadow = 0,
                           .explode = 0});
    tui::closeWindow(tk());
    EXPECT_TRUE(console.sounds().empty());
    tui::beep(tk());
    EXPECT_EQ(beeps(), 1);
}

TEST_F(ShellTest, MessageColoursComeFromTheChooser) {
    enterLoop();
    tk().palette.messageFg = 10;
    tk().palette.messageBg = 0;
    script({k::ext(k::F3), k::ext(k::F4), k::ext(k::F6), "\r"});  // green 2 -> 3 bright, on blue, blinking
    EXPECT_EQ(shell::dispatch(p(), 502), league::Next::ReturnToLoop);
    EXPECT_EQ(tui::messageAttr(tk()), 0x9B);
    EXPECT_EQ(tk().palette.messageFg, 27);
    EXPECT_EQ(tk().palette.messageBg, 1);
    EXPECT_EQ(row(5, 11, 17), "[ Select Colors ]");  // at (5, 5), frame style 2

    script({k::ext(k::F3), k::ext(k::F5), "\x1b"});
    shell::dispatch(p(), 502);
    EXPECT_EQ(tui::messageAttr(tk()), 0x9B);
}

TEST_F(ShellTest, MenuColoursAreKeptInTheMenuFileForTheNextRun) {
    enterLoop();
    const int oldBar = tk().menuColours.barAttr;
    ASSERT_EQ(oldBar, 0x30);
    script({k::ext(k::F4), "\r", "\r", "\r", "\r", "\r", "\r"});  // the bar: black on red
    EXPECT_EQ(shell::dispatch(p(), 501), league::Next::ReturnToLoop);
    EXPECT_EQ(tk().menuColours.barAttr, 0x40);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "KEGL.MNU"));

    // A new run in the same start directory draws the bar in them.
    program = std::make_unique<shell::Program>(console, options(kegl::testing::installedData()));
    enterLoop();
    EXPECT_EQ(tk().menuColours.barAttr, 0x40);
    passOfTheLoop(*this, p());
    EXPECT_EQ(row(1, 9, 6), "League");
    EXPECT_EQ(screenAt().at(1, 10).attr, 0x40);  // after the title's hot letter
    EXPECT_EQ(screenAt().at(1, 70).attr, 0x40);
}

TEST_F(ShellTest, EscInTheFifthColourDialogChangesNothing) {
    enterLoop();
    const tui::MenuColours before = tk().menuColours;
    script({k::ext(k::F3), "\r", k::ext(k::F3), "\r", k::ext(k::F3), "\r", k::ext(k::F3), "\r", k::ext(k::F3), "\x1b"});
    EXPECT_EQ(shell::dispatch(p(), 501), league::Next::RebuildMenu);
    EXPECT_EQ(tk().menuColours, before);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "KEGL.MNU"));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ShellTest, AMenuFileThatCannotBeWrittenReachesTheErrorTrapAndTheOldOneStays) {
    // A menu file of the start directory's own, in a directory where no
    // file can be made.
    std::ifstream installed(kegl::testing::installedData() + "/KEGL.MNU", std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(installed)), {});
    ASSERT_FALSE(old.empty());
    dir.write("KEGL.MNU", old);
    enterLoop();
    if (!dir.makeImmutable(dir.path())) GTEST_SKIP() << "no immutable flag on this file system";
    script({k::ext(k::F4), "\r", "\r", "\r", "\r", "\r", "\r"});
    int code = 0;
    try {
        shell::dispatch(p(), 501);
        ADD_FAILURE() << "the failed write went unreported";
    } catch (const platform::DosError& e) {
        code = e.code();
    }
    EXPECT_EQ(code, platform::err::PermissionDenied);
    EXPECT_EQ(dir.read("KEGL.MNU"), old);
    EXPECT_EQ(tk().menuColours.barAttr, 0x40);  // in effect for the rest of the run
    keys(" ");
    shell::errorTrap(p(), code);
    EXPECT_TRUE(shown("Write protected Disk/ Permission Denided"));
}

TEST_F(ShellTest, AFullDiskUnderTheMenuFileIsTheTrapsDiskFull) {
    enterLoop();
    std::filesystem::create_symlink("/dev/full", dir.path() / "KEGL.MNU");
    script({k::ext(k::F4), "\r", "\r", "\r", "\r", "\r", "\r"});
    int code = 0;
    try {
        shell::dispatch(p(), 501);
    } catch (const platform::DosError& e) {
        code = e.code();
    }
    EXPECT_EQ(code, platform::err::DiskFull);
}

namespace {

// The desktop is back as the second window, over the banner's first.
void expectDesktop(const tui::Toolkit& tk) {
    ASSERT_EQ(tk.windows.count, 2);
    EXPECT_EQ(tk.windows.records[2].width, 80);
    EXPECT_EQ(tk.windows.records[2].height, 25);
}

}  // namespace

TEST_F(ShellTest, ThePictureIsShownUntilAKeyThenTheDesktop) {
    enterLoop();
    keys("x");
    EXPECT_EQ(shell::dispatch(p(), 204), league::Next::ReturnToLoop);
    EXPECT_EQ(console.keysLeft(), 0u);  // the key that ended it is used up
    ASSERT_EQ(console.pictures().size(), 1u);
    const platform::Picture& pic = console.pictures()[0];
    EXPECT_EQ(pic.width, 320);
    EXPECT_EQ(pic.height, 200);
    EXPECT_EQ(pic.at(0, 0), 8);  // the background colour
    expectDesktop(tk());
    EXPECT_EQ(tui::rowText(tk().screen, 4, 10, 1), "*");
    expectStatusLine(p());
}

TEST_F(ShellTest, AMissingOrDamagedPictureGivesAMessageAndTheDesktop) {
    enterLoop();
    program->session.installDataDir = "";  // no installation to fall back on
    keys(" ");
    shell::dispatch(p(), 204);
    EXPECT_TRUE(shown("KEGL.PIC not found"));
    EXPECT_TRUE(console.pictures().empty());
    expectDesktop(tk());

    // In the start directory: found first, and refused.
    const std::string damaged[] = {std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7) + "short",
                                   std::string(16391, '\0'), ""};
    for (const std::string& bytes : damaged) {
        dir.write("KEGL.PIC", bytes);
        const std::size_t since = mark();
        keys(" ");
        shell::dispatch(p(), 204);
        EXPECT_TRUE(shown("KEGL.PIC is damaged and cannot be shown", since)) << bytes.size();
        EXPECT_FALSE(shown("KEGL.PIC not found", since)) << bytes.size();
        EXPECT_TRUE(console.pictures().empty());
        expectDesktop(tk());
    }
}

namespace {

// SHELL named for one test, and put back after it.
class InterpreterSetting {
public:
    explicit InterpreterSetting(const std::string& path) {
        if (const char* old = std::getenv("SHELL")) old_ = old, had_ = true;
        ::setenv("SHELL", path.c_str(), 1);
    }
    ~InterpreterSetting() {
        if (had_)
            ::setenv("SHELL", old_.c_str(), 1);
        else
            ::unsetenv("SHELL");
    }

private:
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST_F(ShellTest, TheDosShellRunsTheInterpreterAndRedrawsTheDesktop) {
    enterLoop();
    // An interpreter that notes it ran, with the terminal given back, and
    // leaves at once.
    const std::filesystem::path script = dir.path() / "shell.sh";
    dir.write("shell.sh", "#!/bin/sh\necho \"ran $#\" > \"" + (dir.path() / "ran.txt").string() + "\"\nexit 3\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const InterpreterSetting shellIs(script.string());
    tui::writeText(tk(), 12, 20, 0x4F, "left on the desktop");
    keys(" ");  // the message's key
    EXPECT_EQ(shell::dispatch(p(), 105), league::Next::ReturnToLoop);
    EXPECT_TRUE(shown("Type EXIT to return to KEGLOMAT"));
    EXPECT_EQ(dir.read("ran.txt"), "ran 0\n");  // run with no command
    EXPECT_EQ(console.suspendCount(), 1);
    EXPECT_FALSE(console.suspended());
    // The desktop as at start-up: the banner's window and a fresh desktop.
    expectDesktop(tk());
    EXPECT_EQ(tui::rowText(tk().screen, 12, 20, 19), std::string(19, ' '));
    EXPECT_EQ(tui::rowText(tk().screen, 10, 10, 1), "*");
    EXPECT_EQ(tk().screen.at(10, 10).attr, 0x1A);
    expectStatusLine(p());

    // An interpreter that cannot be started changes nothing else.
    const InterpreterSetting missing((dir.path() / "no-such-shell").string());
    keys(" ");
    EXPECT_EQ(shell::dispatch(p(), 105), league::Next::ReturnToLoop);
    EXPECT_EQ(console.suspendCount(), 2);
    expectDesktop(tk());
}

namespace {

// Keys are there only from the given poll of the keyboard on, so that a
// test can press one while a document is being printed.
class KeyLater : public platform::HeadlessConsole {
public:
    int pressedAt = 1;
    bool keyWaiting() override { return ++polls_ >= pressedAt && HeadlessConsole::keyWaiting(); }

private:
    int polls_ = 0;
};

class PrintDocumentTest : public ::testing::Test, public kegl::testing::Scripted {
protected:
    kegl::testing::TempDir dir;
    KeyLater keyboard;
    std::unique_ptr<shell::Program> program;

    PrintDocumentTest() {
        shell::StartOptions o;
        o.installDataDir = kegl::testing::installedData();
        program = std::make_unique<shell::Program>(keyboard, o);
        program->session.dataPath = tui::currentDirectoryText(true);
        program->session.installDataDir = o.installDataDir;
        program->tk.sys.printer.command = "cat > " + (dir.path() / "printed.txt").string();
    }
    void press(const std::vector<platform::Key>& ks) {
        for (const auto& k : ks) keyboard.pushKey(k);
    }
    league::Next print() { return shell::dispatch(*program, 404); }
    std::string printed() const { return dir.read("printed.txt"); }
    bool showed(const std::string& text) const {
        for (const auto& s : keyboard.screensAtKeyWaits())
            for (int r = 1; r <= 25; ++r)
                if (tui::rowText(s, r).find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(PrintDocumentTest, TheInstalledGuideGoesToThePrinterLineByLine) {
    press({"\r"});  // "Print Doc File?" starts on Yes
    keyboard.pressedAt = 1000000;
    EXPECT_EQ(print(), league::Next::ReturnToLoop);
    EXPECT_TRUE(showed("Print Doc File?"));
    std::string want;
    {
        std::ifstream in(kegl::testing::installedData() + "/KEGLOMAT.DOC");
        std::string line;
        while (std::getline(in, line)) want += line + "\r\n";
    }
    EXPECT_GT(want.size(), 10000u);
    EXPECT_EQ(printed(), want);
    EXPECT_EQ(program->tk.windows.count, 0);
}

TEST(UsersGuide, SaysWhatTheCalculatorAndTheCopiesQuestionDo) {
    const std::string guide = kegl::testing::TempDir::readFile(kegl::testing::installedData() + "/KEGLOMAT.DOC");
    ASSERT_FALSE(guide.empty());
    // The calculator's total stays in the calculator; the sorted lists print
    // one copy without asking.
    EXPECT_EQ(guide.find("can be taken into the field"), std::string::npos);
    EXPECT_NE(guide.find("its total is not put into the field"), std::string::npos);
    EXPECT_EQ(guide.find("For the printer, the number of copies is asked"), std::string::npos);
    EXPECT_NE(guide.find("a sorted list prints one copy"), std::string::npos);
}

TEST_F(PrintDocumentTest, AKeyBetweenLinesAsksWhetherToAbort) {
    dir.write("KEGLOMAT.DOC", "one\ntwo\nthree\nfour\n");
    const struct {
        std::vector<platform::Key> answer;
        std::string printed;
        league::Next next;
    } cases[] = {
        {{"Y"}, "one\r\ntwo\r\n", league::Next::RebuildMenu},
        {{"\x1b"}, "one\r\ntwo\r\n", league::Next::RebuildMenu},
        {{"N"}, "one\r\ntwo\r\nthree\r\nfour\r\n", league::Next::ReturnToLoop},
    };
    for (const auto& c : cases) {
        keyboard.pressedAt = 3;  // after two lines went out
        keyboard.clearSounds();
        press({"\r", " "});
        press(c.answer);
        EXPECT_EQ(print(), c.next) << c.answer[0];
        EXPECT_EQ(printed(), c.printed) << c.answer[0];
        EXPECT_EQ(keyboard.keysLeft(), 0u);
        EXPECT_EQ(program->tk.windows.count, 0);
        keyboard = KeyLater{};
    }
}

TEST_F(PrintDocumentTest, NothingIsPrintedWithoutADocumentAPrinterOrAYes) {
    // No document anywhere: back to the loop without a word.
    program->session.installDataDir = "";
    EXPECT_EQ(print(), league::Next::ReturnToLoop);
    EXPECT_TRUE(keyboard.screensAtKeyWaits().empty());

    dir.write("KEGLOMAT.DOC", "one\n");
    // A printer command that cannot be found is a printer not online.
    program->tk.sys.printer.command = (dir.path() / "no-such-printer").string();
    press({" "});
    EXPECT_EQ(print(), league::Next::ReturnToLoop);
    EXPECT_TRUE(showed("Printer not online"));

    program->tk.sys.printer.command = "cat > " + (dir.path() / "printed.txt").string();
    for (const platform::Key& no : {platform::Key("N"), platform::Key("\x1b")}) {
        press({no});
        EXPECT_EQ(print(), league::Next::RebuildMenu);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "printed.txt"));
    EXPECT_EQ(keyboard.keysLeft(), 0u);
}
