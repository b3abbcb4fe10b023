// The floor of a round trip through a pseudo-terminal: a program that sends
// back every byte it reads, at once, in raw mode.
#include <termios.h>
#include <unistd.h>

int main() {
    termios t{};
    if (tcgetattr(0, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(0, TCSANOW, &t);
    }
    char buf[4096];
    for (;;) {
        const ssize_t n = read(0, buf, sizeof buf);
        if (n <= 0) return 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(1, buf + done, static_cast<size_t>(n - done));
            if (w <= 0) return 1;
            done += w;
        }
    }
}
