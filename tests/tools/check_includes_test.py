#!/usr/bin/env python3
"""The layers' check on small trees of its own: each names its fault and
exits 1, a tree that keeps the layers exits 0."""
import os
import subprocess
import sys
import tempfile

checker = sys.argv[1]
cases = [
    ("a clean tree", {"league/league.h": "", "league/league.cpp": '#include "league/league.h"\n#include "platform/dosfs.h"\n',
                      "platform/dosfs.h": "", "tui/windows.h": '#include "platform/dosfs.h"\n'}, 0, None),
    ("the league includes the toolkit", {"league/league.cpp": '#include "tui/windows.h"\n', "tui/windows.h": ""}, 1,
     "league/league includes tui/windows: league knows nothing of tui"),
    ("an include upward", {"weekly/night.cpp": '#include "setup/rosters.h"\n', "setup/rosters.h": ""}, 1,
     "weekly/night includes setup/rosters, which is not below it"),
    ("a loop", {"tui/a.h": '#include "tui/b.h"\n', "tui/b.h": '#include "tui/a.h"\n'}, 1, "tui/a"),
]
failures = 0
for what, files, status, said in cases:
    with tempfile.TemporaryDirectory() as src:
        for name, text in files.items():
            os.makedirs(os.path.join(src, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(src, name), "w") as f:
                f.write(text)
        run = subprocess.run([sys.executable, checker, src], capture_output=True, text=True)
        told = run.stdout + run.stderr
        if run.returncode != status or (said and said not in told):
            failures += 1
            print("FAILED: %s: status %d, %r" % (what, run.returncode, told))
print("%d failed" % failures if failures else "the layers' check: all cases as expected")
sys.exit(1 if failures else 0)
