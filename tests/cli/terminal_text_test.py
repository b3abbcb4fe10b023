#!/usr/bin/env python3
"""keglomat sheet and keglomat season write text to standard output; a name
from a week file made elsewhere may hold bytes a terminal acts on (ESC, BEL,
BS, 0x01). Each command runs with its standard output on a real pty, under a
UTF-8 and under the C locale, and on a pipe: a terminal gets every byte as
the screen shows it (in UTF-8 the code page 437 glyph, the control codes'
pictures among them; under C their ASCII stand-ins) with only the line ends
and form feeds left, a pipe gets the bytes as they are."""
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import time
import tty

program, season_dir = sys.argv[1], sys.argv[2]
failures = []
TIMEOUT = 60  # seconds a command may take

NAME = b"Ann Smith"
HOSTILE = b"Ann \x1b[2J\x07\x08\x01Smith"
SHOWN = {"C.UTF-8": "Ann \u2190[2J\u2022\u25d8\u263aSmith".encode(), "C": b"Ann <[2J*#?Smith"}

# Code page 437 as the screen shows it: the control codes as pictures.
PICTURES = " \u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c" \
           "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"


def shown_in_utf8(data):
    out = []
    for b in data:
        if b in b"\r\n\f":
            out.append(chr(b))
        elif b < 32:
            out.append(PICTURES[b])
        elif b == 127:
            out.append("\u2302")
        else:
            out.append(bytes([b]).decode("cp437"))
    return "".join(out).encode()


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)
    return ok


def on_pty(args, env):
    """What the command wrote to a pty in raw mode (no line end added), and
    its exit status."""
    master, slave = pty.openpty()
    tty.setraw(slave)
    p = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=slave, stderr=subprocess.DEVNULL, env=env)
    os.close(slave)
    out, deadline = b"", time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if not select.select([master], [], [], 1)[0]:
            if p.poll() is not None:
                break
            continue
        try:
            chunk = os.read(master, 1 << 16)
        except OSError:  # the other side closed: all read
            break
        if not chunk:
            break
        out += chunk
    os.close(master)
    return out, p.wait(timeout=TIMEOUT)


with tempfile.TemporaryDirectory() as work:
    weeks = os.path.join(work, "weeks")
    shutil.copytree(season_dir, weeks)
    week = os.path.join(weeks, "08OCT27.KGL")
    data = open(week, "rb").read()
    check(data.count(b"\r\n" + NAME + b"\r\n") == 1, "the week file names Ann Smith once")
    open(week, "wb").write(data.replace(b"\r\n" + NAME + b"\r\n", b"\r\n" + HOSTILE + b"\r\n"))

    for what, args in (("sheet", [program, "sheet", "averages", week]), ("season", [program, "season", weeks])):
        piped = subprocess.run(args, capture_output=True, timeout=TIMEOUT)
        check(piped.returncode == 0 and HOSTILE in piped.stdout, what + ": a pipe takes the bytes as they are")
        for locale, shown in SHOWN.items():
            env = dict(os.environ, LC_ALL=locale, LANG=locale)
            got, status = on_pty(args, env)
            where = "%s on a terminal under %s" % (what, locale)
            check(status == 0, where + ": status 0")
            controls = sorted({b for b in got if b < 32 and b not in b"\r\n\f"})
            check(not controls, where + ": no control byte but the line ends: %s" % controls)
            check(shown in got, where + ": the name as the screen shows it: " + repr(shown))
            if locale == "C":
                check(all(b < 128 for b in got) and len(got) == len(piped.stdout),
                      where + ": one ASCII character a byte")
            else:
                check(got == shown_in_utf8(piped.stdout), where + ": every byte as its glyph")

print("%d failed" % len(failures) if failures else "text on a terminal: all checks passed")
sys.exit(1 if failures else 0)
