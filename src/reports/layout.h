// The layout writer every sheet is written through: texts placed at column
// tabs, numbers through print masks, lines collected as code page 437 texts
// without their line ends (the report channel adds CR LF).
#pragma once

#include <string>
#include <vector>

namespace kegl::reports {

using Lines = std::vector<std::string>;

// Lines first .. first + count - 1 of a sheet, which a page break should not
// split.
struct Block {
    std::size_t first = 0;
    std::size_t count = 0;
    bool operator==(const Block&) const = default;
};

// A sheet's lines with the blocks it keeps together on a printed page. The
// lines alone are the sheet; only paged output looks at the blocks.
struct PagedLines {
    Lines lines;
    std::vector<Block> blocks;
};

class LayoutWriter {
public:
    // Blanks up to column n (1-based); at column n nothing; past it the line
    // is ended and the new line gets blanks up to column n. n below 1 is 1.
    LayoutWriter& tabTo(int n);
    // A text as it stands, no blanks added.
    LayoutWriter& text(const std::string& s);
    // A number through a mask of "#" with at most one ".".
    LayoutWriter& masked(const std::string& mask, double value);
    // Ends the current line (it may be empty).
    LayoutWriter& endLine();
    // A whole line: text and line end.
    LayoutWriter& line(const std::string& s) { return text(s).endLine(); }

    // The lines from `first` (an index into lines()) to the last line ended
    // so far are to stay on one page.
    LayoutWriter& keepTogether(std::size_t first);

    // The column the next character goes to.
    int column() const { return static_cast<int>(current_.size()) + 1; }
    // The lines ended so far; a line not yet ended is not among them.
    const Lines& lines() const { return lines_; }
    Lines take();
    PagedLines takePaged();

private:
    Lines lines_;
    std::vector<Block> blocks_;
    std::string current_;
};

// A text of n copies of one character: the rules and "=" lines.
std::string repeated(char c, int n);

}  // namespace kegl::reports
