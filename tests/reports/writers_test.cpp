// The writers of what the command line writes besides the sheets: CSV
// lines, HTML tables and pages, SVG images of a drawing.
#include <gtest/gtest.h>

#include <cairo.h>

#include "reports/csvfile.h"
#include "reports/htmlpage.h"
#include "reports/svgoutput.h"

using namespace kegl;

// Each case is one line: a comma, a double quote or a line break inside a field puts the field in
// quotes, with inner quotes doubled. Empty fields and UTF-8 letters stay bare, and a line without
// fields is still ended by CR LF.
TEST(Writers, CsvFieldsAsRfc4180QuotesThem) {
    const struct Case {
        std::vector<std::string> fields;
        std::string line;
    } cases[] = {
        {{"1", "Ann Smith", ""}, "1,Ann Smith,\r\n"},
        {{"a,b"}, "\"a,b\"\r\n"},
        {{"Ray \"Ace\" Duval", "x"}, "\"Ray \"\"Ace\"\" Duval\",x\r\n"},
        {{"two\r\nlines", "lf\n"}, "\"two\r\nlines\",\"lf\n\"\r\n"},
        {{"Zo\xC3\xAB"}, "Zo\xC3\xAB\r\n"},
        {{}, "\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(reports::csvLine(c.fields), c.line);
    // Whole numbers carry no decimal point, negative zero loses its sign, and nine digits are
    // written out in full, without an exponent.
    const struct Number {
        double value;
        const char* text;
    } numbers[] = {{0, "0"}, {-0.0, "0"}, {12, "12"}, {-150, "-150"}, {10.5, "10.5"}, {0.5, "0.5"}, {123456789, "123456789"}};
    for (const Number& n : numbers) EXPECT_EQ(reports::csvNumber(n.value), n.text) << n.value;
}

// A text cell a spreadsheet would run as a formula gets a leading quote,
// which reading it takes off again: every text comes back as it was.
TEST(Writers, ATextCellIsNoFormulaAndReadsBackAsItWas) {
    // An apostrophe is also added where the text already has apostrophes before a formula
    // character. Without that, "'=A1" would be written unchanged and read back as "=A1". "'Tis Me"
    // needs none, since no formula character follows its apostrophe, and reading leaves it whole.
    const struct Case {
        std::string text, cell;
    } cases[] = {
        {"Ann Smith", "Ann Smith"}, {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"}, {"+1", "'+1"},
        {"-Dash", "'-Dash"},       {"@SUM(A1)", "'@SUM(A1)"},                 {"\tTab", "'\tTab"},
        {"\rCR", "'\rCR"},          {"'=A1", "''=A1"},                          {"''-x", "'''-x"},
        {"'Tis Me", "'Tis Me"},    {"'", "'"},                                 {"", ""},
        {"A=B", "A=B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reports::csvText(c.text), c.cell) << c.text;
        EXPECT_EQ(league::textOfCell(c.cell), c.text) << c.cell;
    }
}

TEST(Writers, AnHtmlTableEscapesItsTextsAndAlignsItsNumbers) {
    // The caption and headings are passed raw and escaped by the table. The flag marks a column of
    // numbers; the other columns get the class "t".
    reports::HtmlTable t("Spare Me <3", {{"Bowler", false}, {"Pins & games", true}});
    // Cells go into the table as finished HTML, so the caller has to put text through htmlText
    // first, or its markup would reach the page.
    t.row({reports::htmlText("Ray \"Ace\" <Duval>"), "150"});
    // A row with too few cells is filled up with empty ones, and the second argument becomes the
    // class of the row.
    t.row({"only one"}, "absent");
    EXPECT_EQ(t.html(),
              "<table>\n<caption>Spare Me &lt;3</caption>\n"
              "<thead><tr><th class=\"t\">Bowler<th>Pins &amp; games</thead>\n<tbody>\n"
              "<tr><td class=\"t\">Ray &quot;Ace&quot; &lt;Duval&gt;<td>150\n"
              "<tr class=\"absent\"><td class=\"t\">only one<td>\n"
              "</tbody>\n</table>\n");
    // Code page 437 comes out as its Unicode characters.
    EXPECT_EQ(reports::htmlText("Zo\x89 & \x9A"), "Zo\xC3\xAB &amp; \xC3\x9C");
    // Only the title is escaped; the style and the extra head lines go in as given. The page start
    // leaves the body open for the caller's content.
    const std::string page = reports::htmlPageStart("A & B", "td { color: red; }\n", "<meta name=\"x\" content=\"y\">\n");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(page.find("<title>A &amp; B</title>"), std::string::npos);
    EXPECT_NE(page.find("<style>\ntd { color: red; }\n</style>"), std::string::npos);
    EXPECT_NE(page.find("<meta name=\"x\" content=\"y\">"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 7), "<body>\n");
}

// The drawing is an ordinary cairo callback, and the test searches the SVG text it produces for
// the size, the colour and the letters.
TEST(Writers, AnSvgImageOfADrawingHoldsItsShapesAndItsTextAsOutlines) {
    const std::string svg = reports::svgImage(64, 32, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 4, 4, 20, 10);
        // Filling uses up the rectangle's path but keeps the red source, so the text is drawn in
        // red too.
        cairo_fill(cr);
        cairo_move_to(cr, 30, 20);
        cairo_show_text(cr, "Hi");
    });
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"64px\" height=\"32px\""), std::string::npos) << svg.substr(0, 300);
    EXPECT_NE(svg.find("rgb(100%,0%,0%)"), std::string::npos);
    // The letters are paths of their own, no font named.
    EXPECT_NE(svg.find("<symbol"), std::string::npos);
    EXPECT_EQ(svg.find("font-family"), std::string::npos);
    // cairo completes an SVG document when its surface is finished, so the closing tag shows that
    // the string was taken after that and not cut short.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}
