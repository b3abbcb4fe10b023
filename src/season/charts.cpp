/*
 * Turns a built season into two drawings, one for a bowler and one for a team. Each function
 * gathers pairs of a week index and a value, picks a scale that covers them, and has a Panel add
 * shapes to the Drawing it refers to. A panel must get its axes first, since they set the scale by
 * which later points are placed. Shapes are painted in the order they are added, so the grid goes
 * in before the data.
 */
#include "season/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace kegl::season {

namespace {

// The left margin holds the values and the upright title, the top one the key at half its height,
// the bottom one the week numbers and their title. teamChart takes only the side margins from
// here.
constexpr double kLeft = 58, kRight = 14, kTop = 26, kBottom = 40;
constexpr Colour kText{0.25, 0.25, 0.25};
constexpr Colour kDark{0.1, 0.1, 0.1};
constexpr Colour kGrid{0.86, 0.86, 0.86};
constexpr Colour kEdge{0.6, 0.6, 0.6};

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

struct Scale {
    double lo = 0, hi = 1, step = 1;
};

// Round ticks about `ticks` apart over at least [lo, hi].
Scale niceScale(double lo, double hi, int ticks) {
    // A range under 1 is widened: a lone value of 150 gives 149 to 151. Equal ends would make raw
    // 0, which has no finite logarithm.
    if (hi - lo < 1) {
        lo -= 1;
        hi += 1;
    }
    const double raw = (hi - lo) / ticks;
    const double magnitude = std::pow(10, std::floor(std::log10(raw)));
    const double n = raw / magnitude;
    // For 97 to 243 and 5 ticks, raw is 29.2, magnitude 10 and n 2.92, so the step is 50 and the
    // scale runs from 50 to 250: both ends move outward to multiples of the step.
    const double step = (n <= 1 ? 1 : n <= 2 ? 2 : n <= 2.5 ? 2.5 : n <= 5 ? 5 : 10) * magnitude;
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

std::vector<double> ticksOf(const Scale& s) {
    std::vector<double> ticks;
    // The half step past the end keeps the last tick when repeated adding leaves v a hair above
    // hi.
    for (double v = s.lo; v <= s.hi + s.step / 2; v += s.step) ticks.push_back(v);
    return ticks;
}

// A panel of the chart: the weeks of the season across, a value up.
class Panel {
public:
    // The panel keeps a reference, so the drawing must outlive it. At least one week is assumed,
    // or at() would divide by zero.
    Panel(Drawing& d, double x, double y, double w, double h, int weeks)
        : d_(d), x_(x), y_(y), w_(w), h_(h), weeks_(std::max(1, weeks)) {}

    // A week sits in the middle of its column: with 10 weeks across 500 units, week 0 is 25 from
    // the left edge. Inverted puts the lowest value at the top, as place 1 needs. The scale must
    // have hi above lo.
    Point at(int week, double v) const {
        const double f = (v - scale_.lo) / (scale_.hi - scale_.lo);
        return {x_ + (week + 0.5) * w_ / weeks_, inverted_ ? y_ + f * h_ : y_ + h_ - f * h_};
    }

    // The grid lines and their values; `ticks` the values to mark.
    void axes(const Scale& scale, bool inverted, const std::vector<double>& ticks) {
        scale_ = scale;
        inverted_ = inverted;
        Stroke grid{{}, kGrid, 1, true};
        for (double v : ticks) {
            // The half puts a line one unit wide on a single row of pixels instead of smearing it
            // over two.
            const double y = std::round(at(0, v).y) + 0.5;
            grid.points.push_back({x_, y});
            grid.points.push_back({x_ + w_, y});
        }
        d_.shapes.push_back(std::move(grid));
        for (double v : ticks)
            d_.shapes.push_back(Label{x_ - 6, std::round(at(0, v).y) + 0.5, numberText(v), kText, Anchor::End, Baseline::Middle});
        d_.shapes.push_back(Frame{std::round(x_) + 0.5, std::round(y_) + 0.5, std::round(w_), std::round(h_), kEdge});
    }

    // The week numbers under the panel, as many as there is room for.
    void weekLabels(const Season& s) {
        // Each label gets at least 26 units: 30 weeks in 568 make 1.37, rounded up to 2, so every
        // second week is numbered, starting with the first.
        const int every = std::max(1, static_cast<int>(std::ceil(weeks_ * 26.0 / w_)));
        for (int w = 0; w < static_cast<int>(s.weeks.size()); w += every)
            d_.shapes.push_back(Label{at(w, 0).x, y_ + h_ + 5, std::to_string(s.weeks[static_cast<std::size_t>(w)].number),
                                      kText, Anchor::Middle, Baseline::Top});
    }

    // The axis's title, across under the week numbers.
    void weekTitle() {
        d_.shapes.push_back(Label{x_ + w_ / 2, y_ + h_ + 5 + d_.fontSize + 4, "week", kDark, Anchor::Middle, Baseline::Top});
    }

    // The value's title, up the left edge.
    void valueTitle(const std::string& text) {
        d_.shapes.push_back(Label{12, y_ + h_ / 2, text, kDark, Anchor::Middle, Baseline::Middle, true});
    }

    void dots(const std::vector<std::pair<int, double>>& points, const Colour& c, double radius, bool filled) {
        Dots dots{{}, c, radius, filled};
        for (const auto& [w, v] : points) dots.points.push_back(at(w, v));
        if (!dots.points.empty()) d_.shapes.push_back(std::move(dots));
    }

    // A line through the points, with a dot on each when `marked`.
    void line(const std::vector<std::pair<int, double>>& points, const Colour& c, double width, bool marked = true) {
        Stroke s{{}, c, width};
        for (const auto& [w, v] : points) s.points.push_back(at(w, v));
        if (s.points.empty()) return;
        d_.shapes.push_back(std::move(s));
        if (marked) dots(points, c, width + 1, true);
    }

    void title(const std::string& text) {
        d_.shapes.push_back(Label{x_, y_ - 5, text, kDark, Anchor::Start, Baseline::Bottom});
    }

private:
    Drawing& d_;
    double x_, y_, w_, h_;
    int weeks_;
    Scale scale_;
    bool inverted_ = false;
};

Drawing start(double width, double height, const std::string& title) {
    Drawing d;
    d.width = width;
    d.height = height;
    d.title = title;
    return d;
}

// The key on the top line: each entry's mark (0 a dot, 1 a ring, 2 a
// line), then its text; the texts last, so the image holds them together.
struct KeyEntry {
    std::string text;
    Colour colour;
    int mark;
};

// Each entry moves x on by 16 for the mark, the reckoned text width and a gap of 18: "game" at
// size 11 is reckoned 27.28 wide, so the next entry starts 61.28 further on.
void key(Drawing& d, double x, const std::vector<KeyEntry>& entries) {
    const double y = kTop / 2;
    std::vector<Label> labels;
    for (const KeyEntry& e : entries) {
        const double cx = x + 6;
        if (e.mark == 0) d.shapes.push_back(Dots{{{cx, y}}, e.colour, 3, true});
        else if (e.mark == 1) d.shapes.push_back(Dots{{{cx, y}}, e.colour, 3, false});
        else d.shapes.push_back(Stroke{{{cx - 6, y}, {cx + 6, y}}, e.colour, 2});
        labels.push_back(Label{x + 16, y, e.text, kDark, Anchor::Start, Baseline::Middle});
        x += 16 + textWidth(e.text, d.fontSize) + 18;
    }
    d.shapes.insert(d.shapes.end(), labels.begin(), labels.end());
}

}  // namespace

Drawing bowlerChart(const Season& s, const SeasonBowler& b, double width, double height) {
    Drawing d = start(width, height, "The games and the running average of " + platform::cp437ToUtf8(shownName(b)) +
                                         ", week by week");
    std::vector<std::pair<int, double>> games, absent, averages;
    for (const BowlerWeek& w : b.weeks) {
        for (int g = 0; g < kGameSlots; ++g) {
            const double v = w.games[static_cast<std::size_t>(g)];
            // A slot that is 0 and not absent has no game to show; taking it in would drag the
            // scale down to 0.
            if (w.absent[static_cast<std::size_t>(g)]) absent.emplace_back(w.week, v);
            else if (v > 0) games.emplace_back(w.week, v);
        }
        // Of two lines of one week, the average after the week once.
        if (w.average > 0 && (averages.empty() || averages.back().first != w.week)) averages.emplace_back(w.week, w.average);
    }
    // The ends start crossed and stay so only when there is no value at all; the scale then runs
    // from 0 to 300, the most a game can have.
    double lo = 1e9, hi = -1e9;
    for (const auto* list : {&games, &absent, &averages})
        for (const auto& [w, v] : *list) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (lo > hi) lo = 0, hi = 300;
    const Scale scale = niceScale(lo, hi, 5);
    Panel p(d, kLeft, kTop, width - kLeft - kRight, height - kTop - kBottom, static_cast<int>(s.weeks.size()));
    p.axes(scale, false, ticksOf(scale));
    p.weekLabels(s);
    p.weekTitle();
    p.valueTitle("pins");
    p.dots(absent, kAbsentColour, 3, false);
    p.dots(games, kGameColour, 3, true);
    // The average moves little from week to week: a line, no dots.
    p.line(averages, kAverageColour, 2, false);

    key(d, kLeft, {{"game", kGameColour, 0}, {"absent", kAbsentColour, 1}, {"average", kAverageColour, 2}});
    return d;
}

std::vector<int> placeTicks(int teams) {
    std::vector<int> ticks{1};
    if (teams <= kEveryPlace) {
        for (int p = 2; p <= teams; ++p) ticks.push_back(p);
        return ticks;
    }
    // 20 teams give step 2, 30 teams step 4. A multiple is marked only when it is at least three
    // quarters of a step from place 1: with step 2, place 2 is dropped and 4 kept; with step 4,
    // place 4 is 3 away and kept.
    const int step = 2 * ((teams + 2 * kEveryPlace - 1) / (2 * kEveryPlace));
    for (int p = step; p <= teams; p += step)
        if (4 * (p - 1) >= 3 * step) ticks.push_back(p);  // not crowding the first
    return ticks;
}

Drawing teamChart(const Season& s, const SeasonTeam& t, double width, double height) {
    Drawing d = start(width, height, "The place and the points of " + platform::cp437ToUtf8(t.name) + ", week by week");
    const int weeks = static_cast<int>(s.weeks.size());
    const double plotW = width - kLeft - kRight;
    // No key on top, no week numbers under the place: the panels take that
    // room, the place the larger share, so that a line of text fits
    // between any two of its marks.
    const double top = 16, gap = 18, bottom = 18 + d.fontSize + 4;
    // At height 300 and font size 11 the room is 233, of which the places get about 151. Twelve
    // teams have 11 gaps between their marks, nearly 14 units each.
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

    // At least two, so that the place scale has a span and at() does not divide by zero.
    const int teams = std::max<int>(2, static_cast<int>(s.teams.size()));
    Panel place(d, kLeft, top, plotW, placeH, weeks);
    const std::vector<int> marks = placeTicks(teams);
    place.axes({1, static_cast<double>(teams), 1}, true, std::vector<double>(marks.begin(), marks.end()));
    place.title("Place");
    place.valueTitle("place");
    place.line(places, kPlaceColour, 2);

    // With a top of at least 1, niceScale does not widen the range below 0. A most of 83 gives
    // steps of 25 up to 100.
    const Scale scale = niceScale(0, std::max(most, 1.0), 4);
    Panel pts(d, kLeft, top + placeH + gap, plotW, pointsH, weeks);
    pts.axes({0, scale.hi, scale.step}, false, ticksOf({0, scale.hi, scale.step}));
    pts.weekLabels(s);
    pts.weekTitle();
    pts.title("Points to date");
    pts.valueTitle("points");
    pts.line(points, kPointsColour, 2);
    return d;
}

}  // namespace kegl::season
