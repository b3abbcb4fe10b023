/*
 * Lays the season out as the pages of a printed book and writes them as a PDF. The writers from
 * season/seasontext.h produce plain lines, which bookPages hands in reading order to a Pager that
 * decides where pages break. Charts are stored as functions and painted only when the PDF is
 * written, so the SeasonReport must live until then. Page numbers are added last, once the number
 * of pages is known.
 */
#include "season/book.h"

#include "season/charts.h"
#include "season/seasontext.h"

namespace kegl::season {

namespace {

using reports::LayoutWriter;
using reports::PdfPage;
constexpr int kPageLines = kBookLines;

// Fills pages from top to bottom. While text is being added, used_ equals the number of lines on
// the last page, blank rows reserved for charts included; code that adds lines must keep the two
// in step, or charts land on top of text.
class Pager {
public:
    void newPage() {
        // A page still empty is used as it is, so calling this twice in a row leaves no blank
        // sheet.
        if (pages_.empty() || used_ > 0) startPage();
    }

    // Lines that run on over pages as they must.
    void flow(const reports::Lines& lines) {
        for (const std::string& l : lines) {
            if (pages_.empty() || used_ == kPageLines) startPage();
            page().lines.push_back(l);
            ++used_;
        }
    }

    // Lines kept on one page where they fit on one.
    void together(const reports::Lines& lines) {
        const int rows = static_cast<int>(lines.size());
        // A block longer than a whole page can't be kept together anyway, so it starts where the
        // last one ended and runs on.
        if (!pages_.empty() && used_ > 0 && used_ + rows > kPageLines && rows <= kPageLines) startPage();
        flow(lines);
    }

    // Lines and a chart below them, on one page where they fit on one; a
    // chart that must go on the next page goes under its first line, the
    // heading, marked as continued.
    void group(const reports::Lines& lines, int chartRows, std::function<void(cairo_t*, double, double)> draw) {
        const int rows = static_cast<int>(lines.size()) + chartRows;
        if (!pages_.empty() && used_ > 0 && used_ + rows > kPageLines && rows <= kPageLines) startPage();
        flow(lines);
        // Reached with too little room only when text and chart don't fit on one page together.
        // The text has then flowed on as it must, and the chart moves whole to a fresh page.
        if (pages_.empty() || used_ + chartRows > kPageLines) {
            startPage();
            if (!lines.empty()) flow({lines.front() + " (continued)"});
        }
        // The chart's rows hold no text.
        page().lines.resize(static_cast<std::size_t>(used_ + chartRows));
        // used_ is still the chart's first row here; it moves past the chart only afterwards.
        page().drawings.push_back({used_, chartRows, std::move(draw)});
        used_ += chartRows;
        // One blank line parts the chart from what follows, unless the page is already full.
        if (used_ < kPageLines) {
            page().lines.emplace_back();
            ++used_;
        }
    }

    // Every page ended by its number and the day the book was made.
    std::vector<PdfPage> take(const std::string& made) {
        // Call this once, at the end: it moves the pages out of the pager.
        const std::size_t n = pages_.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<std::string>& lines = pages_[i].lines;
            // Short pages are padded so that the foot lands on the last line. kPageLines must not
            // exceed kPdfLinesPerPage - 1, or this would cut text off.
            lines.resize(static_cast<std::size_t>(reports::kPdfLinesPerPage - 1));
            std::string foot = made;
            const std::string number = "page " + std::to_string(i + 1) + " of " + std::to_string(n);
            // The gap pushes the page number to the right edge: on 80 columns, 20 characters of
            // `made` and "page 3 of 12" leave 48 spaces. At least one space remains when the two
            // are too long.
            foot += std::string(static_cast<std::size_t>(std::max<int>(1, reports::kPdfColumns - static_cast<int>(foot.size()) -
                                                                                  static_cast<int>(number.size()))),
                                ' ') +
                    number;
            lines.push_back(foot);
        }
        return std::move(pages_);
    }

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
template <class Make>
std::function<void(cairo_t*, double, double)> scaledChart(Make make) {
    return [make](cairo_t* cr, double w, double h) {
        // The chart is made at its full width and at height h / k, so that scaling brings it to
        // exactly w by h. At k = 0.5 a space 150 high gets a chart made 300 high.
        const double k = w / kChartWidth;
        cairo_scale(cr, k, k);
        paintDrawing(cr, make(kChartWidth, h / k));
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
                scaledChart([&s, &b](double w, double h) { return bowlerChart(s, b, w, h); }));
}

}  // namespace

std::vector<PdfPage> bookPages(const SeasonReport& r) {
    const Season& s = r.season;
    Pager pager;
    // Makes sure there is a page even for a season without weeks, which then comes out as one
    // sheet with only its foot.
    pager.newPage();
    const std::string made = madeLine(r);
    if (s.weeks.empty()) return pager.take(made);
    // The title page.
    reports::Lines title(20);
    title.push_back(s.leagueName);
    title.emplace_back();
    title.push_back("The season book: week " + std::to_string(s.weeks.front().number) + " to week " +
                    std::to_string(s.weeks.back().number) + ", " + std::to_string(s.weeks.size()) +
                    (s.weeks.size() == 1 ? " week" : " weeks"));
    if (!made.empty()) title.push_back(made);
    pager.flow(title);
    pager.newPage();
    pager.flow(linesOf([&](LayoutWriter& out) {
        writeWeeks(out, s);
        writeGamesLegend(out);
    }));
    pager.together(linesOf([&](LayoutWriter& out) { writeStandings(out, s); }));
    pager.flow(linesOf([&](LayoutWriter& out) { writeAverages(out, s); }));
    pager.newPage();
    pager.flow(linesOf([&](LayoutWriter& out) { writeLeaders(out, s, r.leaders); }));
    pager.newPage();
    pager.flow(linesOf([&](LayoutWriter& out) { writeAwards(out, r); }));
    if (r.hasSchedule) {
        pager.newPage();
        pager.flow(linesOf([&](LayoutWriter& out) { writeSchedule(out, r); }));
    }
    bool firstWeek = true;
    for (std::size_t w = 0; w < s.weeks.size(); ++w) {
        const reports::Lines lines = linesOf([&](LayoutWriter& out) { writeMatches(out, s, w); });
        if (lines.empty()) continue;
        // The page is started only when a week has matches to show, so a season with none gets no
        // empty section; later weeks follow on the same page while they fit.
        if (firstWeek) pager.newPage();
        firstWeek = false;
        pager.together(lines);
    }
    for (const SeasonTeam& t : s.teams) {
        pager.newPage();
        pager.group(linesOf([&](LayoutWriter& out) { writeTeam(out, s, t); }), kTeamChartRows,
                    scaledChart([&s, &t](double w, double h) { return teamChart(s, t, w, h); }));
        for (int i : t.bowlers) bowlerGroup(pager, s, s.bowler(i));
    }
    bool first = true;
    for (const SeasonBowler& b : s.bowlers) {
        // Bowlers on a roster were printed behind their team; this pass takes the substitutes
        // alone, and their heading waits for the first one found.
        if (!b.substitute()) continue;
        if (first) {
            pager.newPage();
            pager.flow({"Substitutes", ""});
            first = false;
        }
        bowlerGroup(pager, s, b);
    }
    return pager.take(made);
}

void writeSeasonBook(const SeasonReport& r, reports::Paper paper, platform::OutputFile& out) {
    reports::writePagesPdf(bookPages(r), r.season.leagueName + " - the season", out, paper);
}

}  // namespace kegl::season
