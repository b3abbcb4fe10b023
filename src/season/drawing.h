// A chart as a list of shapes and texts, made once and put out two ways:
// as an SVG image of our own writing, whose texts are <text> elements (a
// screen reader reads them, a reader can select them, and the image stays
// small), and painted with cairo onto a page of the book.
#pragma once

#include <cairo.h>

#include <string>
#include <variant>
#include <vector>

namespace kegl::season {

// Red, green, blue from 0 to 1.
struct Colour {
    double r, g, b;
};

struct Point {
    double x, y;
};

// A line through the points; or, as segments, a line from each point of
// an even place to the one after it.
struct Stroke {
    std::vector<Point> points;
    Colour colour;
    double width = 1;
    bool segments = false;
};

// A dot at each point: filled, or a ring of line width 1.5.
struct Dots {
    std::vector<Point> points;
    Colour colour;
    double radius = 3;
    bool filled = true;
};

// A rectangle's outline.
struct Frame {
    double x, y, width, height;
    Colour colour;
};

// Where a text's (x, y) is on its box.
enum class Anchor { Start, Middle, End };
enum class Baseline { Top, Middle, Bottom };

struct Label {
    double x, y;
    std::string text;  // UTF-8
    Colour colour;
    Anchor anchor = Anchor::Start;
    Baseline baseline = Baseline::Middle;
    bool upright = false;  // turned a quarter left, read from the bottom up
};

using Shape = std::variant<Stroke, Dots, Frame, Label>;

struct Drawing {
    double width = 0, height = 0;
    double fontSize = 11;
    std::string title;  // UTF-8: the image's title, as a screen reader names it
    std::vector<Shape> shapes;  // painted in this order
};

// A text's width as the drawings reckon it where they lay out texts side
// by side: a little more than a sans-serif font's letters take.
double textWidth(const std::string& text, double fontSize);

// The drawing as an SVG image of width x height pixels, its places to half
// a pixel.
std::string drawingSvg(const Drawing& d);

// The drawing painted from (0, 0) to (d.width, d.height) of `cr`.
void paintDrawing(cairo_t* cr, const Drawing& d);

}  // namespace kegl::season
