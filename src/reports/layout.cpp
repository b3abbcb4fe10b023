/*
 * Collects a sheet line by line: text grows in current_, endLine() moves it to lines_, and taking
 * the lines empties the writer of them and their blocks.
 */
#include "reports/layout.h"

#include <utility>

#include "text/numtext.h"

namespace kegl::reports {

LayoutWriter& LayoutWriter::tabTo(int n) {
    if (n < 1) n = 1;
    // From column 20, tabTo(18) ends the line and puts 17 blanks on the next.
    if (column() > n) endLine();
    if (column() < n) current_.append(static_cast<std::size_t>(n - column()), ' ');
    return *this;
}

LayoutWriter& LayoutWriter::text(const std::string& s) {
    current_ += s;
    return *this;
}

LayoutWriter& LayoutWriter::masked(const std::string& mask, double value) {
    return text(text::printMasked(mask, value));
}

LayoutWriter& LayoutWriter::endLine() {
    lines_.push_back(std::move(current_));
    // A moved-from string has no guaranteed content.
    current_.clear();
    return *this;
}

LayoutWriter& LayoutWriter::keepTogether(std::size_t first) {
    if (first < lines_.size()) blocks_.push_back({first, lines_.size() - first});
    return *this;
}

Lines LayoutWriter::take() { return takePaged().lines; }

PagedLines LayoutWriter::takePaged() {
    // A line not yet ended stays behind in current_.
    PagedLines out{std::move(lines_), std::move(blocks_)};
    lines_.clear();
    blocks_.clear();
    return out;
}

std::string repeated(char c, int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), c); }

}  // namespace kegl::reports
