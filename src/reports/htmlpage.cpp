/*
 * Builds HTML as strings: a page start and end to put round the content, and a table that gathers
 * its rows in body_ until html() wraps them in caption and column heads. Titles, captions, column
 * names and row classes are escaped here; cells, group headings, style and extra head content go
 * in as given, so callers must prepare them.
 */
#include "reports/htmlpage.h"

#include "platform/cp437.h"

namespace kegl::reports {

std::string escapedHtml(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        // Working byte by byte is sound in UTF-8, as the bytes of a multi-byte character are all
        // 128 or above and match no case.
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string htmlText(const std::string& cp437) { return escapedHtml(platform::cp437ToUtf8(cp437)); }

std::string htmlPageStart(std::string_view title, std::string_view style, std::string_view head) {
    std::string out =
        "<!DOCTYPE html>\n"
        "<html lang=\"en\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n";
    out += head;
    out += "<title>" + escapedHtml(title) + "</title>\n";
    // Left unescaped because HTML does not read entities inside a style element.
    if (!style.empty()) out += "<style>\n" + std::string(style) + "</style>\n";
    out += "</head>\n<body>\n";
    return out;
}

std::string htmlPageEnd() { return "</body>\n</html>\n"; }

HtmlTable::HtmlTable(std::string_view caption, std::vector<Column> columns)
    : columns_(std::move(columns)), caption_(escapedHtml(caption)) {}

void HtmlTable::row(const std::vector<std::string>& cells, std::string_view rowClass) {
    body_ += rowClass.empty() ? "<tr>" : "<tr class=\"" + escapedHtml(rowClass) + "\">";
    // The columns set the count, so cells beyond the last column are dropped.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        body_ += columns_[i].rowHead ? "<th>" : columns_[i].number ? "<td>" : "<td class=\"t\">";
        if (i < cells.size()) body_ += cells[i];
    }
    body_ += "\n";
}

void HtmlTable::groupRow(const std::string& html) {
    body_ += "<tr class=\"group\"><th class=\"t\" colspan=\"" + std::to_string(columns_.size()) + "\">" + html + "\n";
}

std::string HtmlTable::html() const {
    std::string out = "<table>\n";
    if (!caption_.empty()) out += "<caption>" + caption_ + "</caption>\n";
    out += "<thead><tr>";
    for (const Column& c : columns_) out += (c.number ? "<th>" : "<th class=\"t\">") + escapedHtml(c.name);
    out += "</thead>\n<tbody>\n" + body_ + "</tbody>\n</table>\n";
    return out;
}

}  // namespace kegl::reports
