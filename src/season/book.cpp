#include "season/book.h"

#include "season/charts.h"
#include "season/seasontext.h"

namespace kegl::season {

namespace {

using reports::LayoutWriter;
using reports::PdfPage;
constexpr int kPageLines = reports::kPdfLinesPerPage;

class Pager {
public:
    void newPage() {
        if (pages_.empty() || used_ > 0) {
            pages_.emplace_back();
            used_ = 0;
        }
    }

    // Lines that run on over pages as they must.
    void flow(const reports::Lines& lines) {
        for (const std::string& l : lines) {
            if (pages_.empty() || used_ == kPageLines) startPage();
            page().lines.push_back(l);
            ++used_;
        }
    }

    // Lines and a chart below them, on one page where they fit on one.
    void group(const reports::Lines& lines, int chartRows, std::function<void(cairo_t*, double, double)> draw) {
        const int rows = static_cast<int>(lines.size()) + chartRows;
        if (!pages_.empty() && used_ > 0 && used_ + rows > kPageLines && rows <= kPageLines) startPage();
        flow(lines);
        if (pages_.empty() || used_ + chartRows > kPageLines) startPage();
        // The chart's rows hold no text.
        page().lines.resize(static_cast<std::size_t>(used_ + chartRows));
        page().drawings.push_back({used_, chartRows, std::move(draw)});
        used_ += chartRows;
        if (used_ < kPageLines) {
            page().lines.emplace_back();
            ++used_;
        }
    }

    std::vector<PdfPage> take() { return std::move(pages_); }

private:
    void startPage() {
        pages_.emplace_back();
        used_ = 0;
    }
    PdfPage& page() { return pages_.back(); }

    std::vector<PdfPage> pages_;
    int used_ = 0;
};

// A chart as the site draws it, scaled down to the width of the page's
// text: the same look, and the same room for its labels.
template <class Draw>
std::function<void(cairo_t*, double, double)> scaledChart(Draw draw) {
    return [draw](cairo_t* cr, double w, double h) {
        const double k = w / kChartWidth;
        cairo_scale(cr, k, k);
        draw(cr, kChartWidth, h / k);
    };
}

template <class Write>
reports::Lines linesOf(Write write) {
    LayoutWriter out;
    write(out);
    return out.take();
}

void bowlerGroup(Pager& pager, const Season& s, const SeasonBowler& b) {
    pager.group(linesOf([&](LayoutWriter& out) { writeBowler(out, s, b); }), kBowlerChartRows,
                scaledChart([&s, &b](cairo_t* cr, double w, double h) { drawBowlerChart(cr, w, h, s, b); }));
}

}  // namespace

std::vector<PdfPage> bookPages(const Season& s, const Leaders& leaders) {
    Pager pager;
    pager.newPage();
    if (s.weeks.empty()) return pager.take();
    pager.flow(linesOf([&](LayoutWriter& out) {
        writeTitle(out, s);
        writeWeeks(out, s);
        writeLeaders(out, s, leaders);
        writeGamesLegend(out);
    }));
    for (const SeasonTeam& t : s.teams) {
        pager.newPage();
        pager.group(linesOf([&](LayoutWriter& out) { writeTeam(out, s, t); }), kTeamChartRows,
                    scaledChart([&s, &t](cairo_t* cr, double w, double h) { drawTeamChart(cr, w, h, s, t); }));
        for (int i : t.bowlers) bowlerGroup(pager, s, s.bowler(i));
    }
    bool first = true;
    for (const SeasonBowler& b : s.bowlers) {
        if (!b.substitute()) continue;
        if (first) {
            pager.newPage();
            pager.flow({"Substitutes", ""});
            first = false;
        }
        bowlerGroup(pager, s, b);
    }
    return pager.take();
}

void writeSeasonBook(const Season& s, const Leaders& leaders, platform::OutputFile& out) {
    reports::writePagesPdf(bookPages(s, leaders), s.leagueName + " - the season", out);
}

}  // namespace kegl::season
