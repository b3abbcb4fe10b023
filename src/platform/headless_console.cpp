#include "platform/headless_console.h"

namespace kegl::platform {

void HeadlessConsole::type(const std::string& text) {
    for (char c : text) script_.push_back(Key(1, c));
}

void HeadlessConsole::present(const ScreenImage& screen) {
    last_ = screen;
    ++presents_;
    if (keepAll_) all_.push_back(screen);
}

Key HeadlessConsole::readKey() {
    if (keepScreens_) atKeyWaits_.push_back(last_);
    if (script_.empty())
        throw ScriptExhausted("headless console: the key script ran out after " +
                              std::to_string(keysRead_) + " keys");
    Key k = script_.front();
    script_.pop_front();
    ++keysRead_;
    // The keyboard flips its own Insert state.
    if (key::isExtended(k) && key::scanCode(k) == key::Ins) toggles_.insert = !toggles_.insert;
    return k;
}

std::optional<Key> HeadlessConsole::readKey(int timeoutMs) {
    // Timed waits end at once, as if the time had run out; the script is
    // kept for the next real key wait.
    timedWaits_.push_back(timeoutMs);
    return std::nullopt;
}

}  // namespace kegl::platform
