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
// the style sheet, which the page holds itself. `head` is added to the head
// as it stands.
std::string htmlPageStart(std::string_view title, std::string_view style, std::string_view head = {});
std::string htmlPageEnd();

// A table: a caption, a head row of column names and rows of cells. Cells
// are HTML already (htmlText, or a link round it); a number column is
// aligned right.
class HtmlTable {
public:
    struct Column {
        std::string name;  // UTF-8, escaped by the table
        bool number = false;
    };
    HtmlTable(std::string_view caption, std::vector<Column> columns);

    // One cell a column; missing cells are left empty.
    void row(const std::vector<std::string>& cells, std::string_view rowClass = {});
    std::string html() const;

private:
    std::vector<Column> columns_;
    std::string body_;
    std::string caption_;
};

}  // namespace kegl::reports
