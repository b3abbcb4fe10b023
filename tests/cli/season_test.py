#!/usr/bin/env python3
"""keglomat season on the test season (tests/season/test_season.txt, bowled
by tools/mksample through the league night).

What the outputs should hold is worked out here from the week files
themselves, read by this script's own reader of the league file's layout
(header lines 1 to 11 with the counts, the week and the date; then each
team's name and 16 numbers with its bowlers' names and 16 numbers each; the
36 high scores; the substitutes), not by the program: which file holds each
week (of two, the later saved), who bowled which games each week (a
bowler followed by team, position and name, a substitute by name, on the
weeks it bowled), each week's points (points to date less the week
before's) and places (the standings sheet's exchange sort on won x 100000 +
pins), and the leaders by their rules. The text (its tables read by column),
weeks.csv and teams.csv (read with the csv module), every page of the site
(read with html.parser) and the book (read back with pdftotext, a team's
chart looked at with pdftoppm) are compared with that."""
import csv
import glob
import html.parser
import io
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

program, season_dir = sys.argv[1], sys.argv[2]
failures = []
checks = 0


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
        print("FAILED:", what)
    return ok


# ---- the week files, read here ----

def read_week(path):
    lines = open(path, "rb").read().decode("cp437").split("\r\n")
    numbers = lambda i: [float(x) for x in lines[i].split()]
    first = lines[0].split(",")
    counts, settings, limits = numbers(3), numbers(4), numbers(10)
    week = {"league": first[0], "date": " ".join(first[4].split()), "mixed": lines[1].split(",")[2],
            "teams": int(counts[2]), "per_team": int(counts[3]), "week": int(settings[3]),
            "ppg": int(counts[5]), "pps": int(counts[6]), "games": int(limits[6]), "file": os.path.basename(path)}
    at = 11

    def record():
        nonlocal at
        name, slots = lines[at], [float(lines[at + 1 + i]) for i in range(16)]
        at += 17
        return name, slots

    week["team_rows"], week["rosters"] = [], []
    for _ in range(week["teams"]):
        week["team_rows"].append(record())
        week["rosters"].append([record() for _ in range(week["per_team"])])
    at += 2 * 36
    week["subs"] = [record() for _ in range(int(counts[4]))]
    return week


files = [f for f in glob.glob(os.path.join(season_dir, "*"))
         if re.fullmatch(r"\d\d[^.]*\.kgl", os.path.basename(f), re.I) and not os.path.basename(f).startswith("00")]
candidates = {}
for f in sorted(files):
    w = read_week(f)
    candidates.setdefault(w["week"], []).append(((os.stat(f).st_mtime_ns, os.path.basename(f)), w))
weeks = [max(c, key=lambda x: x[0])[1] for _, c in sorted(candidates.items())]
twice = [c for c in candidates.values() if len(c) > 1]
check(len(weeks) == 8 and len(twice) == 1 and len(files) == 9, "the test season: eight weeks, one of them saved twice")
league = weeks[-1]
gpn = league["games"]

# Who bowled what. A bowler: its key, name, team (0 for a substitute),
# position, sex, and its weeks; a week line: (week index, games, absent
# flags, series, handicap bowled, average, new handicap, pins, games, kept).
bowlers, order_seen = {}, []


def line_of(wi, slots):
    games = [abs(slots[g]) if g < gpn else 0.0 for g in range(4)]
    absent = [slots[g] < 0 and g < gpn for g in range(4)]
    return {"week": wi, "games": games, "absent": absent, "series": slots[4], "hdcp": slots[12],
            "average": slots[5], "new": slots[13], "pins": slots[6], "bowled": slots[7], "kept": slots[9] == 2,
            "high_game": slots[10], "high_series": slots[11]}


def no_game_bowled(w):
    return not any(w["games"][g] > 0 and not w["absent"][g] for g in range(4))


week_lines = []
for wi, w in enumerate(weeks):
    lines = []
    for t, roster in enumerate(w["rosters"], 1):
        for p, (name, slots) in enumerate(roster, 1):
            if not (name.strip() or slots[6] > 0):
                continue
            key = (t, p, name.strip())
            lines.append((key, slots))
    for name, slots in w["subs"]:
        if name.strip() and (any(slots[g] != 0 for g in range(4)) or slots[4] > 0):
            lines.append((("sub", name.strip()), slots))
    for key, slots in lines:
        if key not in bowlers:
            bowlers[key] = {"key": key, "name": key[-1], "team": 0 if key[0] == "sub" else key[0],
                            "position": 0 if key[0] == "sub" else key[1], "weeks": []}
        b = bowlers[key]
        b["woman"] = slots[8] == 2
        line = line_of(wi, slots)
        line["file_high_game"] = line["high_game"]
        if b["team"] == 0:
            # A league night leaves a substitute's high game alone: it is the
            # best game of the weeks he bowled.
            line["high_game"] = max([line["high_game"]] + [w["high_game"] for w in b["weeks"]] +
                                    [g for g, a in zip(line["games"], line["absent"]) if not a])
        b["weeks"].append(line)
    week_lines.append([key for key, _ in lines])

# The order every output shows them in: the teams' bowlers by team, position
# and first week, then the substitutes by first week and name.
shown = sorted(bowlers.values(), key=lambda b: (b["team"] == 0, b["team"], b["position"],
                                               b["weeks"][0]["week"], b["name"]))
for i, b in enumerate(shown):
    b["order"] = i
check(any(b["team"] == 0 and b["weeks"][0]["week"] == 4 for b in shown), "a substitute who first bowls in week 5")
check(sum(1 for b in shown if b["team"] == 6 and b["position"] == 1) == 2, "a new bowler in a position from week 6")
check(any(a for b in shown for w in b["weeks"] for a in w["absent"]), "absent games")
check(any(b["team"] and no_game_bowled(w) for b in shown for w in b["weeks"]), "weeks a bowler bowled no game of")
check(any(b["team"] == 0 and w["file_high_game"] == 0 < w["high_game"] for b in shown for w in b["weeks"]),
      "a substitute whose week files keep no high game")

# The teams' weeks.
teams = []
for t in range(league["teams"]):
    teams.append({"number": t + 1, "name": weeks[-1]["team_rows"][t][0], "weeks": []})
at_stake = gpn * league["ppg"] + league["pps"]
for wi, w in enumerate(weeks):
    rows = []
    for t, (name, s) in enumerate(w["team_rows"], 1):
        rows.append({"team": t, "won": s[6], "pins": s[5], "games": s[7], "series": s[4],
                     "hseries": s[4] + s[15], "lost": at_stake * s[7] / gpn - s[6], "high_game": s[8],
                     "high_series": s[9], "average": int((s[5] + 0.0005) / s[7]) if s[7] > 0 else 0})
    # The standings sheet's exchange sort, ties and all.
    for i in range(len(rows)):
        for j in range(i + 1, len(rows)):
            if rows[i]["won"] * 100000 + rows[i]["pins"] < rows[j]["won"] * 100000 + rows[j]["pins"]:
                rows[i], rows[j] = rows[j], rows[i]
    for place, row in enumerate(rows, 1):
        team = teams[row["team"] - 1]
        before = team["weeks"][-1]["won"] if team["weeks"] else 0
        # Known from the week before, or from none for week 1.
        follows = weeks[wi - 1]["week"] == w["week"] - 1 if wi > 0 else w["week"] == 1
        team["weeks"].append(dict(row, place=place, week_points=row["won"] - before if follows else None))
    w["standing"] = [row["team"] for row in rows]


def in_force(b, e):
    if e > 0 and b["weeks"][e - 1]["average"] > 0:
        return b["weeks"][e - 1]["average"]
    if e == 0 and b["weeks"][0]["kept"] and b["weeks"][0]["average"] > 0:
        return b["weeks"][0]["average"]
    return None


leaders = {"improved": [], "games": [], "series": [], "over": []}
for b in shown:
    last = b["weeks"][-1]
    firsts = [w["average"] for w in b["weeks"] if w["average"] > 0]
    if last["bowled"] >= 9 and firsts:
        leaders["improved"].append((-(last["average"] - firsts[0]), b["order"], b, firsts[0], last["average"]))
    best_game, best_series, over = None, None, 0
    for e, w in enumerate(b["weeks"]):
        for g in range(4):
            if w["absent"][g] or w["games"][g] <= 0:
                continue
            if best_game is None or w["games"][g] > best_game[0]:
                best_game = (w["games"][g], w["week"])
            if in_force(b, e) is not None and w["games"][g] > in_force(b, e):
                over += 1
        if w["series"] > 0 and (best_series is None or w["series"] > best_series[0]):
            best_series = (w["series"], w["week"])
    if best_game:
        leaders["games"].append((-best_game[0], best_game[1], b["order"], b, best_game[0], best_game[1]))
    if best_series:
        leaders["series"].append((-best_series[0], best_series[1], b["order"], b, best_series[0], best_series[1]))
    if over:
        leaders["over"].append((-over, b["order"], b, over))
for k in leaders:
    leaders[k] = sorted(leaders[k], key=lambda x: x[:3] if k in ("games", "series") else x[:2])[:5]


def team_name(b):
    return "Substitute" if b["team"] == 0 else teams[b["team"] - 1]["name"]


def num(v):
    if v is None:
        return ""
    return ("%d" % v) if v == int(v) else ("%g" % v)


def game_shown(w, g, mark):
    if w["games"][g] == 0 and not w["absent"][g]:
        return "-"
    return num(w["games"][g]) + (mark if w["absent"][g] else "")


def bowler_row(b, w, mark):
    """A bowler's week as every output lists it after the week: a week he
    bowled no game of shows its series as absent."""
    return ([num(w["hdcp"])] + [game_shown(w, g, mark) for g in range(gpn)] +
            ["absent" if no_game_bowled(w) else num(w["series"])] +
            [num(w[k]) for k in ("average", "new", "pins", "bowled")])


def run(*args, cwd=None):
    return subprocess.run([program, "season", *args], cwd=cwd, capture_output=True)


with tempfile.TemporaryDirectory() as work:
    # The season from a copy, with the times the files were saved.
    folder = os.path.join(work, "weeks")
    shutil.copytree(season_dir, folder)

    # ---- the text ----
    text = run(folder)
    check(text.returncode == 0, "text: status 0")
    (_, early), (_, late) = sorted(twice[0], key=lambda x: x[0])
    check(text.stderr.decode() == "keglomat season: %s and %s both hold week %d: %s, saved last, is used\n" %
          (early["file"], late["file"], late["week"], late["file"]), "text: the week saved twice is the one message: " +
          text.stderr.decode())
    check(text.stdout.endswith(b"\r\n") and b"\n" not in text.stdout.replace(b"\r\n", b""), "text: CR LF lines")
    lines = text.stdout.decode("cp437").split("\r\n")

    def tables_after(lines, heading_of):
        """Each section whose heading heading_of names: the rows under its rule."""
        found = {}
        for i, l in enumerate(lines):
            key = heading_of(l)
            if key is None or i + 2 >= len(lines) or not lines[i + 2].startswith("---"):
                continue
            rows, j = [], i + 3
            while j < len(lines) and lines[j].strip():
                rows.append(lines[j])
                j += 1
            found[key] = rows
        return found

    def bowler_heading(l):
        for b in shown:
            where = "Substitute" if b["team"] == 0 else "%s, position %d" % (team_name(b), b["position"])
            if l == "%s (%s) - %s" % (b["name"], "F" if b["woman"] else "M", where):
                return b["order"]
        return None

    def check_bowler_tables(lines, what):
        found = tables_after(lines, bowler_heading)
        check(len(found) == len(shown), what + ": every bowler's weeks, %d of %d" % (len(found), len(shown)))
        for b in shown:
            want = [[str(weeks[w["week"]]["week"])] + bowler_row(b, w, "a") for w in b["weeks"]]
            got = [r.split() for r in found.get(b["order"], [])]
            check(got == want, what + ": the weeks of " + b["name"])

    check_bowler_tables(lines, "text")
    team_tables = tables_after(lines, lambda l: next((t["number"] for t in teams
                                                      if l == "Team %d  %s" % (t["number"], t["name"])), None))
    for t in teams:
        want = [[str(weeks[i]["week"])] + weeks[i]["date"].split() +
                [str(tw["place"])] + ([] if tw["week_points"] is None else ["%.1f" % tw["week_points"]]) +
                ["%.1f" % tw["won"], "%.1f" % tw["lost"],
                 num(tw["series"]), num(tw["hseries"]), num(tw["pins"])] for i, tw in enumerate(t["weeks"])]
        check([r.split() for r in team_tables.get(t["number"], [])] == want, "text: the weeks of team " + t["name"])
    table = lines.index(next(l for l in lines if l.startswith("Week  Date")))
    for i, w in enumerate(weeks):
        leader = teams[w["standing"][0] - 1]
        row = lines[table + 2 + i]
        check(row[:4].strip() == str(w["week"]) and row[6:26].strip() == w["date"] and
              row[28:48].strip() == leader["name"] and float(row[50:56]) == leader["weeks"][i]["won"] and
              row[58:].strip() == w["file"], "text: the table of weeks, week %d: %s" % (w["week"], row))

    def leader_rows(lines, title):
        at = lines.index(title)
        rows, j = [], at + 3
        while lines[j].strip():
            rows.append((lines[j][:22].strip(), lines[j][22:43].strip(), lines[j][43:].split()))
            j += 1
        return rows

    def leaders_want(kind):
        if kind == "improved":
            return [(b["name"], team_name(b), [num(f), num(n), num(n - f)]) for _, _, b, f, n in leaders[kind]]
        if kind == "over":
            return [(b["name"], team_name(b), [str(o)]) for _, _, b, o in leaders[kind]]
        return [(b["name"], team_name(b), [str(weeks[w]["week"]), num(s)]) for _, _, _, b, s, w in leaders[kind]]

    for title, kind in (("Most improved average (bowlers of at least 9 games)", "improved"),
                        ("High games", "games"), ("High series", "series"), ("Most games over the average", "over")):
        check(leader_rows(lines, title) == leaders_want(kind), "text: " + title)

    # ---- the tables ----
    tables = os.path.join(work, "tables")
    made = run(folder, "--csv", tables)
    check(made.returncode == 0 and made.stdout == b"", "csv: status 0, nothing on standard output")
    check(sorted(os.listdir(tables)) == ["teams.csv", "weeks.csv"], "csv: weeks.csv and teams.csv")
    for name in ("weeks.csv", "teams.csv"):
        raw = open(os.path.join(tables, name), "rb").read()
        check(raw.startswith(b"\xef\xbb\xbf") and raw.endswith(b"\r\n") and b"\n" not in raw.replace(b"\r\n", b""),
              name + ": UTF-8 with its mark, CR LF lines")
    rows = list(csv.reader(io.open(os.path.join(tables, "weeks.csv"), encoding="utf-8-sig", newline="")))
    check(rows[0] == ["week", "date", "team", "position", "name", "sex", "game 1", "game 2", "game 3", "game 4",
                      "series", "handicap bowled", "average after", "handicap after", "pins after", "games after",
                      "absent 1", "absent 2", "absent 3", "absent 4"], "weeks.csv: its header")
    want = []
    for wi, keys in enumerate(week_lines):
        for key in keys:
            b = bowlers[key]
            w = next(x for x in b["weeks"] if x["week"] == wi)
            want.append([str(weeks[wi]["week"]), weeks[wi]["date"], "" if b["team"] == 0 else team_name(b),
                         "sub" if b["team"] == 0 else str(b["position"]), b["name"], "F" if b["woman"] else "M"] +
                        [num(g) for g in w["games"]] +
                        [num(w[k]) for k in ("series", "hdcp", "average", "new", "pins", "bowled")] +
                        ["1" if a else "0" for a in w["absent"]])
    check(rows[1:] == want, "weeks.csv: a row for each bowler and week, as the week files say")
    check(any('"Ace"' in r[4] for r in rows), "weeks.csv: a name with quotes reads back whole")
    rows = list(csv.reader(io.open(os.path.join(tables, "teams.csv"), encoding="utf-8-sig", newline="")))
    want = [[str(weeks[i]["week"]), weeks[i]["date"], str(t["number"]), t["name"], str(tw["place"]),
             num(tw["week_points"]), num(tw["won"]), num(tw["lost"]), num(tw["series"]), num(tw["hseries"]),
             num(tw["pins"]), num(tw["games"])] for i in range(len(weeks)) for t in teams for tw in [t["weeks"][i]]]
    check(rows[1:] == want, "teams.csv: a row for each team and week")

    # ---- the site ----
    site = os.path.join(work, "site")
    made = run(folder, "--html", site)
    check(made.returncode == 0 and made.stdout == b"", "site: status 0")

    class Page(html.parser.HTMLParser):
        """Tables (caption, header, rows of cells: text, link, absent or
        not), the links and images, and the nesting of the tags."""
        void = {"meta", "img", "br"}

        def __init__(self):
            super().__init__(convert_charrefs=True)
            self.stack, self.errors, self.refs, self.tables = [], [], [], []
            self.cell, self.title = None, ""

        def handle_starttag(self, tag, attrs):
            a = dict(attrs)
            if tag in ("script", "link", "iframe", "object", "embed"):
                self.errors.append("<%s> fetches or runs something" % tag)
            for name in ("src", "href"):
                if name in a:
                    self.refs.append(a[name])
            if tag == "table":
                self.tables.append({"caption": "", "head": [], "rows": []})
            elif tag == "tr" and self.tables:
                self.row = []
            elif tag in ("td", "th"):
                self.cell = {"text": "", "href": None, "absent": False, "head": tag == "th"}
            elif tag == "a" and self.cell is not None:
                self.cell["href"] = a.get("href")
            elif tag == "span" and self.cell is not None and a.get("class") == "absent":
                self.cell["absent"] = True
            if tag not in self.void:
                self.stack.append(tag)

        def handle_endtag(self, tag):
            if not self.stack or self.stack[-1] != tag:
                self.errors.append("</%s> closes %s" % (tag, self.stack[-1] if self.stack else "nothing"))
                return
            self.stack.pop()
            if tag in ("td", "th"):
                self.row.append(self.cell)
                self.cell = None
            elif tag == "tr":
                if self.row and self.row[0]["head"]:
                    self.tables[-1]["head"] = [c["text"] for c in self.row]
                else:
                    self.tables[-1]["rows"].append(self.row)

        def handle_data(self, data):
            if self.cell is not None:
                self.cell["text"] += data
            elif "caption" in self.stack:
                self.tables[-1]["caption"] += data
            elif "title" in self.stack:
                self.title += data

    pages = {}
    for root, _, names in os.walk(site):
        for name in names:
            if name.endswith(".html"):
                raw = open(os.path.join(root, name), "rb").read().decode("utf-8")
                p = Page()
                p.feed(raw)
                p.close()
                p.raw = raw
                pages[os.path.relpath(os.path.join(root, name), site)] = p
    for name, p in pages.items():
        check(not p.errors and not p.stack, name + ": well formed: " + "; ".join(p.errors + p.stack))
        for ref in p.refs:
            check(not re.match(r"[a-z]+:|//|/", ref) and os.path.isfile(os.path.join(site, ref.split("#")[0])),
                  name + ": a link to a file of the site: " + ref)
    check(len(pages) == 1 + len(weeks) + len(teams) + len(shown),
          "site: an index, and a page for every week, team and bowler: %d pages" % len(pages))

    def table(p, caption):
        return next((t for t in p.tables if t["caption"] == caption), None)

    def texts(row):
        return [c["text"] for c in row]

    # A bowler's page is found through the weeks' score tables; the same
    # bowler is always the same page, two bowlers never one.
    page_of = {}
    for wi, w in enumerate(weeks):
        p = pages.get("week-%d.html" % w["week"])
        if not check(p is not None, "site: the page of week %d" % w["week"]):
            continue
        scores = table(p, "Scores of week %d" % w["week"])
        got = scores["rows"] if scores else []
        check(len(got) == len(week_lines[wi]), "site: every line of week %d" % w["week"])
        for row, key in zip(got, week_lines[wi]):
            b = bowlers[key]
            e = next(x for x in b["weeks"] if x["week"] == wi)
            check(texts(row) == [b["name"], team_name(b)] + bowler_row(b, e, ""), "site: week %d, %s" % (w["week"], b["name"]))
            check([c["absent"] for c in row[3:4 + gpn]] == e["absent"][:gpn] + [no_game_bowled(e)],
                  "site: absent games and weeks of " + b["name"])
            page_of.setdefault(key, row[0]["href"])
            check(page_of[key] == row[0]["href"], "site: one page for " + b["name"])
        standings = table(p, "Standings after week %d" % w["week"])
        want = [[str(tw["place"]), t["name"], num(tw["week_points"])] +
                [num(tw[k]) for k in ("won", "lost", "pins", "games", "average", "high_game", "high_series")]
                for t in (teams[n - 1] for n in w["standing"]) for tw in [t["weeks"][wi]]]
        check(standings is not None and [texts(r) for r in standings["rows"]] == want,
              "site: the standings after week %d" % w["week"])
    check(len(set(page_of.values())) == len(shown), "site: a page of its own for every bowler")
    for key, href in page_of.items():
        b = bowlers[key]
        p = pages[href]
        history = table(p, "The weeks")
        want = [[str(weeks[w["week"]]["week"])] + bowler_row(b, w, "") for w in b["weeks"]]
        check(history is not None and [texts(r) for r in history["rows"]] == want, "site: the page of " + b["name"])
        check(p.title == b["name"] + " - " + league["league"], "site: the title of %s: %s" % (b["name"], p.title))
        check('src="charts/%s.svg"' % href[:-5] in p.raw, "site: the chart of " + b["name"])

    index = pages["index.html"]
    standings = table(index, "Standings after week %d" % weeks[-1]["week"])
    want = [[str(tw["place"]), t["name"]] +
            [num(tw[k]) for k in ("won", "lost", "pins", "games", "average", "high_game", "high_series")]
            for t in (teams[n - 1] for n in weeks[-1]["standing"]) for tw in [t["weeks"][-1]]]
    check(standings is not None and [texts(r) for r in standings["rows"]] == want, "index: the latest standings")
    for row in standings["rows"] if standings else []:
        t = next(t for t in teams if t["name"] == row[1]["text"])
        history = table(pages[row[1]["href"]], "The weeks")
        want = [[str(weeks[i]["week"]), weeks[i]["date"], str(tw["place"]), num(tw["week_points"]), num(tw["won"]),
                 num(tw["lost"]), num(tw["series"]), num(tw["hseries"]), num(tw["pins"])]
                for i, tw in enumerate(t["weeks"])]
        check(history is not None and [texts(r) for r in history["rows"]] == want, "site: the page of " + t["name"])
    averages = table(index, "Averages after week %d" % weeks[-1]["week"])
    latest = [bowlers[k] for k in week_lines[-1] if bowlers[k]["team"]] + [b for b in shown if b["team"] == 0]
    want = sorted(([b["name"], team_name(b)] + [num(b["weeks"][-1][k]) for k in
                                                ("average", "new", "pins", "bowled", "high_game", "high_series")]
                   for b in latest), key=lambda r: -float(r[2]))
    check(averages is not None and [texts(r) for r in averages["rows"]] == want, "index: the averages")
    weeks_table = next((t for t in index.tables if t["head"][:2] == ["Week", "Date"]), None)
    want = [[str(w["week"]), w["date"], teams[w["standing"][0] - 1]["name"],
             num(teams[w["standing"][0] - 1]["weeks"][i]["won"])] for i, w in enumerate(weeks)]
    check(weeks_table is not None and [texts(r) for r in weeks_table["rows"]] == want, "index: the weeks")
    for caption, kind in (("Most improved average (bowlers of at least 9 games)", "improved"),
                          ("High games", "games"), ("High series", "series"), ("Most games over the average", "over")):
        t = table(index, caption)
        check(t is not None and [(r[0]["text"], r[1]["text"], texts(r)[2:]) for r in t["rows"]] == leaders_want(kind),
              "index: " + caption)
    # Escaped and in Unicode: the names come back as they were typed.
    names = [c["text"] for p in pages.values() for t in p.tables for r in t["rows"] for c in r]
    for name in ("Spare Me <3", "Pins & Needles", "Björk's Bowlers", 'Ray "Ace" Duval', "Zoë Brandt", "Ümit Çelik"):
        check(name in names, "site: the name " + name)
    check("Spare Me <3" not in "".join(p.raw for p in pages.values()), "site: < is escaped")

    # A file of the site that cannot be written is named: the largest, held
    # to one byte less than its size (the signal of that ignored, so that
    # the write fails instead of ending the run).
    sizes = {os.path.relpath(os.path.join(r, n), site): os.path.getsize(os.path.join(r, n))
             for r, _, ns in os.walk(site) for n in ns}
    limit = max(sizes.values()) - 1

    def held_to_limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

    too_large = subprocess.run([program, "season", folder, "--html", os.path.join(work, "site2")],
                               capture_output=True, preexec_fn=held_to_limit)
    message = too_large.stderr.decode().splitlines()[-1] if too_large.stderr else ""
    check(too_large.returncode == 1 and any(message == "keglomat season: %s: file too large" %
                                            os.path.join(work, "site2", name)
                                            for name, size in sizes.items() if size > limit),
          "site: the file that could not be written is named: " + message)
    check(not os.path.exists(os.path.join(work, "site2")), "site: nothing of it is left")

    # ---- the book ----
    book = os.path.join(work, "season.pdf")
    made = run(folder, "--pdf", book)
    check(made.returncode == 0 and made.stdout == b"", "book: status 0")
    got = subprocess.run(["pdftotext", "-fixed", "6.6", book, "-"], capture_output=True, text=True).stdout
    book_pages = [[l.rstrip() for l in p.split("\n")] for p in got.rstrip("\f").split("\f")]
    margin = min(len(l) - len(l.lstrip()) for p in book_pages for l in p if l.strip())
    book_lines = [l[margin:] for p in book_pages for l in p]
    starts = [p[0][margin:] if p and p[0] else "" for p in book_pages]
    check([s for s in starts if s.startswith("Team ")] == ["Team %d  %s" % (t["number"], t["name"]) for t in teams],
          "book: a page for each team, in order")
    check(book_pages[0][0][margin:] == league["league"], "book: the league first")
    check_bowler_tables(book_lines, "book")
    for title, kind in (("High games", "games"), ("Most games over the average", "over")):
        check(leader_rows(book_lines, title) == leaders_want(kind), "book: " + title)
    # The first team's page as an image: its chart's two lines, drawn in the
    # place's blue and the points' green.
    team_page = starts.index("Team 1  " + teams[0]["name"]) + 1
    # Its place axis, read back as the words left of the chart between the
    # titles "Place" and "Points to date": every place of the six teams.
    got = subprocess.run(["pdftotext", "-bbox", "-f", str(team_page), "-l", str(team_page), book, "-"],
                         capture_output=True, text=True).stdout
    words = [(float(x0), float(y0), float(x1), html.unescape(w)) for x0, y0, x1, w in re.findall(
        r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>', got)]
    place = next((w for w in words if w[3] == "Place" and w[0] < 150), None)
    points = next((w for w in words if place and w[3] == "Points" and w[1] > place[1] and w[0] < 150), None)
    ticks = [w[3] for w in words if place and points and place[1] < w[1] < points[1] and w[2] < place[0]]
    check(ticks == [str(p) for p in range(1, len(teams) + 1)], "book: the place axis marks every place: %s" % ticks)
    subprocess.run(["pdftoppm", "-r", "50", "-f", str(team_page), "-l", str(team_page), "-singlefile", book,
                    os.path.join(work, "team")], check=True)
    ppm = open(os.path.join(work, "team.ppm"), "rb").read()
    header = ppm.split(b"\n", 3)
    pixels = header[3]
    colours = {tuple(pixels[i:i + 3]) for i in range(0, len(pixels), 3)}
    near = lambda c, want: any(all(abs(a - b) < 40 for a, b in zip(x, want)) for x in c)
    check(near(colours, (31, 120, 181)) and near(colours, (43, 161, 43)), "book: a team's chart is drawn")

print("%d of %d checks failed" % (len(failures), checks) if failures else "season: all %d checks passed" % checks)
sys.exit(1 if failures else 0)
