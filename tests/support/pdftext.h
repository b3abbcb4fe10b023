// The text of a PDF's pages as pdftotext reads it at the sheets' fixed
// pitch: one list of lines a page, the left margin and trailing blanks
// removed, so a page can be compared line for line with the sheet.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/command.h"

namespace kegl::testing {

inline std::vector<std::vector<std::string>> pdfPages(const std::string& path) {
    // 11-point characters of a monospace font are 6.6 points wide.
    const std::string out = commandOutput("pdftotext -fixed 6.6 '" + path + "' - 2>&1");
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    auto endLine = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        pages.back().push_back(line);
        line.clear();
    };
    for (char c : out) {
        if (c == '\f') {
            if (!line.empty()) endLine();
            pages.emplace_back();
        } else if (c == '\n') {
            endLine();
        } else {
            line += c;
        }
    }
    if (!line.empty()) endLine();
    // pdftotext ends the last page with a form feed too.
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    std::size_t margin = std::string::npos;
    for (auto& page : pages) {
        while (!page.empty() && page.back().empty()) page.pop_back();
        for (const std::string& l : page)
            if (!l.empty()) margin = std::min(margin, l.find_first_not_of(' '));
    }
    for (auto& page : pages)
        for (std::string& l : page) l = l.size() > margin ? l.substr(margin) : std::string();
    return pages;
}

// A sheet's lines as they should come back: trailing blanks removed,
// trailing empty lines dropped.
inline std::vector<std::string> withoutTrailingBlanks(std::vector<std::string> lines) {
    for (std::string& l : lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace kegl::testing
