/*
 * Turns a key pressed on a score sheet into the next field or an outcome for the whole sheet, and
 * checks the text typed into fields. A sheet position becomes an index into a flat form, the form
 * code applies the key, and the answer is turned back into a line and field. No state is kept
 * between calls: the form is rebuilt from the shape each time, so the caller holds the current
 * position and must pass the same shape throughout a sheet. The readers write their result only
 * when they accept the text.
 */
#include "weekly/sheetmove.h"

#include <cctype>
#include <cmath>

#include "platform/console.h"
#include "tui/form.h"
#include "text/numtext.h"
#include "text/text.h"

namespace kegl::weekly {

namespace {

bool skipsHandicap(const SheetShape& s, int line) {
    // A line beyond the end of hasAverage counts as having no average, so its handicap field is
    // visited.
    return s.scratch || (line >= 0 && static_cast<std::size_t>(line) < s.hasAverage.size() && s.hasAverage[line]);
}

}  // namespace

SheetPos firstField(const SheetShape& shape, int line) { return {line, skipsHandicap(shape, line) ? 1 : 0}; }

namespace {

// The sheet as a form: a line's handicap field (none on a scratch sheet,
// passed over going forward when the bowler has an average), then its
// games. Up from the first field sounds the tone, Esc totals the sheet and
// PgUp starts the team again; going on from the last game ends the sheet.
tui::Form sheetForm(const SheetShape& shape) {
    tui::Form form{.fields = {}, .keys = {.upFromFirst = tui::AtEdge::Tone, .pastLast = tui::AtEdge::Ends,
                            .pgUp = tui::PageKey::Ends, .pgDn = tui::PageKey::GoesOn}};
    for (int line = 1; line <= shape.lines; ++line) {
        // The handicap entry is added even on a scratch sheet, marked absent, so that each line
        // takes games + 1 entries as indexOf and posOf assume.
        form.fields.push_back({.absent = shape.scratch, .passedOver = skipsHandicap(shape, line)});
        for (int g = 1; g <= shape.games; ++g) form.fields.push_back({});
    }
    return form;
}

int indexOf(const SheetShape& shape, SheetPos at) { return (at.line - 1) * (shape.games + 1) + at.field; }
SheetPos posOf(const SheetShape& shape, int index) {
    return {index / (shape.games + 1) + 1, index % (shape.games + 1)};
}

SheetStep sheetStep(const SheetShape& shape, const tui::FormStep& step, SheetPos at) {
    switch (step.event) {
        case tui::FormEvent::Edit: return {SheetEvent::Move, posOf(shape, step.at)};
        // Only a move uses the form's own index; the other outcomes hand back the position the key
        // was pressed on.
        case tui::FormEvent::Tone: return {SheetEvent::ErrorTone, at};
        case tui::FormEvent::Record: break;
        case tui::FormEvent::Ended:
            if (step.end == tui::FormEnd::Escaped) return {SheetEvent::Total, at};
            if (step.end == tui::FormEnd::PgUp) return {SheetEvent::Restart, at};
            break;
    }
    return {SheetEvent::Done, at};
}

}  // namespace

SheetStep startSheet(const SheetShape& shape) {
    const tui::FormStep first = tui::startForm(sheetForm(shape));
    if (first.event != tui::FormEvent::Edit) return {SheetEvent::Done, {}};
    return {SheetEvent::Move, posOf(shape, first.at)};
}

SheetStep stepSheet(const SheetShape& shape, SheetPos at, int key) {
    return sheetStep(shape, tui::stepForm(sheetForm(shape), indexOf(shape, at), key), at);
}

bool goesForward(const SheetShape& shape, SheetPos at, const SheetStep& next) {
    return next.event == SheetEvent::Done ||
           (next.event == SheetEvent::Move && indexOf(shape, next.next) > indexOf(shape, at));
}

bool goesForward(const SheetShape& shape, SheetPos at, int key) {
    return goesForward(shape, at, stepSheet(shape, at, key));
}

bool readGameScore(const std::string& typed, int maximumScore, float& value) {
    const std::string t = text::trimmed(typed);
    // i is where the digits should start, so a second minus fails the digit test, and i ==
    // t.size() covers both the empty field and a lone "-".
    std::size_t i = t.empty() || t[0] != '-' ? 0 : 1;
    for (std::size_t j = i; j < t.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(t[j]))) return false;
    const double v = i == t.size() ? 0 : text::numberValue(t);
    // The size is compared without its sign, so with a maximum of 300 both 301 and -301 are
    // refused.
    if (std::fabs(v) > maximumScore) return false;
    value = static_cast<float>(v);
    return true;
}

bool readHandicap(const std::string& typed, int maximumScore, int minHandicap, float& value) {
    const std::string t = text::trimmed(typed);
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const double v = text::numberValue(t);
    if (v > maximumScore || v < minHandicap) return false;
    value = static_cast<float>(v);
    return true;
}

bool readSex(const std::string& typed, float& value) {
    const std::string t = text::trimmed(typed);
    if (t != "1" && t != "2") return false;
    value = t == "1" ? 1.0f : 2.0f;
    return true;
}

bool readAverage(const std::string& typed, int maximumScore, float& value) {
    const std::string t = text::trimmed(typed);
    double v = 0;
    // The character test comes first and keeps signs and exponents, as in "1e2", away from the
    // number reading.
    if (t.find_first_not_of(".0123456789") != std::string::npos || text::readNumberItem(t, v) != text::NumberRead::Number ||
        v > maximumScore)
        return false;
    value = static_cast<float>(v);
    return true;
}

}  // namespace kegl::weekly
