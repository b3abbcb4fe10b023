// A sheet's lines (code page 437, without line ends) as a file of its own:
// the bytes of the preview file, an HTML page, or a PDF paged like the
// printed sheet (with drawings among the lines, for a book of charts).
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/outputfile.h"
#include "reports/layout.h"

namespace kegl::reports {

// Each line ended by CR LF, nothing after the last: the preview file's bytes.
std::string sheetPreviewText(const std::vector<std::string>& lines);

// A self-contained HTML page: the sheet in one monospace block, converted
// to UTF-8 and escaped; `title` is code page 437 like the lines.
std::string sheetHtml(const std::vector<std::string>& lines, const std::string& title);

// A printed page: US letter, six lines and ten characters to the inch as a
// line printer prints, 60 lines to a page; a form feed starts a new page.
constexpr int kPdfLinesPerPage = 60;

// The lines of each page: at most kPdfLinesPerPage, a new page after a form
// feed (the characters after it begin the new page). A block of lines
// (ascending, not overlapping) that would not end on the page it starts on
// begins the next one instead, unless it is longer than a page. Always one
// page.
std::vector<std::vector<std::string>> sheetPages(const std::vector<std::string>& lines,
                                                 const std::vector<Block>& blocks = {});

// The columns of a line of the sheets.
constexpr int kPdfColumns = 79;

// A drawing on a page: it takes `rows` lines from line `row` (0 the first)
// across the width of the page's kPdfColumns columns; `draw` paints from
// (0, 0) to (width, height) in points.
struct PageDrawing {
    int row = 0;
    int rows = 0;
    std::function<void(cairo_t* cr, double width, double height)> draw;
};

struct PdfPage {
    std::vector<std::string> lines;
    std::vector<PageDrawing> drawings;
};

// Writes the sheet as a PDF into `out`, in a monospace font, paged as
// sheetPages does; the caller commits it. Throws DosError when a write or
// the drawing fails.
void writeSheetPdf(const std::vector<std::string>& lines, const std::string& title, platform::OutputFile& out,
                   const std::vector<Block>& blocks = {});
// The same PDF as bytes in memory.
std::string sheetPdfBytes(const std::vector<std::string>& lines, const std::string& title,
                          const std::vector<Block>& blocks = {});
// The same for pages made up by the caller (lines past kPdfLinesPerPage
// fall off the page).
void writePagesPdf(const std::vector<PdfPage>& pages, const std::string& title, platform::OutputFile& out);

// The sheets of paper a PDF's pages may be: US letter, or A4 (the lines
// centred across its narrower width).
enum class Paper { Letter, A4 };
void writePagesPdf(const std::vector<PdfPage>& pages, const std::string& title, platform::OutputFile& out, Paper paper);

}  // namespace kegl::reports
