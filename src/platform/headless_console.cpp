/*
 * Replays a queue of scripted keys in place of a keyboard and records what is shown. An untimed
 * wait takes the next script entry; a queued signal leaves as a SessionEnd exception instead of a
 * key. Keys typed during other waits have their own queue, and a pipe beside it makes them
 * noticeable to a caller that polls descriptors.
 */
#include "platform/headless_console.h"

#include <fcntl.h>
#include <unistd.h>

namespace kegl::platform {

HeadlessConsole::WakePipe::~WakePipe() {
    for (int fd : fds_)
        if (fd >= 0) ::close(fd);
}

// The pipe is made on the first ring, so wakeDescriptors() is empty until then. Both ends are
// non-blocking: drain() stops at an empty pipe instead of waiting, and a byte lost to a full one
// does no harm, as that pipe is readable already.
void HeadlessConsole::WakePipe::ring() {
    if (fds_[0] < 0 && ::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) fds_[0] = fds_[1] = -1;
    if (fds_[1] < 0) return;
    const char b = 0;
    [[maybe_unused]] const ssize_t n = ::write(fds_[1], &b, 1);
}

void HeadlessConsole::WakePipe::drain() {
    char buf[16];
    while (fds_[0] >= 0 && ::read(fds_[0], buf, sizeof buf) > 0) {
    }
}

void HeadlessConsole::typeWhileWaiting(const Key& k) {
    typedWhileWaiting_.push_back(k);
    wake_.ring();
}

std::vector<int> HeadlessConsole::wakeDescriptors() const {
    if (wake_.readEnd() < 0) return {};
    return {wake_.readEnd()};
}

bool HeadlessConsole::escapeTyped() {
    wake_.drain();
    for (auto k = typedWhileWaiting_.begin(); k != typedWhileWaiting_.end(); ++k) {
        if (key::charCode(*k) == key::Esc) {
            // Keys typed before the Escape go with it, later ones stay: of a, Esc, b only b is
            // left.
            typedWhileWaiting_.erase(typedWhileWaiting_.begin(), k + 1);
            return true;
        }
    }
    return false;
}

void HeadlessConsole::type(const std::string& text) {
    for (char c : text) script_.push_back(Key(1, c));
}

void HeadlessConsole::present(const ScreenImage& screen) {
    last_ = screen;
    ++presents_;
    if (keepAll_) all_.push_back(screen);
}

void HeadlessConsole::throwSignal(const Key& k) {
    const int signal = static_cast<unsigned char>(k[2]);
    throw SessionEnd(signal, "ended by signal " + std::to_string(signal));
}

void HeadlessConsole::pushSignal(int signal) {
    script_.push_back(Key{'\0', '\xFF', static_cast<char>(signal)});
}

Key HeadlessConsole::readKey() {
    // Recorded before the script is looked at, so a wait that ends in an exception leaves its
    // screen too.
    if (keepScreens_) atKeyWaits_.push_back(last_);
    if (script_.empty())
        throw ScriptExhausted("headless console: the key script ran out after " +
                              std::to_string(keysRead_) + " keys");
    Key k = script_.front();
    script_.pop_front();
    if (isSignal(k)) throwSignal(k);
    ++keysRead_;
    // The keyboard flips its own Insert state.
    if (key::isExtended(k) && key::scanCode(k) == key::Ins) toggles_.insert = !toggles_.insert;
    return k;
}

std::optional<Key> HeadlessConsole::readKey(int timeoutMs) {
    // Timed waits end at once, as if the time had run out; the script is
    // kept for the next real key wait.
    timedWaits_.push_back(timeoutMs);
    // A signal ends a timed wait as it ends any other.
    if (!script_.empty() && isSignal(script_.front())) {
        const Key k = script_.front();
        script_.pop_front();
        throwSignal(k);
    }
    return std::nullopt;
}

void HeadlessConsole::showPicture(const Picture& picture) {
    pictures_.push_back(picture);
    readKey();
}

}  // namespace kegl::platform
