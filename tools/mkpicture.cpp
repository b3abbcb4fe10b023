// Builds the picture file from a readable drawing: shapes painted one over
// the other on the 320 x 200 four-colour screen.
//   mkpicture <drawing.txt> <KEGL.PIC>
//
// Colours: background, green, red, brown (the screen's colours 0..3).
//   fill <colour>
//   rect <x0> <y0> <x1> <y1> <colour>           corners included
//   ellipse <cx> <cy> <rx> <ry> <colour>         filled
//   polygon <colour> <x> <y> <x> <y> ...         filled, at least 3 corners
//   bitmap <x> <y> <scale> <colour>              then rows of '#' (painted)
//                                                and '.' (left), up to "end"
// Lines starting with '#' are comments.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tui/picture.h"

using namespace kegl;

namespace {

constexpr int W = tui::kPictureWidth, H = tui::kPictureHeight;

// The canvas starts as all background (0). Pixels lie row after row, so at width 320 the pixel (5,
// 2) is entry 2 * 320 + 5 = 645.
struct Canvas {
    tui::PictureIndices px = tui::PictureIndices(static_cast<std::size_t>(W * H), 0);
    // Clips to the screen, so a shape may reach past an edge, or lie wholly outside, and its loops
    // need no bounds checks of their own.
    void put(int x, int y, int c) {
        if (x >= 0 && x < W && y >= 0 && y < H) px[static_cast<std::size_t>(y * W + x)] = static_cast<std::uint8_t>(c);
    }
};

// A name's place in the table is its colour number, so the order of the names must not change.
// Case counts.
int colourByName(const std::string& s) {
    static const char* const kNames[] = {"background", "green", "red", "brown"};
    for (int i = 0; i < 4; ++i)
        if (s == kNames[i]) return i;
    throw std::runtime_error("unknown colour \"" + s + "\"");
}

// Takes the next word of the line, so the order of the calls is the order of the fields. The
// exception ends up in main, which adds the file and line number.
int number(std::istringstream& in) {
    long v;
    if (!(in >> v)) throw std::runtime_error("a number is missing");
    return static_cast<int>(v);
}

int colour(std::istringstream& in) {
    std::string s;
    if (!(in >> s)) throw std::runtime_error("a colour is missing");
    return colourByName(s);
}

void ellipse(Canvas& cv, int cx, int cy, int rx, int ry, int c) {
    // The radii are divisors below, so zero must be refused first.
    if (rx <= 0 || ry <= 0) throw std::runtime_error("an ellipse needs radii above 0");
    for (int y = cy - ry; y <= cy + ry; ++y)
        for (int x = cx - rx; x <= cx + rx; ++x) {
            // Scales the offsets so that the outline becomes the unit circle. With radii 4 and 2,
            // offset (3, 1) gives 0.5625 + 0.25 and is painted; (4, 1) gives 1.25 and is not.
            const double dx = (x - cx) / static_cast<double>(rx), dy = (y - cy) / static_cast<double>(ry);
            if (dx * dx + dy * dy <= 1.0) cv.put(x, y, c);
        }
}

// Even-odd filling through the centre of each pixel row.
void polygon(Canvas& cv, const std::vector<std::pair<int, int>>& pts, int c) {
    for (int y = 0; y < H; ++y) {
        // Corners are whole numbers, so the half keeps the scan line from ever passing through
        // one.
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto [x0, y0] = pts[i];
            const auto [x1, y1] = pts[(i + 1) % pts.size()];
            // An edge counts only if its ends lie on different sides of the scan line. This also
            // skips level edges, which would divide by zero below.
            if ((y0 <= sy) == (y1 <= sy)) continue;
            xs.push_back(x0 + (sy - y0) * (x1 - x0) / static_cast<double>(y1 - y0));
        }
        // Crossings come in the order of the edges, but the filling pairs them from left to right.
        std::sort(xs.begin(), xs.end());
        // Paints pixels whose centre lies between two crossings. A square with corners at 10 and
        // 20 fills columns and rows 10 to 19, whereas a rect with those corners also paints 20.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) cv.put(x, y, c);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkpicture <drawing> <picture file>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    Canvas cv;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        try {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::istringstream words(line);
            std::string op;
            if (!(words >> op) || op[0] == '#') continue;
            if (op == "fill") {
                const int c = colour(words);
                for (auto& p : cv.px) p = static_cast<std::uint8_t>(c);
            } else if (op == "rect") {
                // Declarators in one statement are evaluated left to right. As arguments of a
                // single call, the reads could happen in any order.
                const int x0 = number(words), y0 = number(words), x1 = number(words), y1 = number(words);
                const int c = colour(words);
                // Corners given in reverse order paint nothing.
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) cv.put(x, y, c);
            } else if (op == "ellipse") {
                const int cx = number(words), cy = number(words), rx = number(words), ry = number(words);
                ellipse(cv, cx, cy, rx, ry, colour(words));
            } else if (op == "polygon") {
                const int c = colour(words);
                std::vector<std::pair<int, int>> pts;
                long x, y;
                while (words >> x) {
                    if (!(words >> y)) throw std::runtime_error("a corner lacks its y");
                    pts.emplace_back(static_cast<int>(x), static_cast<int>(y));
                }
                if (pts.size() < 3) throw std::runtime_error("a polygon needs 3 corners");
                polygon(cv, pts, c);
            } else if (op == "bitmap") {
                const int x0 = number(words), y0 = number(words), scale = number(words);
                const int c = colour(words);
                if (scale <= 0) throw std::runtime_error("a bitmap's scale must be above 0");
                int r = 0;
                std::string row;
                bool ended = false;
                // Rows are taken straight from the file, so a row starting with '#' is not
                // mistaken for a comment here.
                while (std::getline(in, row)) {
                    ++lineNo;
                    // With the carriage return left on, "end" would not match and other rows would
                    // be refused.
                    if (!row.empty() && row.back() == '\r') row.pop_back();
                    if (row == "end") {
                        ended = true;
                        break;
                    }
                    for (std::size_t i = 0; i < row.size(); ++i) {
                        if (row[i] != '#') {
                            if (row[i] != '.' && row[i] != ' ') throw std::runtime_error("a bitmap row holds only # and .");
                            continue;
                        }
                        // Each '#' becomes a square of scale by scale pixels: with x0 100 and
                        // scale 2, the fourth character covers columns 106 and 107.
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx)
                                cv.put(x0 + static_cast<int>(i) * scale + dx, y0 + r * scale + dy, c);
                    }
                    ++r;
                }
                if (!ended) throw std::runtime_error("a bitmap has no \"end\"");
            } else {
                throw std::runtime_error("unknown shape \"" + op + "\"");
            }
        } catch (const std::exception& e) {
            std::cerr << argv[1] << ":" << lineNo << ": " << e.what() << "\n";
            return 1;
        }
    }
    // The output is opened only after the whole drawing has been read, so an error in the drawing
    // leaves an existing picture file untouched.
    const std::vector<std::uint8_t> file = tui::encodePicture(cv.px);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Closing flushes the buffer, so the test below also catches a late write error, as well as a
    // failed open.
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
