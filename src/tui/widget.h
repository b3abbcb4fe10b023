// How a widget takes its keys. A widget is a state, a pure step from one
// state to the next for a key, with an outcome that says what the key did,
// and a drawing of the state; one driver runs any of them against the
// console, and sets the status word lastKey from the outcome that ends it.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "tui/keyboard.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/toolkit.h"

namespace kegl::tui {

// What one key did to a widget.
enum class Effect {
    None,    // nothing to show
    Moved,   // the state changed: what changed is drawn
    Redraw,  // the whole widget is drawn again
    Help,    // a help topic is shown, then the widget goes on
    Done,    // the widget ends
};

struct Outcome {
    Effect effect = Effect::None;
    // Done: what lastKey becomes (0 Enter, 27 Esc, the scan code of the key
    // that ended it); none leaves lastKey as it was.
    std::optional<int> status{};
    // Help: the topic; none is currentHelpTopic.
    std::optional<int> topic{};
    bool tone = false;  // the error tone sounds
    bool operator==(const Outcome&) const = default;

    static Outcome stay() { return {}; }
    static Outcome moved() { return {Effect::Moved}; }
    static Outcome redraw() { return {Effect::Redraw}; }
    static Outcome errorTone() { return {.tone = true}; }
    static Outcome help(std::optional<int> topic = std::nullopt) { return {Effect::Help, std::nullopt, topic}; }
    static Outcome done(int status) { return {Effect::Done, status}; }
    static Outcome escape() { return done(platform::key::Esc); }
    static Outcome doneQuietly() { return {Effect::Done}; }
};

// What a widget answered and how it was left, as its call returns them: the
// key that ended it (0 Enter or a normal end, 27 Esc, the scan code of an
// exit key such as Up or PgDn) and, for a field, the text.
struct Answer {
    std::string text{};
    int key = 0;
    bool escaped() const { return key == platform::key::Esc; }
    bool operator==(const Answer&) const = default;
};

// The entry picked from a list (1..count; 0 when none was, after Esc) and
// the key that ended the list.
struct Pick {
    int entry = 0;
    int key = 0;
    bool escaped() const { return key == platform::key::Esc; }
    bool operator==(const Pick&) const = default;
};

// A state after a key, and what the key did.
template <class S>
struct Stepped {
    S state;
    Outcome outcome;
    bool operator==(const Stepped&) const = default;
};

// How F1 shows a topic (showHelp, from a layer the driver does not see).
using HelpViewer = int (*)(Toolkit& tk, int topic);

// A widget's fixed part (where it stands, what it shows) over its State:
//   step(state, key) -> Stepped<State>, pure; a widget that types follows
//     the keyboard's toggles as they stood when it waited: step(state,
//     key, toggles);
//   draw(tk, state): the whole widget, into the windows it has open;
//   update(tk, before, after), when it has one: only what changed.
template <class W>
concept Widget = requires(const W& w, Toolkit& tk, const typename W::State& s, const platform::Key& key,
                          const platform::KeyboardToggles& toggles) {
    w.draw(tk, s);
    requires requires { { w.step(s, key) } -> std::same_as<Stepped<typename W::State>>; } ||
                 requires { { w.step(s, key, toggles) } -> std::same_as<Stepped<typename W::State>>; };
};

// Draws the widget and gives it keys until it is done; the state it ended
// in. Help is shown with the cursor hidden, then the widget is drawn anew.
template <Widget W>
typename W::State drive(Toolkit& tk, const W& w, typename W::State state, HelpViewer help = nullptr) {
    using State = typename W::State;
    constexpr bool drawsChanges = requires(const State& s) { w.update(tk, s, s); };
    w.draw(tk, state);
    for (;;) {
        // The keyboard's toggles before the wait: Ins flips them as it is read.
        const platform::KeyboardToggles toggles = tk.console.toggles();
        const platform::Key key = readKey(tk);
        // The state goes to the step and comes back, and is kept aside only
        // for a widget that draws what changed: a field's line is not
        // copied at every key.
        std::optional<State> before;
        if constexpr (drawsChanges) before = state;
        Stepped<State> next = [&] {
            if constexpr (requires { w.step(std::move(state), key, toggles); })
                return w.step(std::move(state), key, toggles);
            else
                return w.step(std::move(state), key);
        }();
        state = std::move(next.state);
        const Outcome& o = next.outcome;
        if (o.tone) beep(tk);
        switch (o.effect) {
            case Effect::None:
                break;
            case Effect::Moved:
                if constexpr (drawsChanges)
                    w.update(tk, *before, state);
                else
                    w.draw(tk, state);
                break;
            case Effect::Redraw:
                w.draw(tk, state);
                break;
            case Effect::Help:
                if (help != nullptr) {
                    const bool visible = tk.screen.cursor.visible;
                    showCursor(tk, false);
                    help(tk, o.topic.value_or(tk.currentHelpTopic));
                    showCursor(tk, visible);
                    w.draw(tk, state);
                }
                break;
            case Effect::Done:
                if (o.status) tk.lastKey = *o.status;
                return state;
        }
    }
}

}  // namespace kegl::tui
