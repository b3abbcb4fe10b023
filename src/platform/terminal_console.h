// The console on a real terminal, through ncursesw.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"

namespace kegl::platform {

struct TerminalOptions {
    // Streams of the terminal; null means the process's own terminal.
    std::FILE* out = nullptr;
    std::FILE* in = nullptr;
    // Terminal type; empty means $TERM.
    std::string termType;
    // Install handlers for SIGINT, SIGTERM and SIGHUP, which end the key wait
    // then under way (or the next one) with SessionEnd, and for crash
    // signals, which restore the terminal.
    bool handleSignals = true;
};

class TerminalConsole : public Console {
public:
    explicit TerminalConsole(const TerminalOptions& options = {});
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void present(const ScreenImage& screen) override;
    Key readKey() override;
    std::optional<Key> readKey(int timeoutMs) override;
    bool keyWaiting() override;
    void flushKeys() override;
    KeyboardToggles toggles() const override;
    void sound(Sound s) override;
    void pause(int milliseconds) override;
    Date today() override;
    int videoMode() const override { return 3; }
    void suspend() override;
    void resume() override;
    void showPicture(const Picture& picture) override;
    std::vector<int> wakeDescriptors() const override;
    bool escapeTyped() override;
    void showNow() override;

    // Gives the terminal back for good (idempotent); also done by the destructor.
    void restore();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kegl::platform
