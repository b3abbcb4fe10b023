// A drawing as our own SVG: its texts as <text> elements a reader can find,
// escaped, and its shapes; a chart's labels, ticks, key and axis titles.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <regex>

#include "season/charts.h"
#include "season/drawing.h"
#include "season/weeks.h"

using namespace kegl;

namespace {

// Returns the texts in document order with their entities still escaped. An element with another
// one nested inside is passed over, because the content may hold no further angle bracket.
std::vector<std::string> textsOf(const std::string& svg) {
    std::vector<std::string> out;
    // Named, not a temporary: the iterators keep a pointer to the expression while they run.
    const std::regex text("<text[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

bool holds(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

TEST(SeasonDrawing, TextsAreSvgTextAndTheShapesAreDrawnOnceForEitherSurface) {
    season::Drawing d;
    d.width = 100;
    d.height = 50;
    d.title = "Ann & <Bob>";
    // The x of 10.26 lies just past midway between 10 and 10.5, and the path below is expected to
    // say 10.5.
    d.shapes.push_back(season::Stroke{{{0, 0}, {10.26, 20}}, {1, 0, 0}, 2});
    d.shapes.push_back(season::Dots{{{80, 10}, {80, 14}}, {0, 0, 1}, 3, true});
    d.shapes.push_back(season::Label{50, 25, "pins < 300", {0.25, 0.25, 0.25}, season::Anchor::Middle,
                                     season::Baseline::Top, true});
    const std::string svg = season::drawingSvg(d);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\"", 0), 0u);
    EXPECT_NE(svg.find("<title>Ann &amp; &lt;Bob&gt;</title>"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#ff0000\" stroke-width=\"2\" d=\"M0 0L10.5 20\""), std::string::npos) << svg;
    // The second dot straight below the first: a move by its height.
    EXPECT_NE(svg.find("d=\"M80 10zm0 4z\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<g text-anchor=\"middle\" dominant-baseline=\"hanging\">"), std::string::npos) << svg;
    // The label's last flag turns it a quarter about its own point, 50 25.
    EXPECT_NE(svg.find("transform=\"rotate(-90 50 25)\">pins &lt; 300</text>"), std::string::npos) << svg;
    // The stroke's own path has its colour before the d attribute, so it does not match here.
    EXPECT_EQ(svg.find("<path d=\"M"), std::string::npos);  // no glyph outlines

    // The same drawing on a cairo surface paints where the stroke runs.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 50), cairo_surface_destroy);
    {
        // The inner scope ends the context before the pixels are read.
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
        season::paintDrawing(cr.get(), d);
    }
    // Cairo wants a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());
    const unsigned char* px = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // A pixel takes four bytes, on a little-endian machine blue, green, red, unused. Rows are
    // stride bytes apart. Asking for low green keeps white from passing as red.
    auto red = [&](int x, int y) { return px[y * stride + 4 * x + 2] > 200 && px[y * stride + 4 * x + 1] < 80; };
    // The stroke from 0,0 to 10.26,20 is at x 5.13 when y is 10; 90,45 is clear of every shape.
    EXPECT_TRUE(red(5, 10));
    EXPECT_FALSE(red(90, 45));
}

TEST(SeasonDrawing, AChartsLabelsTicksKeyAndAxisTitlesAreText) {
    std::vector<season::WeekFile> files;
    for (int w = 1; w <= 3; ++w) {
        league::League l = kegl::testing::smallLeague(w);
        // Pins and games grow together, 480w over 3w, so the average stays 160 each week. The
        // negative third game is an absent one.
        kegl::testing::bowled(l.team(1).bowler(1), {150.0f + w, 160, -170}, 160, 480.0f * w, 3.0f * w);
        files.push_back(kegl::testing::weekFile("w.KGL", l));
    }
    const season::Season s = season::buildSeason(files);
    const std::vector<std::string> bowler = textsOf(season::drawingSvg(
        season::bowlerChart(s, s.bowler(s.team(1).bowlers[0]), season::kChartWidth, season::kBowlerChartHeight)));
    // Whole texts are compared, so "1" is not met by "160".
    for (const char* t : {"game", "absent", "average", "week", "pins", "1", "2", "3", "160"})
        EXPECT_TRUE(holds(bowler, t)) << t;
    const std::vector<std::string> team =
        textsOf(season::drawingSvg(season::teamChart(s, s.team(1), season::kChartWidth, season::kTeamChartHeight)));
    // The league has four teams by default, so places run down to 4.
    for (const char* t : {"Place", "Points to date", "week", "place", "points", "4"}) EXPECT_TRUE(holds(team, t)) << t;
}
