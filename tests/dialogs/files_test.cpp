#include <gtest/gtest.h>

#include <filesystem>

#include "league/session.h"
#include "dialogs/files.h"
#include "league/leaguefile.h"
#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "support/headless.h"
#include "support/tempdir.h"
#include "tui/screen.h"
#include "tui/services.h"

using namespace kegl;
using namespace kegl::league;
using namespace kegl::dialogs;
using kegl::testing::TempDir;
namespace k = platform::key;
namespace fs = std::filesystem;

namespace {

struct FileChoiceTest : kegl::testing::HeadlessTest {
    TempDir dir;
    League l;
    league::Session session;

    std::string cwd() const { return fs::current_path().filename().string(); }
};

}  // namespace

TEST_F(FileChoiceTest, NewestFirstForLoadingOldestFirstForDeleting) {
    for (const char* name : {"03FEB16.KGL", "10MAR30.KGL", "00START.KGL", "NOTES.TXT"}) dir.write(name, "x");
    console.pushKey(k::ch(k::Esc));
    EXPECT_EQ(chooseLeagueFile(tk, "", true), std::nullopt);  // nothing chosen
    EXPECT_EQ(row(8, 13, 40), "10MAR30.KGL   03FEB16.KGL   00START.KGL ");
    EXPECT_NE(row(7).find("[ Choose Filename ]"), std::string::npos);
    EXPECT_EQ(tk.currentHelpTopic, 1);

    console.pushKey(k::ext(k::Right));
    console.pushKey(k::ch(k::Enter));
    EXPECT_EQ(chooseLeagueFile(tk, "", false), "03FEB16.KGL");
    EXPECT_EQ(row(8, 13, 40), "00START.KGL   03FEB16.KGL   10MAR30.KGL ");

    std::vector<std::string> names = {"A", "C", "B", "C"};
    sortFileNames(names, true);
    EXPECT_EQ(names, (std::vector<std::string>{"C", "C", "B", "A"}));
}

TEST_F(FileChoiceTest, EveryFileIsOfferedHoweverManyThereAre) {
    // 160 files, more than the old list of 150: the grid scrolls to the
    // last of them, the newest when deleting, the oldest when loading.
    for (int i = 0; i < 160; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "W%03d.KGL", i);
        dir.write(name, "x");
    }
    for (const bool newestFirst : {false, true}) {
        console.pushKey(k::ext(k::End));
        for (int i = 0; i < 3; ++i) console.pushKey(k::ext(k::Right));
        console.pushKey(k::ch(k::Enter));
        EXPECT_EQ(chooseLeagueFile(tk, "", newestFirst), newestFirst ? "W000.KGL" : "W159.KGL");
    }
}

TEST_F(FileChoiceTest, NoFilesSaysSo) {
    console.type(" ");
    EXPECT_EQ(chooseLeagueFile(tk, "", true), std::nullopt);
    EXPECT_TRUE(shown("No data files found, Change directory, drive or select Input startup"));
}

TEST_F(FileChoiceTest, ALoadFromTheMenuNamesTheWeek) {
    l.rules.leagueName = "In memory";
    l.weekNumber = 3;
    const League saved = l;
    for (const char* name : {"10MAR30.KGL", "RESCUE01.KGL", "RESCUER.KGL", "00START.KGL"})
        writeLeagueFile(name, saved);
    // The name the next save offers: the week's name part; a rescue file
    // offers none, not "CUE01".
    const struct {
        int right;  // the file's place in the grid, newest first
        const char* name;
        const char* rescue;
    } cases[] = {{3, "START", ""}, {0, "SCUER", ""}, {1, "", "RESCUE01.KGL"}, {2, "MAR30", ""}};
    for (const auto& c : cases) {
        League loaded;
        league::Session run;
        for (int i = 0; i < c.right; ++i) console.pushKey(k::ext(k::Right));
        console.pushKey(k::ch(k::Enter));
        EXPECT_TRUE(loadFromMenu(tk, loaded, run, LoadAsked::GoOn)) << c.name;
        EXPECT_EQ(loaded.rules.leagueName, "In memory");
        EXPECT_EQ(run.currentFileName, c.name);
        EXPECT_TRUE(run.leaguePresent);
        EXPECT_EQ(run.rescueFile, c.rescue);
    }

    // Esc at the list, or at the question before it, loads nothing and
    // leaves the name; a decline with No still takes the name part.
    League kept = saved;
    league::Session run{.currentFileName = "07JAN05.KGL"};
    console.pushKey(k::ch(k::Esc));
    EXPECT_FALSE(loadFromMenu(tk, kept, run, LoadAsked::GoOn));
    EXPECT_FALSE(loadFromMenu(tk, kept, run, LoadAsked::Escaped));
    EXPECT_EQ(run.currentFileName, "07JAN05.KGL");
    EXPECT_FALSE(run.leaguePresent);
    EXPECT_FALSE(loadFromMenu(tk, kept, run, LoadAsked::DeclinedWithNo));
    EXPECT_EQ(run.currentFileName, "JAN05");
    EXPECT_TRUE(run.leaguePresent);
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(FileChoiceTest, ChangingTheDirectory) {
    fs::create_directory(dir.path() / "LEAGUE");
    fs::create_directory(dir.path() / "Thursday");
    fs::create_directory(dir.path() / "THURSDAY");
    fs::create_directory(dir.path() / "thursday");
    auto answer = [&](const std::string& typed, const std::string& after = "") {
        console.pushKey(k::ch(k::CtrlY));
        console.type(typed);
        console.pushKey(k::ch(k::Enter));
        console.type(after);
        return changeDirectoryCommand(tk);
    };
    std::string here;
    tui::getDirectory(0, here.assign(64, '\0'));
    const std::string dos = "C:\\" + here.substr(0, here.find('\0'));

    // The field offers where the program is, 68 characters wide.
    auto status = answer(dos + "\\LEAGUE\\");
    EXPECT_NE(row(6, 6, 68).find(dos), std::string::npos);
    EXPECT_NE(row(5).find("Enter directory or drive"), std::string::npos);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, dos + "\\LEAGUE\\");  // the trailing backslash was dropped, then added
    EXPECT_EQ(cwd(), "LEAGUE");
    EXPECT_EQ(tk.currentHelpTopic, 3);

    // The status line then shows where the program is, with its drive, as
    // start-up shows it, whatever the answer looked like.
    status = answer("..");
    EXPECT_EQ(cwd(), dir.path().filename().string());  // one level up, not two
    EXPECT_EQ(status, dos + "\\");
    status = answer("thursday/");
    EXPECT_EQ(cwd(), "thursday");
    EXPECT_EQ(status, dos + "\\thursday\\");
    answer("..");
    status = answer("Thursday");  // the case typed is the case kept
    EXPECT_EQ(cwd(), "Thursday");
    EXPECT_EQ(*status, dos + "\\Thursday\\");

    status = answer("a:");  // a drive letter changes nothing
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(cwd(), "Thursday");
    EXPECT_NE(status->find("Thursday"), std::string::npos);

    status = answer("C:\\");  // without its backslash, a drive letter again
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(cwd(), "Thursday");

    status = answer("K:", " ");  // not a drive here: tried as a directory
    EXPECT_FALSE(status.has_value());
    EXPECT_TRUE(shown("Invalid Drive Or Directory"));
    EXPECT_EQ(cwd(), "Thursday");
    EXPECT_FALSE(answer("\\", " ").has_value());  // nothing left once the backslash goes

    console.pushKey(k::ch(k::Esc));
    EXPECT_FALSE(changeDirectoryCommand(tk).has_value());
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(FileChoiceTest, ADeepDirectoryIsOfferedWholeAndTypedWhole) {
    // A folder whose path is longer than the 68-character field.
    const fs::path deep = dir.path() / "thursday-night-mixed-handicap-league" / "season-2026-2027-second-half";
    fs::create_directories(deep);
    fs::create_directory(dir.path() / "other");
    std::string start;
    tui::getDirectory(0, start.assign(64, '\0'));
    const std::string here = "C:\\" + start.substr(0, start.find('\0'));
    const std::string deepDos = here + "\\thursday-night-mixed-handicap-league\\season-2026-2027-second-half";
    ASSERT_GT(deepDos.size(), 68u);

    // Typed whole, with a slash at the end: the program goes there.
    console.pushKey(k::ch(k::CtrlY));
    console.type(deepDos + "/");
    console.pushKey(k::ch(k::Enter));
    auto status = changeDirectoryCommand(tk);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, deepDos + "\\");
    EXPECT_EQ(fs::current_path(), deep);

    // Offered again: the start of it in the field, the rest after End; Enter
    // stays in the same folder, not in a cut one beside it.
    console.pushKey(k::ext(k::End));
    console.pushKey(k::ch(k::Enter));
    const std::size_t waits = console.screensAtKeyWaits().size();
    status = changeDirectoryCommand(tk);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, deepDos + "\\");
    EXPECT_EQ(fs::current_path(), deep);
    EXPECT_EQ(tui::rowText(screenAt(static_cast<int>(waits)), 6, 6, 68), deepDos.substr(0, 68));
    EXPECT_EQ(tui::rowText(screenAt(static_cast<int>(waits) + 1), 6, 6, 68),
              deepDos.substr(deepDos.size() - 67) + " ");

    // A slash ends a relative answer too; the status line shows the folder
    // reached.
    console.pushKey(k::ch(k::CtrlY));
    console.type("../../other/");
    console.pushKey(k::ch(k::Enter));
    status = changeDirectoryCommand(tk);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, here + "\\other\\");
    EXPECT_EQ(fs::current_path(), dir.path() / "other");

    // Typed until the field is full: refused, as the end may be cut off.
    console.pushKey(k::ch(k::CtrlY));
    console.type(std::string(1100, 'x'));
    console.pushKey(k::ch(k::Enter));
    console.type(" ");
    EXPECT_FALSE(changeDirectoryCommand(tk).has_value());
    EXPECT_TRUE(shown("Directory name too long"));
    EXPECT_EQ(fs::current_path(), dir.path() / "other");
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(FileChoiceTest, DeletingFiles) {
    dir.write("01JAN05.KGL", "x");
    dir.write("02JAN12.KGL", "y");
    l.rules.leagueName = "In memory";
    // The first (oldest) file: No keeps it; then the second: Yes deletes it;
    // Esc at the list ends the command.
    console.pushKey(k::ch(k::Enter));
    console.type("N");
    console.pushKey(k::ext(k::Right));
    console.pushKey(k::ch(k::Enter));
    console.type("Y");
    console.pushKey(k::ch(k::Esc));
    deleteFiles(tk, session);
    EXPECT_TRUE(fs::exists(dir.path() / "01JAN05.KGL"));
    EXPECT_FALSE(fs::exists(dir.path() / "02JAN12.KGL"));
    EXPECT_TRUE(shown("Warning this option will erase selected files!!!"));
    EXPECT_TRUE(shown("[ ESC to abort ]"));
    EXPECT_TRUE(shown("Delete 02JAN12.KGL"));
    EXPECT_EQ(l.rules.leagueName, "In memory");
    EXPECT_EQ(tk.windows.count, 0);
}

TEST_F(FileChoiceTest, TheSaveDialogMakesTheName) {
    l.rules.teamCount = 2;
    l.rules.bowlersPerTeam = 1;
    l.weekNumber = 7;
    session.currentFileName = "JAN05";
    console.type("MAR 2");
    console.pushKey(k::ch(k::Enter));
    EXPECT_EQ(saveDialog(tk, l, session), Next::RebuildMenu);
    EXPECT_TRUE(fs::exists(dir.path() / "07MAR02.KGL"));
    EXPECT_EQ(session.currentFileName, "Mar02");  // as the name capitalisation leaves it
    EXPECT_TRUE(shown("Example, Enter MAR02 for March  2"));
    EXPECT_EQ(row(21, 32, 18), "Filename:MAR 2.KGL");  // the field fills the blanks
    EXPECT_EQ(tk.windows.count, 0);

    console.pushKey(k::ch(k::Esc));  // Esc saves nothing
    l.weekNumber = 8;
    saveDialog(tk, l, session);
    EXPECT_FALSE(fs::exists(dir.path() / "08MAR02.KGL"));
}

TEST_F(FileChoiceTest, TheLeaguesFilesAreThoseOfTheSessionsFolder) {
    // The folder is a value the dialogs take, whatever the process's own
    // directory: a week saved, listed and loaded there, none here.
    fs::create_directory(dir.path() / "other");
    session.folder = tui::currentDirectoryText(true) + "other\\";
    l.rules.leagueName = "Elsewhere";
    l.weekNumber = 3;
    EXPECT_EQ(saveLeague(tk, l, session, "MAR02"), Saved::Written);
    EXPECT_TRUE(fs::exists(dir.path() / "other" / "03MAR02.KGL"));
    EXPECT_FALSE(fs::exists(dir.path() / "03MAR02.KGL"));
    dir.write("01JAN01.KGL", "not this one");
    console.pushKey(k::ch(k::Enter));
    EXPECT_EQ(chooseLeagueFile(tk, session.folder, true), "03MAR02.KGL");
    League loaded;
    console.pushKey(k::ch(k::Enter));
    EXPECT_TRUE(loadFromMenu(tk, loaded, session, LoadAsked::GoOn));
    EXPECT_EQ(loaded.rules.leagueName, "Elsewhere");
    EXPECT_EQ(session.currentFileName, "MAR02");
}
