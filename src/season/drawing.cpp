#include "season/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "reports/htmlpage.h"

namespace kegl::season {

namespace {

constexpr const char* kFontFamily = "DejaVu Sans, Verdana, sans-serif";

// A coordinate to half a pixel, which an eye does not tell from a tenth,
// without a trailing ".0"; a dot's or a text's to a whole pixel.
void appendWhole(std::string& out, double v) { out += std::to_string(std::lround(v)); }

void appendNumber(std::string& out, double v) {
    const long halves = std::lround(v * 2);
    if (halves < 0) out += '-';
    const long a = std::labs(halves);
    out += std::to_string(a / 2);
    if (a % 2 != 0) out += ".5";
}

std::string hex(const Colour& c) {
    auto byte = [](double v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

void svgShape(std::string& out, const Stroke& s) {
    if (s.points.empty()) return;
    out += "<path fill=\"none\" stroke-linejoin=\"round\" stroke=\"" + hex(s.colour) + "\" stroke-width=\"";
    appendNumber(out, s.width);
    out += "\" d=\"";
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        out += i == 0 || (s.segments && i % 2 == 0) ? 'M' : 'L';
        appendNumber(out, s.points[i].x);
        out += ' ';
        appendNumber(out, s.points[i].y);
    }
    out += "\"/>\n";
}

// All dots one path: a filled dot a line of no length with round ends, a
// ring two half circles.
void svgShape(std::string& out, const Dots& s) {
    if (s.points.empty()) return;
    out += "<path fill=\"none\" stroke-linecap=\"round\" stroke=\"" + hex(s.colour) + "\" stroke-width=\"";
    appendNumber(out, s.filled ? 2 * s.radius : 1.5);
    out += "\" d=\"";
    // A dot straight below or above the one before (the games of a week)
    // is a move by its height alone.
    const Point* last = nullptr;
    for (const Point& p : s.points) {
        const double x = s.filled ? p.x : p.x - s.radius;
        if (s.filled && last && std::lround(last->x) == std::lround(p.x)) {
            out += "m0 ";
            appendWhole(out, static_cast<double>(std::lround(p.y) - std::lround(last->y)));
        } else {
            out += 'M';
            appendWhole(out, x);
            out += ' ';
            appendWhole(out, p.y);
        }
        last = &p;
        // A closed path of no length: its round ends draw the dot.
        if (s.filled) {
            out += 'z';
        } else {
            std::string r;
            appendNumber(r, s.radius);
            std::string d;
            appendNumber(d, 2 * s.radius);
            out += "a" + r + " " + r + " 0 1 0 " + d + " 0a" + r + " " + r + " 0 1 0 -" + d + " 0";
        }
    }
    out += "\"/>\n";
}

void svgShape(std::string& out, const Frame& f) {
    out += "<rect fill=\"none\" stroke=\"" + hex(f.colour) + "\" x=\"";
    appendNumber(out, f.x);
    out += "\" y=\"";
    appendNumber(out, f.y);
    out += "\" width=\"";
    appendNumber(out, f.width);
    out += "\" height=\"";
    appendNumber(out, f.height);
    out += "\"/>\n";
}

// What a text's placing and colour add to its element, or to the group of
// texts that share them.
std::string labelStyle(const Label& l) {
    std::string out;
    if (l.anchor != Anchor::Start) out += l.anchor == Anchor::Middle ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
    if (l.baseline != Baseline::Bottom)
        out += l.baseline == Baseline::Middle ? " dominant-baseline=\"central\"" : " dominant-baseline=\"hanging\"";
    const std::string fill = hex(l.colour);
    if (fill != "#404040") out += " fill=\"" + fill + "\"";
    return out;
}

void svgShape(std::string& out, const Label& l) {
    out += "<text x=\"";
    appendWhole(out, l.x);
    out += "\" y=\"";
    appendWhole(out, l.y);
    out += '"';
    if (l.upright) {
        out += " transform=\"rotate(-90 ";
        appendWhole(out, l.x);
        out += ' ';
        appendWhole(out, l.y);
        out += ")\"";
    }
    out += '>' + reports::escapedHtml(l.text) + "</text>\n";
}

void paintShape(cairo_t* cr, const Stroke& s) {
    if (s.points.empty()) return;
    cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
    cairo_set_line_width(cr, s.width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        if (i == 0 || (s.segments && i % 2 == 0)) cairo_move_to(cr, s.points[i].x, s.points[i].y);
        else cairo_line_to(cr, s.points[i].x, s.points[i].y);
    }
    cairo_stroke(cr);
}

// As in the SVG: a filled dot a stroke of no length with round ends, far
// fewer numbers on a page than a circle.
void paintShape(cairo_t* cr, const Dots& s) {
    if (s.points.empty()) return;
    cairo_save(cr);
    cairo_set_source_rgb(cr, s.colour.r, s.colour.g, s.colour.b);
    for (const Point& p : s.points) {
        if (s.filled) {
            cairo_move_to(cr, p.x, p.y);
            cairo_close_path(cr);
        } else {
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x, p.y, s.radius, 0, 2 * M_PI);
        }
    }
    cairo_set_line_width(cr, s.filled ? 2 * s.radius : 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paintShape(cairo_t* cr, const Frame& f) {
    cairo_set_source_rgb(cr, f.colour.r, f.colour.g, f.colour.b);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, f.x, f.y, f.width, f.height);
    cairo_stroke(cr);
}

// Placed by the font's own ascent and descent, as a browser places an SVG
// text: the same line whatever its letters.
void paintShape(cairo_t* cr, const Label& l) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t e;
    cairo_text_extents(cr, l.text.c_str(), &e);
    const double dx = l.anchor == Anchor::Start ? 0 : l.anchor == Anchor::Middle ? -e.x_advance / 2 : -e.x_advance;
    const double dy = l.baseline == Baseline::Bottom ? 0
                      : l.baseline == Baseline::Top  ? font.ascent
                                                     : (font.ascent - font.descent) / 2;
    cairo_save(cr);
    cairo_set_source_rgb(cr, l.colour.r, l.colour.g, l.colour.b);
    cairo_translate(cr, l.x, l.y);
    if (l.upright) cairo_rotate(cr, -M_PI / 2);
    cairo_move_to(cr, dx, dy);
    cairo_show_text(cr, l.text.c_str());
    cairo_restore(cr);
}

}  // namespace

double textWidth(const std::string& text, double fontSize) {
    return 0.62 * fontSize * static_cast<double>(text.size());
}

std::string drawingSvg(const Drawing& d) {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    appendNumber(out, d.width);
    out += "\" height=\"";
    appendNumber(out, d.height);
    out += "\" viewBox=\"0 0 ";
    appendNumber(out, d.width);
    out += ' ';
    appendNumber(out, d.height);
    out += "\" font-family=\"" + std::string(kFontFamily) + "\" font-size=\"";
    appendNumber(out, d.fontSize);
    out += "\" fill=\"#404040\">\n";
    if (!d.title.empty()) out += "<title>" + reports::escapedHtml(d.title) + "</title>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    // Texts in a row that are placed alike go in a group that says so once.
    std::string group;
    bool open = false;
    for (const Shape& s : d.shapes) {
        const Label* l = std::get_if<Label>(&s);
        const std::string style = l ? labelStyle(*l) : std::string();
        if (open && (!l || style != group)) {
            out += "</g>\n";
            open = false;
        }
        if (l && !open && !style.empty()) {
            out += "<g" + style + ">\n";
            group = style;
            open = true;
        }
        std::visit([&](const auto& shape) { svgShape(out, shape); }, s);
    }
    if (open) out += "</g>\n";
    out += "</svg>\n";
    return out;
}

void paintDrawing(cairo_t* cr, const Drawing& d) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, d.width, d.height);
    cairo_fill(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, d.fontSize);
    for (const Shape& s : d.shapes) std::visit([&](const auto& shape) { paintShape(cr, shape); }, s);
    cairo_restore(cr);
}

}  // namespace kegl::season
