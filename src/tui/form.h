// One stepper for every form: a form is a list of fields, and the key that
// ended a field (0 Enter, 27 Esc, the scan code of an exit key) says which
// field comes next or how the form ends, by the few rules a form names.
// editForm runs a form's fields on it, displayForm draws them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tui/toolkit.h"
#include "tui/widget.h"

namespace kegl::tui {

enum class FieldKind { Text, Number };

// A field of a form: where it is edited and how, as a prompted field is.
struct FormField {
    int row = 1;
    int column = 0;  // one left of the field: the field starts at column + 1
    int width = 1;
    FieldKind kind = FieldKind::Text;
    std::string allowed{};  // a number field's characters
    int helpTopic = 0;
    bool absent = false;      // not on the form as it stands: never visited
    bool passedOver = false;  // not visited going forward; Up still reaches it
    bool pageGoesOn = false;  // PgDn and PgUp here go on as Enter does
};

// What Up does on the first field, or going on from the last one: end the
// form, go round to the other end, sound the tone, or stay silently.
enum class AtEdge { Ends, Wraps, Tone, Stays };
// What a page key does.
enum class PageKey { GoesOn, Ends, StepsRecord };
// How Up and Down move: field by field, or (a form of records on lines,
// each of perLine fields) Up to the previous line's first field and Down
// from a line's first field to the next line's, wrapping at either end
// from a first field and sounding the tone from another one on line 1.
enum class LineMoves { ByField, ByLine };

struct FormKeys {
    AtEdge upFromFirst = AtEdge::Ends;
    AtEdge pastLast = AtEdge::Ends;
    PageKey pgUp = PageKey::GoesOn;
    PageKey pgDn = PageKey::Ends;
    LineMoves lines = LineMoves::ByField;
    int perLine = 1;
    // A key (an exit key's scan code) that ends the form from any field as
    // going on past the last does; none when 0.
    int doneKey = 0;
};

struct Form {
    std::vector<FormField> fields;  // in the order they are visited
    FormKeys keys;
};

// How a form ended, or which record a page key asks for.
enum class FormEnd {
    Done,         // gone on past the last field
    Escaped,      // Esc
    UpFromFirst,  // Up on the first field, where that ends the form
    PgUp,         // a page key that ends the form or steps its records
    PgDn,
};

enum class FormEvent {
    Edit,    // the field at `at` is edited next
    Tone,    // the error tone, and the same field again
    Ended,   // the form ends: `end` says how
    Record,  // a page key: another record (end: PgUp or PgDn)
};

struct FormStep {
    FormEvent event = FormEvent::Edit;
    int at = 0;
    FormEnd end = FormEnd::Done;
    bool operator==(const FormStep&) const = default;
};

// The first field visited going forward (Ended when there is none).
FormStep startForm(const Form& form);
// The key that ended field `at` (an index into the fields).
FormStep stepForm(const Form& form, int at, int key);
// Whether the key goes on from field `at` as Enter does (Enter, and the
// exit keys that neither move up or down, end the form nor step a record):
// what a form may take as the field entered.
bool goesOn(const Form& form, int at, int key);

// How the fields of a form are shown, edited and taken. ask shows field f
// (display: without reading a key) or edits it and gives the answer; take
// stores an edited answer and says whether it passes its check (false: the
// field is asked again, unless it was left with Esc or a page key that
// steps the record; the tone or a message having told why). The others may
// be left empty: entered runs after a field taken with a key that goes on;
// left once the step after a field is known, before anything else happens.
// A hook may change the fields' absent and passedOver flags as answers
// come in.
struct FormHooks {
    std::function<Answer(int field, bool display)> ask;
    std::function<bool(int field, const Answer&)> take;
    std::function<void(int field, int key)> entered{};
    std::function<void(int field, const FormStep&)> left{};
};

// Every field on the form shown, in order, without a key read.
void displayForm(const Form& form, const FormHooks& hooks);

// How editForm left a form: how it ended (or the record asked for), and the
// field it was on.
struct FormLeft {
    FormEnd end = FormEnd::Done;
    int at = 0;
    bool record = false;  // a page key asked for another record
};
// The fields edited from field `from` (startForm's when negative) until the
// form ends or asks for another record.
FormLeft editForm(Toolkit& tk, const Form& form, const FormHooks& hooks, int from = -1);

// A field asked as prompted entry with the field's settings.
Answer askFormField(Toolkit& tk, const FormField& field, const std::string& text, bool display);

}  // namespace kegl::tui
