/*
 * Decides where a key leads on the score sheet and which typed texts are valid values, without
 * touching screen or league. startSheet gives the first position; from then on stepSheet takes the
 * current position and the key that ended the field, and returns the event to act on. The read
 * functions set their value only when they return true, so a refused entry leaves the caller's
 * value as it was.
 */
#include "weekly/sheetmove.h"

#include <cctype>
#include <cmath>

#include "platform/console.h"
#include "tui/numtext.h"
#include "tui/text.h"

namespace kegl::weekly {

namespace k = platform::key;

namespace {

bool skipsHandicap(const SheetShape& s, int line) {
    // A line beyond the end of hasAverage counts as having no average, so its handicap field is
    // visited.
    return s.scratch || (line >= 0 && static_cast<std::size_t>(line) < s.hasAverage.size() && s.hasAverage[line]);
}

SheetStep move(int line, int field) { return {SheetEvent::Move, {line, field}}; }

}  // namespace

SheetPos firstField(const SheetShape& shape, int line) { return {line, skipsHandicap(shape, line) ? 1 : 0}; }

SheetStep startSheet(const SheetShape& shape) {
    if (shape.lines < 1) return {SheetEvent::Done, {}};
    return {SheetEvent::Move, firstField(shape, 1)};
}

SheetStep stepSheet(const SheetShape& shape, SheetPos at, int key) {
    switch (key) {
        case k::Esc:
            return {SheetEvent::Total, at};
        case k::PgUp:
            return {SheetEvent::Restart, at};
        case k::Up:
            // Up from game 1 enters the handicap field even where going forward skipped it; a
            // scratch sheet has none and goes to the line above.
            if (at.field > 1 || (at.field == 1 && !shape.scratch)) return move(at.line, at.field - 1);
            if (at.line <= 1) return {SheetEvent::ErrorTone, at};
            return move(at.line - 1, shape.games);
        default:
            // Enter, Down and every other key that ends a field go on.
            if (at.field < shape.games) return move(at.line, at.field + 1);
            if (at.line >= shape.lines) return {SheetEvent::Done, at};
            return {SheetEvent::Move, firstField(shape, at.line + 1)};
    }
}

bool readGameScore(const std::string& typed, int maximumScore, float& value) {
    const std::string t = tui::trimmed(typed);
    std::size_t i = t.empty() || t[0] != '-' ? 0 : 1;
    for (std::size_t j = i; j < t.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(t[j]))) return false;
    // i reaches the end only for an empty text or a lone minus. With a maximum of 300, "-140"
    // passes by its size and keeps its sign.
    const double v = i == t.size() ? 0 : tui::numberValue(t);
    if (std::fabs(v) > maximumScore) return false;
    value = static_cast<float>(v);
    return true;
}

bool readHandicap(const std::string& typed, int maximumScore, int minHandicap, float& value) {
    const std::string t = tui::trimmed(typed);
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const double v = tui::numberValue(t);
    if (v > maximumScore || v < minHandicap) return false;
    value = static_cast<float>(v);
    return true;
}

bool readSex(const std::string& typed, float& value) {
    const std::string t = tui::trimmed(typed);
    if (t != "1" && t != "2") return false;
    value = t == "1" ? 1.0f : 2.0f;
    return true;
}

bool readAverage(const std::string& typed, int maximumScore, float& value) {
    const std::string t = tui::trimmed(typed);
    double v = 0;
    // The character test refuses "-5" and "1e2" before any number is read, so no lower limit is
    // needed.
    if (t.find_first_not_of(".0123456789") != std::string::npos || tui::readNumberItem(t, v) != tui::NumberRead::Number ||
        v > maximumScore)
        return false;
    value = static_cast<float>(v);
    return true;
}

}  // namespace kegl::weekly
