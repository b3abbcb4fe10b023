// A console without a terminal, for tests: keys come from a script, timed
// waits return at once, and what was shown and sounded is recorded.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace kegl::platform {

// Thrown when a test's key script is used up: the run ends with a clear
// failure instead of waiting for a key that never comes.
class ScriptExhausted : public SessionEnd {
public:
    explicit ScriptExhausted(const std::string& what) : SessionEnd(0, what) {}
};

class HeadlessConsole : public Console {
public:
    // Keys to be read, in order.
    void pushKey(const Key& k) { script_.push_back(k); }
    // Each character of text as one key.
    void type(const std::string& text);
    // The signal arrives while the program waits for the key after those
    // pushed so far: that wait ends with SessionEnd.
    void pushSignal(int signal);
    // A key typed while the program waits outside the console (a print
    // job): the wake-up descriptor becomes readable, and escapeTyped()
    // finds it there; key waits do not read it.
    void typeWhileWaiting(const Key& k);
    std::size_t keysLeft() const { return script_.size() + typedWhileWaiting_.size(); }

    // What the screen looked like at the last present (the screen a
    // waiting widget showed), and at each key wait so far.
    const ScreenImage& lastPresent() const { return last_; }
    const std::vector<ScreenImage>& screensAtKeyWaits() const { return atKeyWaits_; }
    int presentCount() const { return presents_; }
    void keepScreensAtKeyWaits(bool on) { keepScreens_ = on; }
    // Every screen presented, for tests of animations.
    void keepAllPresents(bool on) { keepAll_ = on; }
    const std::vector<ScreenImage>& allPresents() const { return all_; }

    const std::vector<Sound>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }
    const std::vector<int>& timedWaits() const { return timedWaits_; }
    int pauses() const { return pauses_; }
    // The time all pauses would have taken.
    long pausedMs() const { return pausedMs_; }

    void setToday(const Date& d) { today_ = d; }
    void setVideoMode(int mode) { videoMode_ = mode; }
    void setToggles(const KeyboardToggles& t) { toggles_ = t; }
    bool suspended() const { return suspended_; }
    int suspendCount() const { return suspends_; }
    // Every picture shown, in order.
    const std::vector<Picture>& pictures() const { return pictures_; }

    void present(const ScreenImage& screen) override;
    Key readKey() override;
    std::optional<Key> readKey(int timeoutMs) override;
    bool keyWaiting() override { return !script_.empty(); }
    // A script is what the user will type next, not keys already typed
    // ahead, so emptying the keyboard buffer leaves it alone.
    void flushKeys() override {}
    KeyboardToggles toggles() const override { return toggles_; }
    void sound(Sound s) override { sounds_.push_back(s); }
    void pause(int milliseconds) override {
        ++pauses_;
        if (milliseconds > 0) pausedMs_ += milliseconds;
    }
    Date today() override { return today_; }
    int videoMode() const override { return videoMode_; }
    void suspend() override {
        suspended_ = true;
        ++suspends_;
    }
    void resume() override { suspended_ = false; }
    // Recorded, then a key of the script ends it.
    void showPicture(const Picture& picture) override;
    std::vector<int> wakeDescriptors() const override;
    bool escapeTyped() override;

private:
    std::deque<Key> script_;
    std::deque<Key> typedWhileWaiting_;
    // Readable while keys typed during a wait are there to be found.
    class WakePipe {
    public:
        WakePipe() = default;
        WakePipe(WakePipe&& o) noexcept { swap(o); }
        WakePipe& operator=(WakePipe&& o) noexcept {
            swap(o);
            return *this;
        }
        ~WakePipe();
        void ring();
        void drain();
        int readEnd() const { return fds_[0]; }

    private:
        void swap(WakePipe& o) noexcept {
            std::swap(fds_[0], o.fds_[0]);
            std::swap(fds_[1], o.fds_[1]);
        }
        int fds_[2] = {-1, -1};
    };
    WakePipe wake_;
    // Keys of the script that stand for a signal: NUL, 0xFF, the number.
    static bool isSignal(const Key& k) { return k.size() == 3 && k[0] == '\0' && k[1] == '\xFF'; }
    [[noreturn]] static void throwSignal(const Key& k);
    std::size_t keysRead_ = 0;
    ScreenImage last_{};
    std::vector<ScreenImage> atKeyWaits_;
    bool keepScreens_ = true;
    bool keepAll_ = false;
    std::vector<ScreenImage> all_;
    int presents_ = 0;
    std::vector<Sound> sounds_;
    std::vector<int> timedWaits_;
    int pauses_ = 0;
    long pausedMs_ = 0;
    KeyboardToggles toggles_{};
    Date today_{2, 3, 1990, 5};
    int videoMode_ = 3;
    bool suspended_ = false;
    int suspends_ = 0;
    std::vector<Picture> pictures_;
};

}  // namespace kegl::platform
