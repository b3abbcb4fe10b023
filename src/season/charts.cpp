#include "season/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kegl::season {

namespace {

constexpr double kFontSize = 11;
constexpr double kLeft = 46, kRight = 14, kTop = 26, kBottom = 30;

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// `text` placed by its box: (ax, ay) = (0, 0) puts the top left corner at
// (x, y), (1, 1) the bottom right one.
void label(cairo_t* cr, double x, double y, const std::string& text, double ax, double ay) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.x_bearing - ax * e.width, y - e.y_bearing - ay * e.height);
    cairo_show_text(cr, text.c_str());
}

struct Scale {
    double lo = 0, hi = 1, step = 1;
};

// Round ticks about `ticks` apart over at least [lo, hi].
Scale niceScale(double lo, double hi, int ticks) {
    if (hi - lo < 1) {
        lo -= 1;
        hi += 1;
    }
    const double raw = (hi - lo) / ticks;
    const double magnitude = std::pow(10, std::floor(std::log10(raw)));
    const double n = raw / magnitude;
    const double step = (n <= 1 ? 1 : n <= 2 ? 2 : n <= 2.5 ? 2.5 : n <= 5 ? 5 : 10) * magnitude;
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

// A panel of the chart: the weeks of the season across, a value up.
class Panel {
public:
    Panel(cairo_t* cr, double x, double y, double w, double h, int weeks)
        : cr_(cr), x_(x), y_(y), w_(w), h_(h), weeks_(std::max(1, weeks)) {}

    double xOf(int week) const { return x_ + (week + 0.5) * w_ / weeks_; }
    double yOf(double v) const {
        const double f = (v - scale_.lo) / (scale_.hi - scale_.lo);
        return inverted_ ? y_ + f * h_ : y_ + h_ - f * h_;
    }

    // The grid lines and their values; `ticks` the values to mark.
    void axes(const Scale& scale, bool inverted, const std::vector<double>& ticks) {
        scale_ = scale;
        inverted_ = inverted;
        cairo_set_line_width(cr_, 1);
        for (double v : ticks) {
            const double y = std::round(yOf(v)) + 0.5;
            cairo_set_source_rgb(cr_, 0.86, 0.86, 0.86);
            cairo_move_to(cr_, x_, y);
            cairo_line_to(cr_, x_ + w_, y);
            cairo_stroke(cr_);
            cairo_set_source_rgb(cr_, 0.25, 0.25, 0.25);
            label(cr_, x_ - 6, y, numberText(v), 1, 0.5);
        }
        cairo_set_source_rgb(cr_, 0.6, 0.6, 0.6);
        cairo_rectangle(cr_, std::round(x_) + 0.5, std::round(y_) + 0.5, std::round(w_), std::round(h_));
        cairo_stroke(cr_);
    }

    // The week numbers under the panel, as many as there is room for.
    void weekLabels(const Season& s) {
        cairo_set_source_rgb(cr_, 0.25, 0.25, 0.25);
        const int every = std::max(1, static_cast<int>(std::ceil(weeks_ * 26.0 / w_)));
        for (int w = 0; w < static_cast<int>(s.weeks.size()); w += every)
            label(cr_, xOf(w), y_ + h_ + 5, std::to_string(s.weeks[static_cast<std::size_t>(w)].number), 0.5, 0);
    }

    // Dots at the points: a filled dot is a stroke of no length with round
    // ends, far fewer numbers in an image than a circle; a ring is a circle.
    // One path for all of them, which an SVG image holds as one element.
    void dots(const std::vector<std::pair<int, double>>& points, double radius, bool filled) {
        if (points.empty()) return;
        for (const auto& [w, v] : points) {
            if (filled) {
                cairo_move_to(cr_, xOf(w), yOf(v));
                cairo_close_path(cr_);
            } else {
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, xOf(w), yOf(v), radius, 0, 2 * M_PI);
            }
        }
        cairo_save(cr_);
        cairo_set_line_width(cr_, filled ? 2 * radius : 1.5);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    // A line through the points, with a dot on each.
    void line(const std::vector<std::pair<int, double>>& points, double width) {
        if (points.empty()) return;
        cairo_set_line_width(cr_, width);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == 0) cairo_move_to(cr_, xOf(points[i].first), yOf(points[i].second));
            else cairo_line_to(cr_, xOf(points[i].first), yOf(points[i].second));
        }
        cairo_stroke(cr_);
        dots(points, width + 1, true);
    }

    void title(const std::string& text) {
        cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
        label(cr_, x_, y_ - 5, text, 0, 1);
    }

private:
    cairo_t* cr_;
    double x_, y_, w_, h_;
    int weeks_;
    Scale scale_;
    bool inverted_ = false;
};

void start(cairo_t* cr, double width, double height) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
}

// A key entry at x on the top line: a mark drawn by `mark` at its left,
// then the text; gives where the next one goes.
template <class Mark>
double keyEntry(cairo_t* cr, double x, const std::string& text, const Colour& c, Mark mark) {
    const double y = kTop / 2;
    setColour(cr, c);
    mark(x + 6, y);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    label(cr, x + 16, y, text, 0, 0.5);
    return x + 16 + e.x_advance + 18;
}

std::vector<double> ticksOf(const Scale& s) {
    std::vector<double> ticks;
    for (double v = s.lo; v <= s.hi + s.step / 2; v += s.step) ticks.push_back(v);
    return ticks;
}

}  // namespace

void drawBowlerChart(cairo_t* cr, double width, double height, const Season& s, const SeasonBowler& b) {
    start(cr, width, height);
    std::vector<std::pair<int, double>> games, absent, averages;
    for (const BowlerWeek& w : b.weeks) {
        for (int g = 0; g < kGameSlots; ++g) {
            const double v = w.games[static_cast<std::size_t>(g)];
            if (w.absent[static_cast<std::size_t>(g)]) absent.emplace_back(w.week, v);
            else if (v > 0) games.emplace_back(w.week, v);
        }
        if (w.average > 0) averages.emplace_back(w.week, w.average);
    }
    double lo = 1e9, hi = -1e9;
    for (const auto* list : {&games, &absent, &averages})
        for (const auto& [w, v] : *list) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (lo > hi) lo = 0, hi = 300;
    const Scale scale = niceScale(lo, hi, 5);
    Panel p(cr, kLeft, kTop, width - kLeft - kRight, height - kTop - kBottom, static_cast<int>(s.weeks.size()));
    p.axes(scale, false, ticksOf(scale));
    p.weekLabels(s);
    setColour(cr, kAbsentColour);
    p.dots(absent, 3, false);
    setColour(cr, kGameColour);
    p.dots(games, 3, true);
    setColour(cr, kAverageColour);
    p.line(averages, 2);

    double x = kLeft;
    x = keyEntry(cr, x, "game", kGameColour, [&](double cx, double cy) {
        cairo_arc(cr, cx, cy, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    });
    x = keyEntry(cr, x, "absent", kAbsentColour, [&](double cx, double cy) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 3, 0, 2 * M_PI);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    keyEntry(cr, x, "average", kAverageColour, [&](double cx, double cy) {
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, cx - 6, cy);
        cairo_line_to(cr, cx + 6, cy);
        cairo_stroke(cr);
    });
}

std::vector<int> placeTicks(int teams) {
    std::vector<int> ticks{1};
    if (teams <= kEveryPlace) {
        for (int p = 2; p <= teams; ++p) ticks.push_back(p);
        return ticks;
    }
    const int step = 2 * ((teams + 2 * kEveryPlace - 1) / (2 * kEveryPlace));
    for (int p = step; p <= teams; p += step)
        if (4 * (p - 1) >= 3 * step) ticks.push_back(p);  // not crowding the first
    return ticks;
}

void drawTeamChart(cairo_t* cr, double width, double height, const Season& s, const SeasonTeam& t) {
    start(cr, width, height);
    const int weeks = static_cast<int>(s.weeks.size());
    const double plotW = width - kLeft - kRight;
    // No key on top, no week numbers under the place: the panels take that
    // room, the place the larger share, so that a line of text fits
    // between any two of its marks.
    constexpr double top = 16, gap = 18, bottom = 18;
    const double room = height - top - gap - bottom;
    const double placeH = room * 0.65, pointsH = room - placeH;
    std::vector<std::pair<int, double>> places, points;
    double most = 0;
    for (int w = 0; w < weeks && w < static_cast<int>(t.weeks.size()); ++w) {
        const TeamWeek& tw = t.weeks[static_cast<std::size_t>(w)];
        places.emplace_back(w, tw.place);
        points.emplace_back(w, tw.totals[reports::total::won]);
        most = std::max<double>(most, tw.totals[reports::total::won]);
    }

    const int teams = std::max<int>(2, static_cast<int>(s.teams.size()));
    Panel place(cr, kLeft, top, plotW, placeH, weeks);
    const std::vector<int> marks = placeTicks(teams);
    place.axes({1, static_cast<double>(teams), 1}, true, std::vector<double>(marks.begin(), marks.end()));
    place.title("Place");
    setColour(cr, kPlaceColour);
    place.line(places, 2);

    const Scale scale = niceScale(0, std::max(most, 1.0), 4);
    Panel pts(cr, kLeft, top + placeH + gap, plotW, pointsH, weeks);
    pts.axes({0, scale.hi, scale.step}, false, ticksOf({0, scale.hi, scale.step}));
    pts.weekLabels(s);
    pts.title("Points to date");
    setColour(cr, kPointsColour);
    pts.line(points, 2);
}

}  // namespace kegl::season
