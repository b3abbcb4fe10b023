// Keys fed to a widget's pure step one after the other, as tables of the
// stepper tests do: the state after the last key, what that key did, and
// how often the error tone sounded on the way.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "tui/widget.h"

namespace kegl::testing {

template <class S>
struct Walk {
    S state;
    tui::Outcome last;
    int tones = 0;
};

// Extended keys go in whole; any other part is typed character by character.
inline std::vector<platform::Key> keysOf(const std::vector<platform::Key>& parts) {
    std::vector<platform::Key> out;
    for (const platform::Key& part : parts) {
        if (platform::key::isExtended(part)) {
            out.push_back(part);
            continue;
        }
        for (char c : part) out.push_back(platform::Key(1, c));
    }
    return out;
}

template <class S, class Step>
Walk<S> walk(S state, const std::vector<platform::Key>& parts, Step step) {
    Walk<S> w{state, {}};
    for (const platform::Key& key : keysOf(parts)) {
        const tui::Stepped<S> next = step(w.state, key);
        w.state = next.state;
        w.last = next.outcome;
        w.tones += next.outcome.tone ? 1 : 0;
    }
    return w;
}

}  // namespace kegl::testing
