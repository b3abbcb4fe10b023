#include "tui/form.h"

#include "tui/message.h"
#include "tui/prompt.h"

namespace kegl::tui {

namespace {

namespace k = platform::key;

int count(const Form& f) { return static_cast<int>(f.fields.size()); }
bool onForm(const Form& f, int i) { return i >= 0 && i < count(f) && !f.fields[static_cast<std::size_t>(i)].absent; }
bool visited(const Form& f, int i) { return onForm(f, i) && !f.fields[static_cast<std::size_t>(i)].passedOver; }

// The next field visited going forward after i, or -1.
int forward(const Form& f, int i) {
    for (int j = i + 1; j < count(f); ++j)
        if (visited(f, j)) return j;
    return -1;
}
// The field before i on the form (passed over or not), or -1.
int backward(const Form& f, int i) {
    for (int j = i - 1; j >= 0; --j)
        if (onForm(f, j)) return j;
    return -1;
}
int firstVisited(const Form& f) { return forward(f, -1); }
int lastOnForm(const Form& f) { return backward(f, count(f)); }

FormStep edit(int at) { return {FormEvent::Edit, at}; }
FormStep ended(int at, FormEnd end) { return {FormEvent::Ended, at, end}; }

FormStep atEdge(const Form& f, AtEdge rule, int at, int wrapTo, FormEnd end) {
    switch (rule) {
        case AtEdge::Wraps: return wrapTo >= 0 ? edit(wrapTo) : ended(at, end);
        case AtEdge::Tone: return {FormEvent::Tone, at};
        case AtEdge::Stays: return edit(at);
        case AtEdge::Ends: break;
    }
    (void)f;
    return ended(at, end);
}

FormStep goOn(const Form& f, int at) {
    const int next = forward(f, at);
    if (next >= 0) return edit(next);
    return atEdge(f, f.keys.pastLast, at, firstVisited(f), FormEnd::Done);
}

FormStep up(const Form& f, int at) {
    const int before = backward(f, at);
    if (before >= 0) return edit(before);
    return atEdge(f, f.keys.upFromFirst, at, lastOnForm(f), FormEnd::UpFromFirst);
}

// The forms of records on lines: the line of a field, and a line's first field.
int lineOf(const Form& f, int at) { return at / f.keys.perLine; }
int lines(const Form& f) { return (count(f) + f.keys.perLine - 1) / f.keys.perLine; }
int lineStart(const Form& f, int line) { return line * f.keys.perLine; }

FormStep byLine(const Form& f, int at, int key) {
    const int line = lineOf(f, at), n = lines(f);
    const bool first = at == lineStart(f, line);
    if (key == k::Up) {
        if (!first && line == 0) return {FormEvent::Tone, at};
        return edit(lineStart(f, (line + n - 1) % n));
    }
    if (first && key == k::Down) return edit(lineStart(f, (line + 1) % n));
    if (first) return goOn(f, at);
    // The last field of a line goes on to the next line.
    if (line + 1 >= n) return atEdge(f, f.keys.pastLast, at, 0, FormEnd::Done);
    return edit(lineStart(f, line + 1));
}

PageKey pageRule(const Form& f, int at, int key) {
    if (f.fields[static_cast<std::size_t>(at)].pageGoesOn) return PageKey::GoesOn;
    return key == k::PgUp ? f.keys.pgUp : f.keys.pgDn;
}

}  // namespace

FormStep startForm(const Form& form) {
    const int first = firstVisited(form);
    return first >= 0 ? edit(first) : ended(0, FormEnd::Done);
}

FormStep stepForm(const Form& form, int at, int key) {
    if (key == k::Esc) return ended(at, FormEnd::Escaped);
    if (form.keys.doneKey != 0 && key == form.keys.doneKey) return ended(at, FormEnd::Done);
    if (key == k::PgUp || key == k::PgDn) {
        const FormEnd page = key == k::PgUp ? FormEnd::PgUp : FormEnd::PgDn;
        switch (pageRule(form, at, key)) {
            case PageKey::Ends: return ended(at, page);
            case PageKey::StepsRecord: return {FormEvent::Record, at, page};
            case PageKey::GoesOn: break;
        }
    }
    if (form.keys.lines == LineMoves::ByLine) return byLine(form, at, key);
    if (key == k::Up) return up(form, at);
    return goOn(form, at);
}

bool goesOn(const Form& form, int at, int key) {
    if (key == k::Esc || key == k::Up || key == k::Down) return false;
    if (form.keys.doneKey != 0 && key == form.keys.doneKey) return true;
    if (key == k::PgUp || key == k::PgDn) return pageRule(form, at, key) == PageKey::GoesOn;
    return true;
}

void displayForm(const Form& form, const FormHooks& hooks) {
    for (int i = 0; i < count(form); ++i)
        if (onForm(form, i)) hooks.ask(i, true);
}

FormLeft editForm(Toolkit& tk, const Form& form, const FormHooks& hooks, int from) {
    FormStep step = from >= 0 ? edit(from) : startForm(form);
    while (step.event == FormEvent::Edit) {
        const int at = step.at;
        Answer answer;
        for (;;) {
            answer = hooks.ask(at, false);
            if (hooks.take(at, answer)) break;
            // A refused answer is asked again, unless the form is left.
            const FormStep s = stepForm(form, at, answer.key);
            if (s.event == FormEvent::Record || (s.event == FormEvent::Ended && s.end == FormEnd::Escaped)) break;
        }
        if (hooks.entered && goesOn(form, at, answer.key)) hooks.entered(at, answer.key);
        step = stepForm(form, at, answer.key);
        if (hooks.left) hooks.left(at, step);
        if (step.event == FormEvent::Tone) {
            beep(tk);
            step = edit(at);
        }
    }
    return {.end = step.end, .at = step.at, .record = step.event == FormEvent::Record};
}

Answer askFormField(Toolkit& tk, const FormField& field, const std::string& text, bool display) {
    const PromptField prompt{.entryText = text, .width = field.width, .row = field.row, .column = field.column,
                             .helpTopic = field.helpTopic, .displayOnly = display, .allowedChars = field.allowed};
    return field.kind == FieldKind::Text ? promptText(tk, prompt) : promptNumber(tk, prompt);
}

}  // namespace kegl::tui
