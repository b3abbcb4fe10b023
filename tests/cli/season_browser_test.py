#!/usr/bin/env python3
"""keglomat season --html on the test season, opened in a real browser: one
headless Chromium, driven over its DevTools pipe, loads every page of the
site from file://; every link must lead to a file of the site, every image
(the charts) must be loaded and decoded, and the browser must find as many
table rows as Python's html.parser does. At a desktop's width (1280 x 800)
and a phone's (390 x 844) no page may be wider than the window, and a table
wider than it scrolls in its own box. Every chart, opened as the image it
is, must hold its labels, ticks, key and axis titles as text the browser
reads. A screenshot of a bowler's chart must show the games' and the
average's colours."""
import html.parser
import json
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

program, season_dir = sys.argv[1], sys.argv[2]
failures = []
TIMEOUT = 60  # seconds any one answer of the browser may take


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)
    return ok


class Browser:
    """Chromium with its DevTools protocol on the descriptors 3 (what it
    reads) and 4 (what it writes), messages ended by a NUL byte."""

    def __init__(self, profile):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if not chromium:
            raise SystemExit("no chromium on PATH")
        to_browser, self.commands = os.pipe()
        self.answers, from_browser = os.pipe()

        def descriptors():
            a, b = os.dup(to_browser), os.dup(from_browser)
            os.dup2(a, 3)
            os.dup2(b, 4)

        args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + profile, "--remote-debugging-pipe", "--hide-scrollbars", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses root otherwise
        self.process = subprocess.Popen(args, preexec_fn=descriptors, close_fds=False, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        self.buffer, self.next_id, self.events = b"", 0, []

    def message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.answers], [], [], left)[0]:
                raise TimeoutError("the browser did not answer in time")
            chunk = os.read(self.answers, 1 << 16)
            if not chunk:
                raise EOFError("the browser ended")
            self.buffer += chunk
        m, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(m)

    def send(self, method, session=None, **params):
        self.next_id += 1
        m = {"id": self.next_id, "method": method, "params": params}
        if session:
            m["sessionId"] = session
        os.write(self.commands, json.dumps(m).encode() + b"\0")
        deadline = time.monotonic() + TIMEOUT
        while True:
            answer = self.message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer["result"]
            self.events.append(answer)

    def wait_for(self, event, session):
        deadline = time.monotonic() + TIMEOUT
        while True:
            for i, e in enumerate(self.events):
                if e.get("method") == event and e.get("sessionId") == session:
                    del self.events[i]
                    return e
            self.events.append(self.message(deadline))

    def close(self):
        try:
            self.send("Browser.close")
            self.process.wait(timeout=TIMEOUT)
        except Exception:
            self.process.kill()
            self.process.wait()


def png_rgb(data):
    """The pixels of an 8-bit RGB or RGBA PNG, as (width, height, rows of
    (r, g, b))."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "the screenshot is a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    step = {2: 3, 6: 4}[colour]
    raw, stride, rows, prior = zlib.decompress(idat), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b, c = prior[x], prior[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, step)])
        prior = line
    return width, height, rows


class Rows(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows = 0

    def handle_starttag(self, tag, attrs):
        self.rows += tag == "tr"


with tempfile.TemporaryDirectory() as work:
    site = os.path.join(work, "site")
    made = subprocess.run([program, "season", season_dir, "--html", site], capture_output=True)
    check(made.returncode == 0, "the site is written")
    pages = sorted(os.path.relpath(os.path.join(r, n), site) for r, _, ns in os.walk(site) for n in ns
                   if n.endswith(".html"))
    check(len(pages) > 40, "a site of every week, team and bowler: %d pages" % len(pages))
    site_root = os.path.realpath(site)

    browser = Browser(os.path.join(work, "profile"))
    try:
        target = browser.send("Target.createTarget", url="about:blank")["targetId"]
        tab = browser.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        browser.send("Page.enable", tab)
        browser.send("Emulation.setDeviceMetricsOverride", tab, width=1280, height=800, deviceScaleFactor=1,
                     mobile=False)
        what_is_there = ("JSON.stringify({title: document.title,"
                         " links: [...document.querySelectorAll('[href],[src]')].map(e => e.href || e.src),"
                         " images: [...document.images].map(i => [i.src, i.complete, i.naturalWidth]),"
                         " rows: document.querySelectorAll('tr').length})")
        for page in pages:
            url = "file://" + urllib.parse.quote(os.path.join(site_root, page))
            browser.send("Page.navigate", tab, url=url)
            browser.wait_for("Page.loadEventFired", tab)
            seen = json.loads(browser.send("Runtime.evaluate", tab, expression=what_is_there,
                                           returnByValue=True)["result"]["value"])
            check(seen["title"].strip() != "", page + ": opened, with a title")
            for link in seen["links"]:
                parts = urllib.parse.urlparse(link)
                path = os.path.realpath(urllib.parse.unquote(parts.path))
                check(parts.scheme == "file" and path.startswith(site_root + os.sep) and os.path.isfile(path),
                      page + ": a link to a file of the site: " + link)
            for src, complete, width in seen["images"]:
                check(complete and width > 0, page + ": the image is drawn: " + src)
            parser = Rows()
            parser.feed(open(os.path.join(site, page), encoding="utf-8").read())
            check(seen["rows"] == parser.rows and parser.rows > 1,
                  page + ": the browser finds the %d table rows html.parser finds (%d)" % (parser.rows, seen["rows"]))
            if page.startswith("bowler-") or page.startswith("team-"):
                check(len(seen["images"]) == 1, page + ": a chart")

        # At a desktop's and at a phone's width every page stays within the
        # window, and a table wider than it scrolls inside a box of its own.
        widths = ("JSON.stringify({page: document.documentElement.scrollWidth,"
                  " tables: [...document.querySelectorAll('table')].map(t => {"
                  "  const box = t.parentElement, style = getComputedStyle(box);"
                  "  return {table: t.getBoundingClientRect().width, box: box.clientWidth,"
                  "          right: box.getBoundingClientRect().right,"
                  "          scrolls: ['auto', 'scroll'].includes(style.overflowX)}; })})")
        for window, mobile in ((1280, False), (390, True)):
            browser.send("Emulation.setDeviceMetricsOverride", tab, width=window, height=844, deviceScaleFactor=1,
                         mobile=mobile)
            wide_tables = 0
            for page in pages:
                browser.send("Page.navigate", tab, url="file://" + urllib.parse.quote(os.path.join(site_root, page)))
                browser.wait_for("Page.loadEventFired", tab)
                seen = json.loads(browser.send("Runtime.evaluate", tab, expression=widths,
                                               returnByValue=True)["result"]["value"])
                check(seen["page"] <= window, "%s at %d px: within the window: %d px" % (page, window, seen["page"]))
                for i, t in enumerate(seen["tables"]):
                    wide_tables += t["table"] > t["box"]
                    check(t["right"] <= window and (t["table"] <= t["box"] or t["scrolls"]),
                          "%s at %d px: table %d (%d px) in a box of %d px that %s" %
                          (page, window, i + 1, t["table"], t["box"], "scrolls" if t["scrolls"] else "does not scroll"))
            if mobile:
                check(wide_tables > 0, "tables wider than a phone")

        # Every chart as the browser reads it: its texts are text.
        charts = sorted(os.listdir(os.path.join(site, "charts")))
        check(len(charts) == len([p for p in pages if p.startswith(("bowler-", "team-"))]), "a chart for each")
        for chart in charts:
            browser.send("Page.navigate", tab, url="file://" + os.path.join(site_root, "charts", chart))
            browser.wait_for("Page.loadEventFired", tab)
            words = json.loads(browser.send("Runtime.evaluate", tab, returnByValue=True, expression=(
                "JSON.stringify([...document.querySelectorAll('text')].map(t => t.textContent))"))["result"]["value"])
            want = {"week", "place", "points", "Place", "Points to date"} if chart.startswith("team-") else \
                {"week", "pins", "game", "absent", "average"}
            check(want <= set(words) and any(w.isdigit() for w in words),
                  "charts/%s: its labels, ticks, key and axis titles as text: %s" % (chart, words))
        browser.send("Emulation.setDeviceMetricsOverride", tab, width=1280, height=800, deviceScaleFactor=1,
                     mobile=False)

        # A bowler's chart as the browser shows it.
        browser.send("Page.navigate", tab, url="file://" + os.path.join(site_root, "bowler-ann-smith.html"))
        browser.wait_for("Page.loadEventFired", tab)
        box = json.loads(browser.send("Runtime.evaluate", tab, returnByValue=True, expression=(
            "JSON.stringify(document.querySelector('img.chart').getBoundingClientRect())"))["result"]["value"])
        shot = browser.send("Page.captureScreenshot", tab, format="png", clip={
            "x": box["x"], "y": box["y"], "width": box["width"], "height": box["height"], "scale": 1})
        width, height, rows = png_rgb(__import__("base64").b64decode(shot["data"]))
        colours = {}
        for row in rows:
            for p in row:
                colours[p] = colours.get(p, 0) + 1
        near = lambda want: sum(n for c, n in colours.items() if all(abs(a - b) < 30 for a, b in zip(c, want)))
        check(width >= 600 and height >= 200, "the chart is shown at its size: %d x %d" % (width, height))
        check(near((255, 255, 255)) < width * height * 0.98, "the chart is not blank")
        check(near((31, 120, 181)) > 30, "the chart shows the games")
        check(near((230, 84, 13)) > 30, "the chart shows the running average")
    finally:
        browser.close()

print("%d failed" % len(failures) if failures else "season in a browser: all checks passed")
sys.exit(1 if failures else 0)
