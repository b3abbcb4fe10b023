// HTML pages as the command line writes them: self-contained (the style in
// the page, nothing fetched from elsewhere), UTF-8, every text escaped, and
// tables as real tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kegl::reports {

// & < > " ' as entities: safe in text and in a quoted attribute.
std::string escapedHtml(std::string_view utf8);
// A code page 437 text as its Unicode characters, escaped.
std::string htmlText(const std::string& cp437);

// The page up to and including <body>: the title (UTF-8, escaped here) and
// the style sheet, which the page holds itself (none when empty: `head`
// may then link one of the site's). `head` is added to the head as it
// stands.
std::string htmlPageStart(std::string_view title, std::string_view style, std::string_view head = {});
std::string htmlPageEnd();

// A table: a caption, a head row of column names and rows of cells. Cells
// are HTML already (htmlText, or a link round it). A text column's cells
// are of class "t": a page's style aligns them left and the numbers, the
// most cells of a table, right, so a number's cell carries no class. The
// end tags of cells and rows are left out, as HTML lets them be: a table
// of a season's weeks is mostly those tags otherwise.
class HtmlTable {
public:
    struct Column {
        std::string name;  // UTF-8, escaped by the table
        bool number = false;
        // Its cells head their rows (<th>), as a bowler's name does.
        bool rowHead = false;
    };
    HtmlTable(std::string_view caption, std::vector<Column> columns);

    // One cell a column; missing cells are left empty.
    void row(const std::vector<std::string>& cells, std::string_view rowClass = {});
    // A row of one cell across the table, a heading of the rows after it
    // (HTML already).
    void groupRow(const std::string& html);
    std::string html() const;

private:
    std::vector<Column> columns_;
    std::string body_;
    std::string caption_;
};

}  // namespace kegl::reports
