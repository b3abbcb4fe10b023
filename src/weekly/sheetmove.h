// The movement over a score sheet's fields, apart from the screen: the field
// a key leads to, or what happens to the sheet instead, and what the fields
// take. Keys are the way a field ended: 0 Enter, 27 Esc, or the
// scan code of an exit key.
#pragma once

#include <string>
#include <vector>

namespace kegl::weekly {

struct SheetShape {
    int lines = 0;
    int games = 3;          // 3 or 4 game fields on a line
    bool scratch = false;   // no handicap fields
    // hasAverage[k] for line k (1..lines): its handicap field is skipped on
    // the way forward. Index 0 unused.
    std::vector<bool> hasAverage;
};

// field 0 is the handicap, 1..games the games.
struct SheetPos {
    int line = 1;
    int field = 0;
    bool operator==(const SheetPos&) const = default;
};

enum class SheetEvent {
    Move,        // edit the field at next
    ErrorTone,   // the error tone, and the same field again
    Restart,     // PgUp: the team's substitutes are asked again
    Total,       // Esc: a display pass totals the sheet
    Done,        // past the last line's last game
};

struct SheetStep {
    SheetEvent event = SheetEvent::Move;
    SheetPos next;
    bool operator==(const SheetStep&) const = default;
};

// Where editing starts on a line reached going forward.
SheetPos firstField(const SheetShape& shape, int line);
// The first field of the sheet; Done for a sheet without lines.
SheetStep startSheet(const SheetShape& shape);
SheetStep stepSheet(const SheetShape& shape, SheetPos at, int key);
// Whether the key goes on from `at` to a later field or past the last:
// what Enter, Down and the keys that end a field as Enter does do.
bool goesForward(const SheetShape& shape, SheetPos at, int key);
// The same for the step a key has already given.
bool goesForward(const SheetShape& shape, SheetPos at, const SheetStep& next);

// A game field's text as typed ("1234567890-" only): an optional leading
// minus (an absent bowler's score) and digits. An empty field and a lone
// "-" are no score, 0, as the number reading takes them. A minus anywhere
// else ("--5", "5-") is refused, and so is a score whose size is above
// maximumScore: false, and the field is asked again.
bool readGameScore(const std::string& text, int maximumScore, float& value);
// The handicap field (digits only): maximumScore at most, minHandicap at
// least.
bool readHandicap(const std::string& text, int maximumScore, int minHandicap, float& value);

// A new substitute's answers, typed into free text boxes: the sex "1" (male)
// or "2" (female) and nothing else; the average as a number field takes it,
// digits with at most one point (an empty answer is 0), maximumScore at most.
bool readSex(const std::string& text, float& value);
bool readAverage(const std::string& text, int maximumScore, float& value);

}  // namespace kegl::weekly
