// A sheet's lines as the preview file's bytes, as an HTML page and as a PDF
// paged like the printed sheet.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/doserror.h"
#include "reports/sheetfile.h"
#include "support/pdftext.h"
#include "support/tempdir.h"

using namespace kegl;
using kegl::testing::commandOutput;
using kegl::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Counts from 1, so index i holds "line i+1"; n = 0 gives no lines at all.
std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

}  // namespace

TEST(SheetFile, PreviewTextEndsEveryLineWithCrLfAndNothingAfter) {
    // The empty line in the middle still gets its own CR LF, and the \xCD bytes come out as they
    // went in: the preview text stays in code page 437.
    EXPECT_EQ(reports::sheetPreviewText({"League", "", "\xCD\xCD"}), "League\r\n\r\n\xCD\xCD\r\n");
    EXPECT_EQ(reports::sheetPreviewText({}), "");
}

TEST(SheetFile, PagesOfSixtyLinesAndFormFeeds) {
    using Pages = std::vector<std::vector<std::string>>;
    // One list fills a page exactly and the other is a single line over, so a limit wrong by one
    // in either direction fails a case.
    const std::vector<std::string> sixty = numberedLines(60), sixtyOne = numberedLines(61);
    const struct Case {
        const char* what;
        std::vector<std::string> lines;
        Pages pages;
    } cases[] = {
        {"no lines: one empty page", {}, {{}}},
        {"a full page", sixty, {sixty}},
        {"one line over", sixtyOne, {sixty, {"line 61"}}},
        {"a form feed line between copies", {"a", "\f", "b"}, {{"a"}, {"b"}}},
        {"the text after a form feed starts the page", {"a\fb"}, {{"a"}, {"b"}}},
        {"a form feed at the end leaves no blank page", {"a", "\f"}, {{"a"}}},
        {"empty lines are lines", {"", "a", ""}, {{"", "a", ""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(reports::sheetPages(c.lines), c.pages) << c.what;
}

TEST(SheetFile, ABlockThatWouldBeSplitBeginsTheNextPage) {
    using Pages = std::vector<std::vector<std::string>>;
    // Seventy lines need a second page but never a third, so each case turns only on where the one
    // break falls.
    const std::vector<std::string> lines = numberedLines(70);
    // Both ends are included. Only the start is reduced by one, because the end iterator already
    // points past the last line taken: range(58, 70) is 13 lines.
    auto range = [&](int from, int to) {  // lines from..to, numbered from 1
        return std::vector<std::string>(lines.begin() + (from - 1), lines.begin() + to);
    };
    const struct Case {
        const char* what;
        // A block is the index of its first line, from 0, and its number of lines. {57, 5} covers
        // indices 57 to 61 and crosses the limit of 60; {54, 6} ends on index 59 and still fits.
        std::vector<reports::Block> blocks;
        Pages pages;
    } cases[] = {
        {"no blocks: sixty and ten", {}, {range(1, 60), range(61, 70)}},
        {"lines 58-62 go to the next page", {{57, 5}}, {range(1, 57), range(58, 70)}},
        {"a block ending on the last line of the page stays", {{54, 6}}, {range(1, 60), range(61, 70)}},
        {"each block of several is kept", {{10, 30}, {40, 30}}, {range(1, 40), range(41, 70)}},
        {"a block longer than a page is broken as lines are", {{5, 65}}, {range(1, 60), range(61, 70)}},
        {"a block after a full page starts the next, with no empty page", {{60, 10}}, {range(1, 60), range(61, 70)}},
    };
    for (const Case& c : cases) EXPECT_EQ(reports::sheetPages(lines, c.blocks), c.pages) << c.what;
}

TEST(SheetFile, HtmlHoldsTheSheetEscapedInOneMonospaceBlock) {
    const std::string html = reports::sheetHtml({"Team <A> & \"B\" 's", "\xC9\xCD\xBB 1\xAB"}, "Tuesday & Co");
    // With 0 as the last position to try, rfind can match only at the very start, so this is a
    // test for a prefix.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<title>Tuesday &amp; Co</title>"), std::string::npos) << html;
    // An escape must not be escaped again: < becomes &lt; and not &amp;lt;. The code page bytes
    // arrive as Unicode characters, and the last line too ends with a line feed before the closing
    // tag.
    EXPECT_NE(html.find("<pre>Team &lt;A&gt; &amp; &quot;B&quot; &#39;s\n\u2554\u2550\u2557 1\u00BD\n</pre>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("monospace"), std::string::npos);
    // Self-contained: nothing fetched from elsewhere.
    for (const char* outside : {"src=", "href=", "@import", "<script"}) EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

TEST(SheetFile, PdfPagesHoldTheLinesAsPdftotextReadsThem) {
    TempDir dir;
    std::vector<std::string> lines = numberedLines(61);
    // Column positions survive: the margin is the same for every line.
    lines[0] = "League Name     : Tuesday \xC9\xCD\xBB";
    lines[1] = "  1  Pin Pals        12.0    3.0   1234    9  137  190  512";
    // An empty line has to keep its row, or the lines after it would no longer match by position.
    lines[2] = "";
    const std::string path = (dir.path() / "sheet.pdf").string();
    platform::OutputFile out(path);
    reports::writeSheetPdf(lines, "Tuesday", out);
    out.commit();
    ASSERT_TRUE(fs::exists(path));
    // Needs pdfinfo and awk on the machine. The count is compared as text, with the line end that
    // awk prints.
    EXPECT_EQ(commandOutput("pdfinfo '" + path + "' | awk '/^Pages:/ {print $2}'"), "2\n");
    const auto pages = kegl::testing::pdfPages(path);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> first(lines.begin(), lines.begin() + 60);
    // The sheet is in code page 437 but the text read back is UTF-8, so the expected lines are
    // converted before comparing.
    for (std::string& l : first) l = platform::cp437ToUtf8(l);
    EXPECT_EQ(pages[0], first);
    EXPECT_EQ(pages[1], std::vector<std::string>{"line 61"});
}

TEST(SheetFile, APdfThatCannotBeWrittenSaysWhyAndLeavesTheOldFile) {
    TempDir dir;
    dir.write("sheet.pdf", "old");
    // A file size limit makes the disk full for this process alone.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with EFBIG instead, which can then be reported.
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    // Starts from the old values so that only the soft limit drops. An unprivileged process may
    // raise that again, but not a lowered hard limit.
    struct rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Stays 0 if nothing is thrown, and then the comparison with EFBIG below fails.
    int errnum = 0;
    try {
        // Declared inside the try block, so it is already destroyed when the directory is examined
        // below.
        platform::OutputFile out("sheet.pdf");
        reports::writeSheetPdf(numberedLines(200), "t", out);
        out.commit();
    } catch (const platform::DosError& e) {
        errnum = e.errnum();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(errnum, EFBIG);
    EXPECT_EQ(dir.read("sheet.pdf"), "old");
    // The single entry is the old sheet.pdf; a partly written file left beside it would make two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SheetFile, ADrawingTakesItsRowsOfThePageBesideTheLines) {
    TempDir dir;
    reports::PdfPage page;
    for (int i = 1; i <= 30; ++i) page.lines.push_back(i >= 11 && i <= 20 ? "" : "line " + std::to_string(i));
    // Rows 11..20 (10 to 19 from 0): a red box over the whole of them.
    page.drawings.push_back({10, 10, [](cairo_t* cr, double w, double h) {
                                 // The origin is the top left corner of the drawing's own rows,
                                 // and w and h are their size in points.
                                 cairo_set_source_rgb(cr, 1, 0, 0);
                                 cairo_rectangle(cr, 0, 0, w, h * 2);  // what leaves its rows is cut off
                                 cairo_fill(cr);
                             }});
    const std::string path = (dir.path() / "book.pdf").string();
    platform::OutputFile out(path);
    reports::writePagesPdf({page, {{"second page"}, {}}}, "Book", out);
    out.commit();
    EXPECT_EQ(commandOutput("pdfinfo '" + path + "' | awk '/^Pages:/ {print $2}'"), "2\n");
    const auto pages = kegl::testing::pdfPages(path);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].front(), "line 1");
    EXPECT_EQ(pages[0].back(), "line 30");
    EXPECT_EQ(pages[1], std::vector<std::string>{"second page"});

    // The first page as an image, one point a pixel (612 x 792): red from
    // row 11's top to row 20's bottom, 36 + 12 x 10 = 156 to 276 down, over
    // the 79 columns from the left margin of 45; nowhere else.
    ASSERT_EQ(std::system(("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + path + "' '" + (dir.path() / "p").string() + "'").c_str()), 0);
    // With -singlefile pdftoppm adds no page number to the name, hence plain p.ppm.
    const std::string ppm = TempDir::readFile((dir.path() / "p.ppm").string());
    int width = 0, height = 0, maxValue = 0, used = 0;
    // %n stores how many characters were read but does not count as a conversion, so success is 3
    // and not 4.
    ASSERT_EQ(std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &maxValue, &used), 3);
    // In a binary PPM exactly one whitespace byte follows the maximum value, and the pixels begin
    // right after it.
    const std::size_t pixels = static_cast<std::size_t>(used) + 1;
    auto red = [&](int x, int y) {
        // Three bytes a pixel, row by row from the top: (50, 160) lies 3 x (160 x 612 + 50) =
        // 293910 bytes in.
        const std::size_t at = pixels + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        // The casts matter where char is signed, as 255 would read as -1. White fails on its green
        // value, black on its red.
        return static_cast<unsigned char>(ppm[at]) > 200 && static_cast<unsigned char>(ppm[at + 1]) < 60;
    };
    ASSERT_EQ(width, 612);
    ASSERT_EQ(height, 792);
    EXPECT_TRUE(red(50, 160));
    EXPECT_TRUE(red(500, 270));
    EXPECT_FALSE(red(50, 150));
    // Six points below the drawing's end at 276. Without clipping, the box of double height would
    // reach 156 + 240 = 396 and colour this pixel.
    EXPECT_FALSE(red(50, 282));
    EXPECT_FALSE(red(30, 200));
}
