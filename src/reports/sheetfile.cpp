/*
 * Turns a sheet's code page 437 lines into preview text, an HTML page or a PDF. For a PDF,
 * sheetPages splits the lines into pages, sheetPdfPages wraps these without drawings, and
 * drawPagesPdf paints them and finishes the PdfOutput. Callers with pages of their own enter at
 * writePagesPdf, which does no paging.
 */
#include "reports/sheetfile.h"

#include <cairo.h>

#include <memory>

#include "platform/cp437.h"
#include "reports/htmlpage.h"
#include "reports/pdfoutput.h"

namespace kegl::reports {

namespace {

// Points: 72 to the inch.
constexpr double kPageWidth = 612, kPageHeight = 792;
// Sixty lines take 720 points; below the top margin of 36 they end at 756, which leaves 36 at the
// foot of a letter page.
constexpr double kLineHeight = 12;  // six lines to the inch
constexpr double kFontSize = 11;    // 79 columns fit with margins of over half an inch
constexpr double kTopMargin = 36;
constexpr double kLeftMargin = 45;

}  // namespace

// Lines and blocks are walked together, both in ascending order, so one iterator over the blocks
// is enough.
std::vector<std::vector<std::string>> sheetPages(const std::vector<std::string>& lines,
                                                 const std::vector<Block>& blocks) {
    constexpr auto kPage = static_cast<std::size_t>(kPdfLinesPerPage);
    std::vector<std::vector<std::string>> pages(1);
    bool broken = false;  // the last page was ended by a form feed
    auto block = blocks.begin();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        while (block != blocks.end() && block->first < i) ++block;
        // With 50 lines on the page, a block of 12 would reach 62 and starts a new page; one of 10
        // ends at 60 and stays. An empty page is not left behind for a block.
        if (block != blocks.end() && block->first == i) {
            const std::size_t onPage = pages.back().size();
            if (onPage > 0 && onPage + block->count > kPage && block->count <= kPage) pages.emplace_back();
        }
        std::size_t from = 0;
        // Each turn takes the piece up to the next form feed: "ab\fcd" puts ab on the current page
        // and cd on a new one. An empty line without a form feed is kept as a blank line.
        for (;;) {
            const std::size_t ff = l.find('\f', from);
            const std::string piece = l.substr(from, ff == std::string::npos ? std::string::npos : ff - from);
            // A form feed alone on its line (the separator after a copy)
            // only ends the page.
            if (!piece.empty() || (from == 0 && ff == std::string::npos)) {
                // A full page is turned only when another line comes, so exactly 60 lines give one
                // page.
                if (pages.back().size() == kPage) pages.emplace_back();
                pages.back().push_back(piece);
                broken = false;
            }
            if (ff == std::string::npos) break;
            pages.emplace_back();
            broken = true;
            from = ff + 1;
        }
    }
    // A form feed at the very end has opened a page that nothing was put on. Just that one is
    // dropped; empty pages between form feeds stay.
    if (broken && pages.size() > 1) pages.pop_back();
    return pages;
}

std::string sheetPreviewText(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

std::string sheetHtml(const std::vector<std::string>& lines, const std::string& title) {
    std::string out = htmlPageStart(
        platform::cp437ToUtf8(title),
        "body { margin: 2em; background: #fff; color: #000; }\n"
        "pre { font-family: \"DejaVu Sans Mono\", \"Courier New\", monospace; font-size: 11pt; line-height: 1.2; }\n"
        "@media print { body { margin: 0; } }\n");
    // A line end straight after <pre> would be dropped by the parser: the
    // first line follows at once.
    out += "<pre>";
    for (const std::string& l : lines) out += htmlText(l) + "\n";
    out += "</pre>\n" + htmlPageEnd();
    return out;
}

namespace {

std::vector<PdfPage> sheetPdfPages(const std::vector<std::string>& lines, const std::vector<Block>& blocks) {
    std::vector<PdfPage> pages;
    for (std::vector<std::string>& page : sheetPages(lines, blocks)) pages.push_back({std::move(page), {}});
    return pages;
}

// The pages drawn on the PDF's pages, in a page of the paper's width: on
// A4 the text is centred, on letter paper it keeps its left margin.
void drawPagesPdf(const std::vector<PdfPage>& pages, PdfOutput& pdf, double width, Paper paper) {
    // Releases the context on every way out, also when finish() throws.
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owned(cairo_create(pdf.surface()), cairo_destroy);
    cairo_t* cr = owned.get();
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Measured from the font found for "monospace", as its advance may differ between systems. At
    // 6.6 points the 79 columns take 521.4, which leaves about 37 on either side of an A4 page.
    const double textWidth = kPdfColumns * font.max_x_advance;
    const double left = paper == Paper::A4 ? (width - textWidth) / 2 : kLeftMargin;

    for (const PdfPage& page : pages) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (std::size_t row = 0; row < page.lines.size() && row < static_cast<std::size_t>(kPdfLinesPerPage); ++row) {
            // cairo places text by its baseline; adding the ascent brings the top of row 0 to the
            // top margin.
            cairo_move_to(cr, left, kTopMargin + static_cast<double>(row) * kLineHeight + font.ascent);
            cairo_show_text(cr, platform::cp437ToUtf8(page.lines[row]).c_str());
        }
        for (const PageDrawing& d : page.drawings) {
            // Each drawing gets its own origin and clip: row 10 with 5 rows starts at 36 + 120 =
            // 156 points and is 60 high. Without the restore, its clip would also cut what is
            // drawn next.
            cairo_save(cr);
            cairo_translate(cr, left, kTopMargin + d.row * kLineHeight);
            cairo_rectangle(cr, 0, 0, textWidth, d.rows * kLineHeight);
            cairo_clip(cr);
            d.draw(cr, textWidth, d.rows * kLineHeight);
            cairo_restore(cr);
        }
        cairo_show_page(cr);
    }
    pdf.finish(cr);
}

}  // namespace

void writeSheetPdf(const std::vector<std::string>& lines, const std::string& title, platform::OutputFile& out,
                   const std::vector<Block>& blocks) {
    writePagesPdf(sheetPdfPages(lines, blocks), title, out);
}

std::string sheetPdfBytes(const std::vector<std::string>& lines, const std::string& title,
                          const std::vector<Block>& blocks) {
    std::string bytes;
    // bytes is declared before pdf and so outlives it: if the drawing throws, destroying the
    // surface may still write.
    PdfOutput pdf([&bytes](std::string_view b) { bytes += b; }, kPageWidth, kPageHeight, platform::cp437ToUtf8(title));
    drawPagesPdf(sheetPdfPages(lines, blocks), pdf, kPageWidth, Paper::Letter);
    return bytes;
}

void writePagesPdf(const std::vector<PdfPage>& pages, const std::string& title, platform::OutputFile& out) {
    writePagesPdf(pages, title, out, Paper::Letter);
}

void writePagesPdf(const std::vector<PdfPage>& pages, const std::string& title, platform::OutputFile& out, Paper paper) {
    // A4: 210 x 297 mm.
    const double width = paper == Paper::A4 ? 595.28 : kPageWidth, height = paper == Paper::A4 ? 841.89 : kPageHeight;
    PdfOutput pdf(out, width, height, platform::cp437ToUtf8(title));
    drawPagesPdf(pages, pdf, width, paper);
}

}  // namespace kegl::reports
