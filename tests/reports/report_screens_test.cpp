// The report channel and the screens of a report on a headless console:
// copies and form feeds on the printer, the printer check, the preview
// file and its viewer, the destination and sort menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "league/session.h"
#include "leagues.h"
#include "platform/doserror.h"
#include "reports/averages.h"
#include "reports/commands.h"
#include "reports/screens.h"
#include "support/headless.h"
#include "support/steps.h"
#include "support/tempdir.h"
#include "text/text.h"
#include "tui/windows.h"

namespace {

using namespace kegl;
using namespace kegl::testing;
using reports::Destination;

class ReportScreens : public HeadlessTest {
protected:
    TempDir dir;
    league::League lg = mixedHandicapLeague();
    league::Session session;

    ReportScreens() {
        tk.sys.printer = platform::PrinterSettings{"cat > printed.txt", true};
        session.dataPath = dir.path().string() + "/";
    }
    // What a printer command receives: UTF-8, control characters as they are.
    static std::string printerText(const std::string& cp437) {
        std::string out;
        for (char c : cp437) {
            if (static_cast<unsigned char>(c) < 0x80)
                out.push_back(c);
            else
                platform::appendUtf8(out, platform::cp437ToUnicode(static_cast<std::uint8_t>(c)));
        }
        return out;
    }
    // What a sheet's lines look like in a file.
    static std::string crlf(const reports::Lines& lines) {
        std::string s;
        for (const auto& l : lines) s += l + "\r\n";
        return s;
    }
    bool printed() const { return std::filesystem::exists(dir.path() / "printed.txt"); }
    int dosErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::DosError& e) {
            return e.code();
        }
        return 0;
    }
};

TEST_F(ReportScreens, DirectSheetCopiesEndWithAnEmptyLineOrAFormFeed) {
    const std::string sheet = printerText(crlf(reports::averagesSheet(lg, false, {})));
    struct Case {
        std::string formFeed, copies, printed;
    } const cases[] = {
        {"N", "2", sheet + "\r\n" + sheet + "\r\n"},
        // The form feed is the last byte: a line end after it would eject
        // an empty page.
        {"Y", "2", sheet + "\f" + sheet + "\f"},
        {"Y", "1", sheet + "\f"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir.path() / "printed.txt");
        lg.options.formFeed = c.formFeed;
        type("N");       // no absent bowlers
        type(c.copies);  // the "1" is replaced by what is typed
        enter();
        enter();         // "Press ENTER to continue"
        reports::printAveragesSheet(tk, lg, session, Destination::Printer);
        EXPECT_EQ(dir.read("printed.txt"), c.printed) << c.formFeed << c.copies;
        EXPECT_EQ(tk.windows.count, 0);  // "Printing" closed again
        EXPECT_EQ(console.keysLeft(), 0u);
    }
    // The printer is the command, never a file of the device's name.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().rfind("LPT", 0), std::string::npos) << e.path();
}

TEST_F(ReportScreens, EscAtTheAbsentBowlersQuestion) {
    // To the screen it ends the report; for the printer the copies question
    // comes next and the Esc counts as Yes.
    esc();
    reports::printAveragesSheet(tk, lg, session, Destination::Screen);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SCREEN.TXT"));
    EXPECT_EQ(console.keysLeft(), 0u);

    esc();
    enter(2);
    reports::printAveragesSheet(tk, lg, session, Destination::Printer);
    EXPECT_NE(dir.read("printed.txt").find("Cora Vance"), std::string::npos);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ReportScreens, NoCopiesPrintNothingAndStartNoPrintJob) {
    for (const std::string answer : {"0", "x"}) {
        type("N");
        type(answer);
        enter();
        enter();
        reports::printAveragesSheet(tk, lg, session, Destination::Printer);
        EXPECT_FALSE(printed()) << answer;
        EXPECT_EQ(tk.windows.count, 0);
    }
}

TEST_F(ReportScreens, ReprintSendsThePreviewCopiesWithNothingBetweenWithoutFormFeed) {
    const std::string preview = "line one\r\nline \x81two\r\n\r\nlast\r\n";
    dir.write("SCREEN.TXT", preview);
    const std::string utf8 = "line one\r\nline \xC3\xBCtwo\r\n\r\nlast\r\n";
    struct Case {
        std::string formFeed;
        std::string printed;
    } const cases[] = {{"N", utf8 + utf8}, {"Y", utf8 + "\f" + utf8 + "\f"}};
    for (const auto& c : cases) {
        std::filesystem::remove(dir.path() / "printed.txt");
        lg.options.formFeed = c.formFeed;
        script({keys::Down, keys::Down, keys::Enter});  // "Print Last Previewed Screen"
        type("2");
        enter();
        enter();
        EXPECT_FALSE(reports::chooseReportDestination(tk, lg).has_value());  // back to the menu, no report
        EXPECT_EQ(dir.read("printed.txt"), c.printed) << c.formFeed;
        EXPECT_EQ(tk.windows.count, 0);
    }
    // No preview file yet: the error trap's "not found".
    std::filesystem::remove(dir.path() / "SCREEN.TXT");
    script({keys::Down, keys::Down, keys::Enter});
    enter(2);
    EXPECT_EQ(dosErrorOf([&] { reports::chooseReportDestination(tk, lg); }), platform::err::FileNotFound);
}

TEST_F(ReportScreens, RawPrinterSettingSendsThePreviewBytesUnchanged) {
    const std::string preview = crlf(reports::averagesSheet(lg, true, {}));
    ASSERT_NE(preview.find('\x81'), std::string::npos);  // code page 437 letters to keep
    dir.write("SCREEN.TXT", preview);
    tk.sys.printer.utf8 = false;
    lg.options.formFeed = "N";
    script({keys::Down, keys::Down, keys::Enter});
    enter(2);
    reports::chooseReportDestination(tk, lg);
    EXPECT_EQ(dir.read("printed.txt"), preview);
}

TEST_F(ReportScreens, DestinationMenu) {
    struct Case {
        std::vector<platform::Key> keys;
        std::optional<Destination> result;
    } const cases[] = {
        {{keys::Enter}, Destination::Printer},
        {{keys::Down, keys::Enter}, Destination::Screen},
        {{keys::Down, keys::Down, keys::Down, keys::Enter}, std::nullopt},  // "Return to Main Menu"
        {{keys::Esc}, std::nullopt},
    };
    for (const auto& c : cases) {
        script(c.keys);
        EXPECT_EQ(reports::chooseReportDestination(tk, lg), c.result);
    }
    EXPECT_TRUE(shown("[ Preview Save Or Print File ]"));
    EXPECT_TRUE(shown("Print Last Previewed Screen"));
}

TEST_F(ReportScreens, PrinterNotReadyAsksAbortRetryIgnore) {
    tk.sys.printer.command = "no-such-printer-program";
    struct Case {
        std::vector<std::string> answers;  // after each "Press ENTER"
        bool goesOn;
        int boxes;  // "Press ESC to abort" boxes shown
    } const cases[] = {
        {{"a"}, false, 1},       // "a" is taken as "A"
        {{"R", "A"}, false, 2},  // Retry shows the box again
        {{"I"}, true, 1},
        {{"Q"}, true, 1},        // anything else goes on like Ignore
    };
    for (const auto& c : cases) {
        const std::size_t before = console.screensAtKeyWaits().size();
        for (const std::string& a : c.answers) {
            enter();
            type(a);
            enter();
        }
        const int beepsBefore = beeps();
        EXPECT_EQ(reports::confirmPrinter(tk), c.goesOn) << c.answers[0];
        EXPECT_EQ(beeps() - beepsBefore, static_cast<int>(c.answers.size()));
        int boxes = 0;
        for (std::size_t w = before; w < console.screensAtKeyWaits().size(); ++w)
            boxes += row(10, 1, 80, static_cast<int>(w)).find("Press ESC to abort") != std::string::npos;
        EXPECT_EQ(boxes, c.boxes) << c.answers[0];
        EXPECT_NE(row(13, 1, 80).find("Printer Error <A>bort <R>etry <I>gnore"), std::string::npos);
        // Why, on the lower edge of the box.
        EXPECT_NE(row(14, 1, 80).find(" No printer command "), std::string::npos) << row(14, 1, 80);
        if (c.goesOn) {
            EXPECT_EQ(tk.windows.count, 1);
            EXPECT_NE(tui::rowText(tk.screen, 13).find("Printing"), std::string::npos);
            tui::closeWindow(tk);
        } else {
            EXPECT_EQ(tk.windows.count, 0);
        }
    }
    // Esc at "Press ENTER to continue" abandons printing at once.
    esc();
    EXPECT_FALSE(reports::confirmPrinter(tk));
}

TEST_F(ReportScreens, EscWhileTheReportGoesOutCancelsItWithPrinterError) {
    // A printer that takes the report and never finishes: without the Esc
    // the job would wait for its time limit.
    tk.sys.printer.command = "cat > /dev/null; exec sleep 600";
    type("N");  // no absent bowlers
    enter(2);   // one copy; "Press ENTER to continue"
    console.typeWhileWaiting(platform::key::ch(platform::key::Esc));
    EXPECT_EQ(dosErrorOf([&] { reports::printAveragesSheet(tk, lg, session, Destination::Printer); }),
              platform::err::PrinterError);
    EXPECT_EQ(console.keysLeft(), 0u);
    // The box said "Printing" on the screen all the while, not only in the
    // toolkit's picture of it.
    EXPECT_NE(platform::cp437ToUtf8(tui::rowText(console.lastPresent(), 13)).find("Printing"), std::string::npos);
}

TEST_F(ReportScreens, AFailingPrinterCommandIsAPrinterErrorWithThePrintingWindowOpen) {
    tk.sys.printer.command = "cat > /dev/null; exit 3";
    type("N");
    enter(2);
    enter();
    EXPECT_EQ(dosErrorOf([&] { reports::printAveragesSheet(tk, lg, session, Destination::Printer); }),
              platform::err::PrinterError);
    EXPECT_NE(tui::rowText(tk.screen, 13).find("Printing"), std::string::npos);
}

TEST_F(ReportScreens, PreviewHoldsOneCopyAndTheViewerShowsIt) {
    type("N");
    esc();  // leave the viewer at once
    reports::printAveragesSheet(tk, lg, session, Destination::Screen);
    const reports::Lines sheet = reports::averagesSheet(lg, false, reports::nextWeekLanes(lg, session));
    EXPECT_EQ(dir.read("SCREEN.TXT"), crlf(sheet));
    // The viewer: lines from screen column 1, the title on the bottom edge.
    EXPECT_EQ(row(2), text::padded(sheet[0], 80));
    EXPECT_EQ(row(24), platform::cp437ToUtf8(text::padded(sheet[22], 80)));
    EXPECT_NE(row(25).find("[ \xE2\x86\x91 \xE2\x86\x93  PG Up PG Dn ESC ]"), std::string::npos);
    EXPECT_EQ(tk.windows.count, 0);
}

// A preview file of n numbered lines.
std::string numbered(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

std::vector<platform::Key> pages(int down, int up) {
    std::vector<platform::Key> k(static_cast<std::size_t>(down), keys::PgDn);
    k.insert(k.end(), static_cast<std::size_t>(up), keys::PgUp);
    return k;
}

TEST(PreviewViewerSteps, PagesOverTheWholeFileWithTheToneAtTheEnds) {
    struct Case {
        int lines;
        std::vector<platform::Key> keys;
        int top;  // first line shown at the end
        int tones;
    } const cases[] = {
        {10, {keys::Down}, 1, 1},
        {10, {keys::Up}, 1, 1},
        {10, {keys::Enter}, 1, 0},       // only redraws
        {10, {keys::F2}, 1, 1},  // any other extended key of a short file
        {10, {keys::Left, keys::Right, keys::Del, "x"}, 1, 0},    // the keys a field keeps do nothing
        // Home and End: the first and the last page, at once and without a tone.
        {10, {keys::End, keys::Home}, 1, 0},
        {60, {keys::End}, 38, 0},
        {60, {keys::End, keys::Home}, 1, 0},
        {400, {keys::End, keys::Up, keys::Up}, 376, 0},
        {60, {keys::PgDn}, 24, 0},
        {60, {keys::PgDn, keys::PgDn}, 38, 1},
        {60, {keys::PgDn, keys::PgDn, keys::Up, keys::PgUp, keys::PgUp}, 1, 1 + 1},
        // More lines than the old 150: every one of them can be reached.
        {400, std::vector<platform::Key>(16, keys::PgDn), 369, 0},
        {400, std::vector<platform::Key>(17, keys::PgDn), 378, 1},  // the last line on row 24
        {400, pages(17, 17), 1, 2},
        {400, {keys::Down, keys::Down, keys::Up}, 2, 0},
    };
    for (const auto& c : cases) {
        const auto w = walk(reports::startPreviewViewer(c.lines), c.keys, reports::stepPreviewViewer);
        EXPECT_EQ((std::pair{w.state.top, w.tones}), (std::pair{c.top, c.tones})) << c.lines << " " << c.keys.size();
    }
    const tui::ListCursor at = reports::startPreviewViewer(60);
    EXPECT_EQ(reports::stepPreviewViewer(at, keys::Esc).outcome, tui::Outcome::escape());
    EXPECT_EQ(reports::stepPreviewViewer(at, keys::F1).outcome, tui::Outcome::help());
}

TEST_F(ReportScreens, TheViewerShowsTheFileAPageAtATime) {
    dir.write("SCREEN.TXT", numbered(30));
    script({keys::PgDn});
    esc();
    reports::viewPreviewFile(tk);
    // The lines on rows 2..24 of a window in frame style 10, the keys on
    // its lower edge.
    EXPECT_EQ(drawing({1, 1, 4, 12}, 0),
              "▀▀▀▀▀▀▀▀▀▀▀▀\n"
              "line 1      \n"
              "line 2      \n"
              "line 3      \n");
    EXPECT_EQ(drawing({24, 25, 2, 32}, 0),
              "                                \n"
              "▄▄▄▄[ ↑ ↓  PG Up PG Dn ESC ]▄▄▄▄\n");
    // After PgDn the last page: lines 8..30.
    EXPECT_EQ(row(2, 1, 7, 1), "line 8 ");
    EXPECT_EQ(row(24, 1, 7, 1), "line 30");
    EXPECT_EQ(tk.windows.count, 0);
    // A file of one line is not shown: no window, no key read.
    dir.write("SCREEN.TXT", numbered(1));
    const std::size_t waits = mark();
    reports::viewPreviewFile(tk);
    EXPECT_EQ(mark(), waits);
}

TEST_F(ReportScreens, TheViewerHidesTheCursorWhileItIsOpenAndGivesItBack) {
    dir.write("SCREEN.TXT", numbered(60));
    tui::setCursor(tk, 7, 12);
    tui::setCursorShape(tk, platform::CursorShape::Block);
    tui::showCursor(tk, true);
    const platform::Cursor before = tk.screen.cursor;
    // Keys that page, that only redraw, and that a field would keep.
    script({keys::PgDn, keys::Enter, keys::Left, keys::Right, keys::Up});
    type("x");
    esc();
    const std::size_t waits = console.screensAtKeyWaits().size();
    reports::viewPreviewFile(tk);
    const auto& screens = console.screensAtKeyWaits();
    ASSERT_EQ(screens.size(), waits + 7);
    for (std::size_t i = waits; i < screens.size(); ++i) EXPECT_FALSE(screens[i].cursor.visible) << i - waits;
    EXPECT_EQ(row(2), text::padded("line 23", 80));  // a page down and a line up
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(tk.screen.cursor, before);
}

TEST_F(ReportScreens, PreviewThatCannotBeWrittenLeavesTheOldOneAndShowsNothing) {
    dir.write("SCREEN.TXT", numbered(30));
    std::filesystem::create_directory(dir.path() / "ro");
    std::filesystem::copy_file(dir.path() / "SCREEN.TXT", dir.path() / "ro" / "SCREEN.TXT");
    ASSERT_TRUE(dir.makeImmutable("ro"));
    std::filesystem::current_path(dir.path() / "ro");
    type("N");
    const std::size_t waits = console.screensAtKeyWaits().size();
    EXPECT_EQ(dosErrorOf([&] { reports::printAveragesSheet(tk, lg, session, Destination::Screen); }),
              platform::err::PermissionDenied);
    EXPECT_EQ(dir.read("ro/SCREEN.TXT"), numbered(30));
    EXPECT_EQ(console.screensAtKeyWaits().size(), waits + 1);  // the choice only, no viewer
    std::filesystem::current_path(dir.path());

    // A full disk: the channel fails on the way and nothing is shown.
    std::filesystem::remove(dir.path() / "SCREEN.TXT");
    std::filesystem::create_symlink("/dev/full", dir.path() / "SCREEN.TXT");
    EXPECT_EQ(dosErrorOf([&] {
                  reports::ReportChannel ch(Destination::Screen, tk.sys.printer);
                  ch.write(reports::averagesSheet(lg, true, {}));
                  ch.close();
              }),
              platform::err::DiskFull);
}

TEST_F(ReportScreens, AbandonedPreviewKeepsTheLastWholeOne) {
    dir.write("SCREEN.TXT", numbered(5));
    {
        reports::ReportChannel ch(Destination::Screen, tk.sys.printer);
        ch.write({"half", "a sheet"});
        ch.endCopy("Y");  // nothing after a copy in the preview file
    }
    EXPECT_EQ(dir.read("SCREEN.TXT"), numbered(5));
    reports::ReportChannel ch(Destination::Screen, tk.sys.printer);
    ch.write({"whole"});
    ch.endCopy("Y");
    ch.close();
    EXPECT_EQ(dir.read("SCREEN.TXT"), "whole\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no file left aside
}

TEST_F(ReportScreens, StandingsCommentsEscAndTheWorkTable) {
    // Five comments: no sixth prompt.
    for (int i = 1; i <= 5; ++i) {
        type("note " + std::to_string(i));
        enter();
    }
    esc();  // the viewer
    reports::printStandingsSheet(tk, lg, session, Destination::Screen);
    EXPECT_EQ(console.keysLeft(), 0u);
    const std::string preview = dir.read("SCREEN.TXT");
    EXPECT_NE(preview.find(std::string(35, ' ') + "Note 5\r\n"), std::string::npos);  // names' capitals
    EXPECT_EQ(lg.standings[1].label, " 3  Gutter Gang");

    // Esc at a comment prompt: no report at all.
    std::filesystem::remove(dir.path() / "SCREEN.TXT");
    type("first");
    enter();
    esc();
    reports::printStandingsSheet(tk, lg, session, Destination::Screen);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SCREEN.TXT"));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ReportScreens, SortMenuLoopsOverListsToOneDestination) {
    script({keys::Down, keys::Enter});         // item 3: team handicap series
    esc();                                      // viewer
    script({keys::Right, keys::Enter});         // item 2: bowlers' scratch series
    script({keys::Down, keys::Down, keys::Down, keys::Enter});  // "Redo From Start"
    script({keys::Right, keys::Enter});         // item 2 again
    script({keys::Down, keys::Enter});          // women only
    esc();                                      // viewer
    script({keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter});  // item 11: quit
    reports::sortedReports(tk, lg, session, Destination::Screen);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(shown(" [ Sort Routines ] "));
    EXPECT_TRUE(shown("[ Print Sorted Fields ]"));
    const std::string women = dir.read("SCREEN.TXT");
    EXPECT_NE(women.find("Jana Kowalski"), std::string::npos);
    EXPECT_EQ(women.find("Gus Ortega"), std::string::npos);
    EXPECT_EQ(tk.windows.count, 0);
}

}  // namespace
