#!/usr/bin/env python3
"""keglomat season on the test season (tests/season/test_season.txt, bowled
by tools/mksample through the league night).

What the outputs should hold is worked out here from the week files
themselves, read by this script's own reader of the league file's layout
(header lines 1 to 11 with the counts, the week, the date and the starting
lane; then each team's name and 16 numbers with its bowlers' names and 16
numbers each; the 36 high scores; the substitutes; the substitute lines of
those who bowled for two teams), and from the league's lane schedule file
(its count, then a line of three-character fields a week), not by the
program: which file holds each week (of two, the later saved), who bowled
which games each week and for which team (a substitute by the file's lines,
else by the team whose games its own bowlers leave short by his), what each
team did (bowled, forfeit, absent, made up: absent in the week's earlier
file), each lane pair's games, series and points, each week's points
(points to date less the week before's) and places (the standings sheet's
exchange sort on won x 100000 + pins), the leaders (men and women apart,
scratch and with handicap, ties sharing a place), the awards and the
schedule ahead. The text (its tables read by column), weeks.csv and
teams.csv (read with the csv module), every page of the site (read with
html.parser) and the book (read back with pdftotext and pdfinfo, a team's
chart looked at with pdftoppm) are compared with that."""
import csv
import glob
import html.parser
import io
import itertools
import math
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

program, season_dir, data_dir = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []
checks = 0
MADE = "2026-11-01"  # SOURCE_DATE_EPOCH below: the day every output says it was made
EPOCH = "1793534400"  # 2026-11-01 12:00 UTC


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
            "scratch": lines[1].split(",")[3], "teams": int(counts[2]), "per_team": int(counts[3]),
            "week": int(settings[3]), "lane": int(settings[6]), "rounds": int(limits[4]),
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
    week["sub_lines"] = []
    if at < len(lines) and lines[at] == "SUBSTITUTE LINES":
        for l in lines[at + 2:at + 2 + int(lines[at + 1])]:
            v = [float(x) for x in l.split()]
            week["sub_lines"].append({"team": int(v[0]), "sub": int(v[1]), "games": v[2:6], "hdcp": v[6]})
    return week


files = [f for f in glob.glob(os.path.join(season_dir, "*"))
         if re.fullmatch(r"\d\d[^.]*\.kgl", os.path.basename(f), re.I) and not os.path.basename(f).startswith("00")]
candidates = {}
for f in sorted(files):
    w = read_week(f)
    candidates.setdefault(w["week"], []).append(((os.stat(f).st_mtime_ns, os.path.basename(f)), w))
weeks = [max(c, key=lambda x: x[0])[1] for _, c in sorted(candidates.items())]
earlier = {n: [w for k, w in c if w is not max(c, key=lambda x: x[0])[1]] for n, c in candidates.items()}
twice = sorted((c for c in candidates.values() if len(c) > 1), key=lambda c: c[0][1]["week"])
check(len(weeks) == 8 and len(twice) == 2 and len(files) == 10, "the test season: eight weeks, two of them saved twice")
league = weeks[-1]
gpn = league["games"]
check(league["mixed"] == "Y", "the test season is a mixed league")

# The league's lane schedule, as the night reads it: the week's line is line
# week - position rounds after the count.
lane_lines = open(os.path.join(data_dir, "%dLanes.dat" % league["teams"]), encoding="ascii").read().splitlines()
lane_count = int(lane_lines[0].split(",")[0])


def lane_order(week_number):
    i = week_number - league["rounds"]
    if i < 1 or i >= len(lane_lines):
        return None
    order = [int(lane_lines[i][3 * g:3 * g + 3]) for g in range(lane_count)]
    return order if sorted(order) == list(range(1, league["teams"] + 1)) else None


def status_in(w, t):
    if w["team_rows"][t - 1][1][4] > 0:
        return "bowled"
    if any(slots[g] != 0 for _, slots in w["rosters"][t - 1] for g in range(gpn)) or \
            any(l["team"] == t for l in w["sub_lines"]):
        return "forfeit"
    return "absent"


# Who bowled what. A bowler: its key, name, team (0 for a substitute),
# position, sex, and its weeks; a week line: (week index, games, absent
# flags, series, handicap bowled, average, new handicap, pins, games, kept,
# the team bowled for).
bowlers = {}


def line_of(wi, slots):
    games = [abs(slots[g]) if g < gpn else 0.0 for g in range(4)]
    absent = [slots[g] < 0 and g < gpn for g in range(4)]
    return {"week": wi, "games": games, "absent": absent, "series": slots[4], "hdcp": slots[12],
            "average": slots[5], "new": slots[13], "pins": slots[6], "bowled": slots[7], "kept": slots[9] == 2,
            "high_game": slots[10], "high_series": slots[11]}


def no_game_bowled(w):
    return not any(w["games"][g] > 0 and not w["absent"][g] for g in range(4))


def bowled_games(w):
    return [w["games"][g] for g in range(4) if w["games"][g] > 0 and not w["absent"][g]]


week_lines = []  # per week: (bowler key, the bowler's entry index)
for wi, w in enumerate(weeks):
    lines = []
    for t, roster in enumerate(w["rosters"], 1):
        for p, (name, slots) in enumerate(roster, 1):
            if not (name.strip() or slots[6] > 0):
                continue
            line = line_of(wi, slots)
            line["team"] = t
            lines.append(((t, p, name.strip()), line, slots))
    subs = []
    for n, (name, slots) in enumerate(w["subs"], 1):
        if not name.strip() or not (any(slots[g] != 0 for g in range(4)) or slots[4] > 0):
            continue
        told = [l for l in w["sub_lines"] if l["sub"] == n]
        for l in told:
            line = line_of(wi, slots)
            line["games"] = [abs(l["games"][g]) if g < gpn else 0.0 for g in range(4)]
            line["absent"] = [l["games"][g] < 0 and g < gpn for g in range(4)]
            line["series"] = sum(v for v in l["games"][:gpn] if v > 0)
            line["hdcp"], line["team"] = l["hdcp"], l["team"]
            subs.append((("sub", name.strip()), line, slots, True))
        if not told:
            line = line_of(wi, slots)
            line["team"] = 0
            subs.append((("sub", name.strip()), line, slots, False))
    # The team of a line the file does not tell: the team whose games its
    # own bowlers leave short by exactly his (or theirs).
    short = {}
    for t in range(1, w["teams"] + 1):
        row = w["team_rows"][t - 1][1]
        if row[4] > 0:
            short[t] = [row[g] - sum(abs(s[g]) for _, s in w["rosters"][t - 1]) for g in range(gpn)]
    for _, line, _, told in subs:
        if told and line["team"] in short:
            short[line["team"]] = [a - b for a, b in zip(short[line["team"]], line["games"])]
    open_lines = [x for x in subs if not x[3]]
    for t, want in sorted(short.items()):
        if any(v < 0 for v in want) or not any(want):
            continue
        found = next((c for n in range(1, 4) for c in itertools.combinations(open_lines, n)
                      if [sum(x[1]["games"][g] for x in c) for g in range(gpn)] == want), None)
        for x in found or ():
            x[1]["team"] = t
            open_lines.remove(x)
    keys = []
    for key, line, slots, *told in lines + subs:
        if key not in bowlers:
            bowlers[key] = {"key": key, "name": key[-1], "team": 0 if key[0] == "sub" else key[0],
                            "position": 0 if key[0] == "sub" else key[1], "weeks": []}
        b = bowlers[key]
        b["woman"] = slots[8] == 2
        line["file_high_game"] = line["high_game"]
        b["weeks"].append(line)
        keys.append((key, len(b["weeks"]) - 1))
    # A league night leaves a substitute's high game alone: it is the best
    # game of the weeks he bowled, every line of them.
    for b in bowlers.values():
        if b["team"] == 0 and b["weeks"][-1]["week"] == wi:
            this = [x for x in b["weeks"] if x["week"] == wi]
            before = [x for x in b["weeks"] if x["week"] < wi]
            high = max([before[-1]["high_game"] if before else 0] + [x["high_game"] for x in this] +
                       [g for x in this for g in bowled_games(x)])
            for x in this:
                x["high_game"] = high
    week_lines.append(keys)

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
check(any(len({x["team"] for x in b["weeks"] if x["week"] == wi}) == 2 for b in shown if b["team"] == 0
          for wi in range(len(weeks))), "a substitute who bowled for two teams in one night")
check(any(b["team"] == 0 and 0 < x["team"] and not any(l["sub"] for l in weeks[x["week"]]["sub_lines"])
          for b in shown for x in b["weeks"]), "a substitute's team told by the team's games")

# The teams' weeks.
teams = []
for t in range(league["teams"]):
    teams.append({"number": t + 1, "name": weeks[-1]["team_rows"][t][0], "weeks": []})
at_stake = gpn * league["ppg"] + league["pps"]
for wi, w in enumerate(weeks):
    rows = []
    for t, (name, s) in enumerate(w["team_rows"], 1):
        st = status_in(w, t)
        if st != "absent" and any(status_in(e, t) == "absent" for e in earlier[w["week"]]):
            st = "made up"
        rows.append({"team": t, "won": s[6], "pins": s[5], "games": s[7], "series": s[4],
                     "hseries": s[4] + s[15], "lost": at_stake * s[7] / gpn - s[6], "high_game": s[8],
                     "high_series": s[9], "average": int((s[5] + 0.0005) / s[7]) if s[7] > 0 else 0,
                     "status": st, "scratch": s[0:gpn], "hgames": [s[g] + s[10 + g] for g in range(gpn)]})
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
statuses = {tw["status"] for t in teams for tw in t["weeks"]}
check(statuses == {"bowled", "forfeit", "made up"}, "the test season's teams bowled, forfeited and made a week up: %s"
      % statuses)


# Each week's lane pairs, scored here from the team rows, shown when they
# give the week's points.
def award(a, b, pts):
    return (pts, 0) if a > b else (0, pts) if b > a else (pts / 2, pts / 2)


for wi, w in enumerate(weeks):
    order, w["matches"] = lane_order(w["week"]), []
    if order is None:
        continue
    for k in range(len(order) // 2):
        sides = []
        for t in order[2 * k:2 * k + 2]:
            tw = teams[t - 1]["weeks"][wi]
            sides.append({"team": t, "scratch": tw["scratch"], "hgames": tw["hgames"], "series": tw["series"],
                          "hseries": tw["hseries"], "gp": 0, "sp": 0, "status": tw["status"]})
        a, b = sides
        bowled = a["series"] + b["series"] != 0
        if bowled:
            for g in range(gpn):
                pa, pb = award(a["hgames"][g], b["hgames"][g], league["ppg"])
                a["gp"] += pa
                b["gp"] += pb
            if league["pps"] > 0:
                a["sp"], b["sp"] = award(a["hseries"], b["hseries"], league["pps"])
        w["matches"].append({"lanes": "%d-%d" % (w["lane"] + 2 * k, w["lane"] + 2 * k + 1), "sides": sides,
                             "bowled": bowled})
    if any(teams[x["team"] - 1]["weeks"][wi]["week_points"] not in (None, x["gp"] + x["sp"])
           for m in w["matches"] for x in m["sides"]):
        w["matches"] = []
check(all(w["matches"] for w in weeks), "every week's pairs are the lane schedule's")


def in_force(b, e):
    while e > 0 and b["weeks"][e - 1]["week"] == b["weeks"][e]["week"]:
        e -= 1
    if e > 0 and b["weeks"][e - 1]["average"] > 0:
        return b["weeks"][e - 1]["average"]
    if e == 0 and b["weeks"][0]["kept"] and b["weeks"][0]["average"] > 0:
        return b["weeks"][0]["average"]
    return None


def places(values):
    out = []
    for i, v in enumerate(values):
        out.append(out[-1] if i > 0 and v == values[i - 1] else i + 1)
    return out


def ranked(cands):
    """(value, week, order, bowler): highest first, ties sharing places, up to
    the fifth place."""
    cands = sorted(cands, key=lambda c: (-c[0], c[1], c[2]))
    return [(p,) + c for p, c in zip(places([c[0] for c in cands]), cands) if p <= 5]


# The leaders: men and women apart, scratch and with handicap.
leader_lists = []
for group, woman in (("Men", False), ("Women", True)):
    for kind in ("average", "game", "series"):
        for hdcp in (False, True):
            cands = []
            for b in shown:
                if b["woman"] != woman:
                    continue
                if kind == "average":
                    last = b["weeks"][-1]
                    if last["bowled"] >= 9 and last["average"] > 0:
                        cands.append((last["average"] + (last["new"] if hdcp else 0), -1, b["order"], b))
                    continue
                best = None
                for w in b["weeks"]:
                    if kind == "game":
                        vals = [g + (w["hdcp"] if hdcp else 0) for g in bowled_games(w)]
                    else:
                        vals = [w["series"] + (gpn * w["hdcp"] if hdcp else 0)] if w["series"] > 0 else []
                    for v in vals:
                        if best is None or v > best[0]:
                            best = (v, w["week"])
                if best:
                    cands.append((best[0], best[1], b["order"], b))
            title = "%s: high %s%s, %s" % (group, kind, " (at least 9 games)" if kind == "average" else "",
                                           "with handicap" if hdcp else "scratch")
            leader_lists.append((title, kind, ranked(cands)))
over = []
for b in shown:
    n = sum(1 for e, w in enumerate(b["weeks"]) for g in bowled_games(w)
            if in_force(b, e) is not None and g > in_force(b, e))
    if n:
        over.append((n, -1, b["order"], b))
over = ranked(over)
check(any(len(set(p for p, *_ in entries)) < len(entries) for _, _, entries in leader_lists) or
      len(set(p for p, *_ in over)) < len(over), "leaders tied on a place")

# The awards: the improvement on the entered average or the first three
# weeks', honour scores, the champions of the season and of each half.
HONOUR_GAME, HONOUR_SERIES, HALVES = 230, 640, 4
improved = []
for b in shown:
    now = b["weeks"][-1]["average"]
    first = b["weeks"][0]
    if first["kept"] and first["average"] > 0 and in_force(b, 0) is not None:
        before, entered = in_force(b, 0), True
    else:
        seen, games = [], []
        for w in b["weeks"]:
            if w["week"] not in seen:
                seen.append(w["week"])
            if len(seen) > 3:
                break
            games += bowled_games(w)
        if not games:
            continue
        before, entered = math.trunc(sum(games) / len(games) + 0.001), False
    if now > 0:
        improved.append((b, before, entered, now))
improved.sort(key=lambda x: -(x[3] - x[1]))
improved = [(p,) + x for p, x in zip(places([x[3] - x[1] for x in improved]), improved)]
check(any(x[3] for x in improved), "improvements on entered averages")
honour_games = sorted([(b, w["week"], g) for b in shown for w in b["weeks"] for g in bowled_games(w)
                       if g >= HONOUR_GAME], key=lambda x: x[1])
honour_series = sorted([(b, w["week"], w["series"]) for b in shown for w in b["weeks"] if w["series"] >= HONOUR_SERIES],
                       key=lambda x: x[1])
check(honour_games and honour_series, "honour scores at the test's thresholds")


def won_by(t, up_to):
    won = 0
    for wi, w in enumerate(weeks):
        if w["week"] <= up_to:
            won = teams[t - 1]["weeks"][wi]["won"]
    return won


def leader_of(after, up_to):
    pts = [(won_by(t["number"], up_to) - (won_by(t["number"], after) if after else 0), t["number"]) for t in teams]
    best = max(p for p, _ in pts)
    return [n for p, n in pts if p == best], best


champion = teams[weeks[-1]["standing"][0] - 1]
halves = [leader_of(0, HALVES), leader_of(HALVES, weeks[-1]["week"])]

# The schedule ahead: each week after the last that the lane schedule has a
# line for, a week apart, the week of SKIP off.
SKIP = "2026-11-10"
ahead, day = [], None
y, m, d = (int(x) for x in "2026-10-27".split("-"))
import datetime
day = datetime.date(2026, 10, 27)
check(weeks[-1]["date"] == "October 27 2026", "the last week's date")
for n in range(weeks[-1]["week"] + 1, 100):
    order = lane_order(n)
    if order is None:
        break
    day += datetime.timedelta(days=7)
    off = []
    while day.isoformat() == SKIP:
        off.append(day.isoformat())
        day += datetime.timedelta(days=7)
    ahead.append({"week": n, "date": day.isoformat(), "off": off,
                  "pairs": [(order[2 * k], order[2 * k + 1]) for k in range(len(order) // 2)]})
check(len(ahead) > 10 and ahead[1]["off"] == [SKIP], "weeks ahead, one after a week off")


def iso(w):
    mo = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]
    month, dd, yy = w["date"].split()
    return "%s-%02d-%02d" % (yy, mo.index(month) + 1, int(dd))


def team_name(b):
    return "Substitute" if b["team"] == 0 else teams[b["team"] - 1]["name"]


def line_team(b, w):
    t = b["team"] or w["team"]
    return teams[t - 1]["name"] if t else "Substitute"


def num(v):
    if v is None:
        return ""
    return ("%d" % v) if v == int(v) else ("%g" % v)


def game_shown(w, g, mark):
    if w["games"][g] == 0 and not w["absent"][g]:
        return "-"
    return num(w["games"][g]) + (mark if w["absent"][g] else "")


def bowler_row(b, w, mark, to_date=True):
    """A bowler's week as every output lists it after the week: a week he
    bowled no game of shows its series as absent."""
    return ([num(w["hdcp"])] + [game_shown(w, g, mark) for g in range(gpn)] +
            ["absent" if no_game_bowled(w) else num(w["series"])] +
            [num(w[k]) for k in (("average", "new", "pins", "bowled") if to_date else ("average", "new"))])


def subs_of(t):
    """The substitutes who bowled for team t and the week numbers."""
    out = []
    for b in shown:
        if b["team"] == 0:
            ns = []
            for w in b["weeks"]:
                if w["team"] == t and weeks[w["week"]]["week"] not in ns:
                    ns.append(weeks[w["week"]]["week"])
            if ns:
                out.append((b, ns))
    return out


def final_averages():
    latest = [bowlers[k] for k, _ in week_lines[-1] if bowlers[k]["team"]] + [b for b in shown if b["team"] == 0]
    return sorted(latest, key=lambda b: -b["weeks"][-1]["average"])


ENV = dict(os.environ, SOURCE_DATE_EPOCH=EPOCH)


def run(*args, cwd=None, env=ENV, prog=None):
    return subprocess.run([prog or program, "season", *args], cwd=cwd, capture_output=True, env=env)


with tempfile.TemporaryDirectory() as work:
    # The season from a copy, with the times the files were saved.
    folder = os.path.join(work, "weeks")
    shutil.copytree(season_dir, folder)
    options = ["--honour-game", str(HONOUR_GAME), "--honour-series", str(HONOUR_SERIES), "--halves", str(HALVES),
               "--skip", SKIP]

    # ---- the text ----
    text = run(folder, *options)
    check(text.returncode == 0, "text: status 0")
    want_err = ""
    for c in twice:
        (_, early), (_, late) = sorted(c, key=lambda x: x[0])
        want_err += "keglomat season: %s and %s both hold week %d: %s, saved last, is used\n" % (
            early["file"], late["file"], late["week"], late["file"])
    check(text.stderr.decode() == want_err, "text: the weeks saved twice are the only messages: " + text.stderr.decode())
    check(text.stdout.endswith(b"\r\n") and b"\n" not in text.stdout.replace(b"\r\n", b""), "text: CR LF lines")
    lines = text.stdout.decode("cp437").split("\r\n")
    check(lines[2] == "Made by keglomat season on " + MADE, "text: the day it was made: " + lines[2])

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
        after = 11 + 6 * gpn + 1
        for b in shown:
            # A substitute's team as far as the line has room: from column after + 38.
            want = [[str(weeks[w["week"]]["week"])] + bowler_row(b, w, "a") +
                    ([line_team(b, w)[:79 - after - 37]] if b["team"] == 0 and w["team"] else []) for w in b["weeks"]]
            got = [r[:after + 36].split() + ([r[after + 37:].strip()] if r[after + 37:].strip() else [])
                   for r in found.get(b["order"], [])]
            check(got == want, what + ": the weeks of " + b["name"])

    check_bowler_tables(lines, "text")

    def team_rows_text(rows):
        return [[r[:4].strip(), r[5:17].strip(), r[18:26].strip()] + r[26:].split() for r in rows]

    def team_want(t):
        return [[str(weeks[i]["week"]), iso(weeks[i]), tw["status"], str(tw["place"])] +
                ([] if tw["week_points"] is None else ["%.1f" % tw["week_points"]]) +
                ["%.1f" % tw["won"], "%.1f" % tw["lost"]] +
                ([num(tw["series"]), num(tw["hseries"])] if tw["status"] in ("bowled", "made up") else ["-", "-"]) +
                [num(tw["pins"])] for i, tw in enumerate(t["weeks"])]

    team_tables = tables_after(lines, lambda l: next((t["number"] for t in teams
                                                      if l == "Team %d  %s" % (t["number"], t["name"])), None))
    for t in teams:
        check(team_rows_text(team_tables.get(t["number"], [])) == team_want(t), "text: the weeks of team " + t["name"])
        at = lines.index("Team %d  %s" % (t["number"], t["name"]))
        subs_text = []
        if "Substitutes who bowled for the team" in lines[at:at + 30]:
            j = lines.index("Substitutes who bowled for the team", at) + 1
            while lines[j].strip():
                subs_text.append((lines[j][:24].strip(), lines[j][24:].strip()))
                j += 1
        check(subs_text == [(b["name"], ("weeks " if len(ns) > 1 else "week ") + ", ".join(map(str, ns)))
                            for b, ns in subs_of(t["number"])], "text: the substitutes of " + t["name"])
    table = lines.index(next(l for l in lines if l.startswith("Week  Date")))
    for i, w in enumerate(weeks):
        leader = teams[w["standing"][0] - 1]
        row = lines[table + 2 + i]
        check(row[:4].strip() == str(w["week"]) and row[6:26].strip() == w["date"] and
              row[28:48].strip() == leader["name"] and float(row[50:56]) == leader["weeks"][i]["won"] and
              row[58:].strip() == w["file"], "text: the table of weeks, week %d: %s" % (w["week"], row))

    def final_standings_want():
        return [[str(tw["place"]), t["name"]] + [num(tw[k]) if k not in ("won", "lost") else "%.1f" % tw[k]
                                                 for k in ("won", "lost", "pins", "games", "average", "high_game",
                                                           "high_series")]
                for t in (teams[n - 1] for n in weeks[-1]["standing"]) for tw in [t["weeks"][-1]]]

    def final_standings_got(lines):
        found = tables_after(lines, lambda l: 1 if l == "Final standings after week %d" % weeks[-1]["week"] else None)
        return [[r[:5].strip(), r[7:28].strip()] + r[28:].split() for r in found.get(1, [])]

    check(final_standings_got(lines) == final_standings_want(), "text: the final standings")

    def final_averages_got(lines):
        found = tables_after(lines, lambda l: 1 if l == "Final averages after week %d" % weeks[-1]["week"] else None)
        return [[r[:22].strip(), r[22:43].strip()] + r[43:].split() for r in found.get(1, [])]

    averages_want = [[b["name"], team_name(b)] + [num(b["weeks"][-1][k]) for k in
                                                  ("average", "new", "pins", "bowled", "high_game", "high_series")]
                     for b in final_averages()]
    check(final_averages_got(lines) == averages_want, "text: the final averages")

    def matches_got(lines, w):
        found = tables_after(lines, lambda l: 1 if l == "The matches of week %d, %s" % (w["week"], w["date"]) else None)
        out, side = [], None
        for r in found.get(1, []):
            if r.startswith("          with handicap"):
                side["h"] = r[36:].split()
            else:
                side = {"lanes": r[:8].strip(), "team": r[8:28].strip(), "status": r[28:36].strip(),
                        "n": r[36:].split()}
                out.append(side)
        return out

    def matches_want(w):
        out = []
        for m in w["matches"]:
            for i, x in enumerate(m["sides"]):
                games = x["status"] in ("bowled", "made up")
                out.append({"lanes": m["lanes"] if i == 0 else "", "team": teams[x["team"] - 1]["name"],
                            "status": x["status"],
                            "n": ([num(v) for v in x["scratch"]] + [num(x["series"])] if games else ["-"] * (gpn + 1)) +
                                 (["%.1f" % x["gp"], "%.1f" % x["sp"]] if m["bowled"] else []),
                            "h": [num(v) for v in x["hgames"]] + [num(x["hseries"])]})
        return out

    for w in weeks:
        check(matches_got(lines, w) == matches_want(w), "text: the matches of week %d" % w["week"])

    def leader_rows(lines, title):
        at = lines.index(title)
        rows, j = [], at + 3
        while lines[j].strip():
            rows.append((lines[j][:5].strip(), lines[j][7:29].strip(), lines[j][29:50].strip(), lines[j][50:].split()))
            j += 1
        return rows

    def leaders_want(kind, entries):
        if kind == "average":
            return [(str(p), b["name"], team_name(b), [num(v)]) for p, v, _, _, b in entries]
        if kind == "over":
            return [(str(p), b["name"], team_name(b), [num(v)]) for p, v, _, _, b in entries]
        return [(str(p), b["name"], team_name(b), [str(weeks[w]["week"]), num(v)]) for p, v, w, _, b in entries]

    for title, kind, entries in leader_lists:
        check(leader_rows(lines, title) == leaders_want(kind, entries), "text: " + title)
    check(leader_rows(lines, "Most games over the average") == leaders_want("over", over), "text: games over")

    # The awards.
    at = lines.index("Champions")
    check(lines[at + 1].strip() == "The season: %s (%s points)" % (champion["name"], num(champion["weeks"][-1]["won"])),
          "text: the champion: " + lines[at + 1])
    for k, (what, (ts, pts)) in enumerate((("First half (weeks 1 to %d)" % HALVES, halves[0]),
                                           ("Second half (weeks %d to %d)" % (HALVES + 1, weeks[-1]["week"]),
                                            halves[1]))):
        check(lines[at + 2 + k].strip() == "%s: %s (%s points)" % (what, ", ".join(teams[t - 1]["name"] for t in ts),
                                                                   num(pts)), "text: " + lines[at + 2 + k])
    at = lines.index("games of the bowler's first three weeks (*)")
    got = [(r[:5].strip(), r[7:29].strip(), r[29:50].strip(), r[50:57].strip(), r[57:58], r[58:].split())
           for r in lines[at + 3:at + 3 + len(improved)]]
    check(got == [(str(p), b["name"], team_name(b), num(before), " " if entered else "*", [num(now), num(now - before)])
                  for p, b, before, entered, now in improved], "text: the most improved")
    for title, honours in (("Honour games (%d and over, scratch)" % HONOUR_GAME, honour_games),
                           ("Honour series (%d and over, scratch)" % HONOUR_SERIES, honour_series)):
        at = lines.index(title)
        got = [(r[:22].strip(), r[22:43].strip(), r[43:48].strip(), r[49:70].strip(), r[70:].strip())
               for r in lines[at + 3:at + 3 + len(honours)]]
        check(got == [(b["name"], team_name(b), str(weeks[w]["week"]), iso(weeks[w]), num(v)) for b, w, v in honours],
              "text: " + title)

    # The schedule ahead.
    at = lines.index("The schedule ahead")
    want = []
    for a in ahead:
        want += ["%s  no league night" % o for o in a["off"]]
        want.append("Week %d  %s" % (a["week"], a["date"]))
        want += ["Lanes %d-%d  %s v %s" % (league["lane"] + 2 * k, league["lane"] + 2 * k + 1,
                                           teams[x - 1]["name"], teams[y - 1]["name"])
                 for k, (x, y) in enumerate(a["pairs"])]
    got = [" ".join(l.split()) for l in lines[at + 1:at + 1 + len(want)]]
    check(got == [" ".join(l.split()) for l in want], "text: the schedule ahead")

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
    games_cols = lambda word: ["%s %d" % (word, g + 1) for g in range(gpn)]
    check(rows[0] == ["week", "date", "iso date", "team number", "team", "position", "name", "sex"] +
          games_cols("game") + ["series", "handicap bowled", "average after", "handicap after", "pins after",
                                "games after"] + games_cols("absent"), "weeks.csv: its header, a league's games")
    want = []
    for wi, keys in enumerate(week_lines):
        for key, e in keys:
            b = bowlers[key]
            w = b["weeks"][e]
            t = b["team"] or w["team"]
            want.append([str(weeks[wi]["week"]), weeks[wi]["date"], iso(weeks[wi]), str(t) if t else "",
                         teams[t - 1]["name"] if t else "", "sub" if b["team"] == 0 else str(b["position"]), b["name"],
                         "F" if b["woman"] else "M"] + [num(w["games"][g]) for g in range(gpn)] +
                        [num(w[k]) for k in ("series", "hdcp", "average", "new", "pins", "bowled")] +
                        ["1" if w["absent"][g] else "0" for g in range(gpn)])
    check(rows[1:] == want, "weeks.csv: a row for each bowler's line of a week, as the week files say")
    check(any('"Ace"' in r[6] for r in rows), "weeks.csv: a name with quotes reads back whole")
    rows = list(csv.reader(io.open(os.path.join(tables, "teams.csv"), encoding="utf-8-sig", newline="")))
    check(rows[0] == ["week", "date", "iso date", "team number", "team", "status", "place", "points won",
                      "points to date", "points lost", "lanes", "opponent number", "opponent"] + games_cols("game") +
          games_cols("handicap game") + ["series", "handicap series", "game points", "series points",
                                         "pins with handicap", "games bowled"], "teams.csv: its header")
    want = []
    for i, w in enumerate(weeks):
        for t in teams:
            tw = t["weeks"][i]
            m = next((m for m in w["matches"] for x in m["sides"] if x["team"] == t["number"]), None)
            me = next(x for x in m["sides"] if x["team"] == t["number"]) if m else None
            other = next(x for x in m["sides"] if x["team"] != t["number"]) if m else None
            games = tw["status"] in ("bowled", "made up")
            want.append([str(w["week"]), w["date"], iso(w), str(t["number"]), t["name"], tw["status"], str(tw["place"]),
                         num(tw["week_points"]), num(tw["won"]), num(tw["lost"]),
                         m["lanes"] if m else "", str(other["team"]) if m else "",
                         teams[other["team"] - 1]["name"] if m else ""] +
                        ([num(v) for v in tw["scratch"]] + [num(v) for v in tw["hgames"]] if games else [""] * 2 * gpn) +
                        ([num(tw["series"]), num(tw["hseries"])] if games else ["", ""]) +
                        ([num(me["gp"]), num(me["sp"])] if m and m["bowled"] else ["", ""]) +
                        [num(tw["pins"]), num(tw["games"])])
    check(rows[1:] == want, "teams.csv: a row for each team and week, its status and its match")

    # ---- the site ----
    site = os.path.join(work, "site")
    made = run(folder, "--html", site, *options)
    check(made.returncode == 0 and made.stdout == b"", "site: status 0")

    class Page(html.parser.HTMLParser):
        """Tables (caption, header, rows of cells: text, link, absent or
        not), the links and images, and the nesting of the tags; the end
        tags of cells and rows may be left out, as HTML lets them."""
        void = {"meta", "img", "br", "link"}
        implied = {"td", "th", "tr"}

        def __init__(self):
            super().__init__(convert_charrefs=True)
            self.stack, self.errors, self.refs, self.tables = [], [], [], []
            self.cell, self.row, self.title, self.part, self.footer = None, None, "", None, ""

        def end_cell(self):
            if self.cell is not None:
                # The line end after a row's last cell, whose end tag is left out.
                self.cell["text"] = self.cell["text"].rstrip("\n")
                self.row.append(self.cell)
                self.cell = None

        def end_row(self):
            self.end_cell()
            if self.row is not None:
                if self.part == "thead":
                    self.tables[-1]["head"] = [c["text"] for c in self.row]
                else:
                    self.tables[-1]["rows"].append(self.row)
                self.row = None

        def handle_starttag(self, tag, attrs):
            a = dict(attrs)
            if tag in ("script", "iframe", "object", "embed") or (tag == "link" and a.get("rel") != "stylesheet"):
                self.errors.append("<%s> fetches or runs something" % tag)
            for name in ("src", "href"):
                if name in a:
                    self.refs.append(a[name])
            if tag == "table":
                self.tables.append({"caption": "", "head": [], "rows": []})
            elif tag in ("thead", "tbody"):
                self.end_row()
                self.part = tag
            elif tag == "tr":
                self.end_row()
                self.row = []
                self.row_class = a.get("class")
            elif tag in ("td", "th"):
                self.end_cell()
                self.cell = {"text": "", "href": None, "absent": False, "group": self.row_class == "group"}
            elif tag == "a" and self.cell is not None:
                self.cell["href"] = a.get("href")
            elif tag == "span" and self.cell is not None and a.get("class") == "absent":
                self.cell["absent"] = True
            if tag not in self.void and tag not in self.implied:
                self.stack.append(tag)

        def handle_endtag(self, tag):
            if tag in ("td", "th"):
                self.end_cell()
                return
            if tag == "tr":
                self.end_row()
                return
            if tag in ("thead", "tbody", "table"):
                self.end_row()
            if not self.stack or self.stack[-1] != tag:
                self.errors.append("</%s> closes %s" % (tag, self.stack[-1] if self.stack else "nothing"))
                return
            self.stack.pop()

        def handle_data(self, data):
            if self.cell is not None:
                self.cell["text"] += data
            elif "caption" in self.stack:
                self.tables[-1]["caption"] += data
            elif "title" in self.stack:
                self.title += data
            elif "footer" in self.stack:
                self.footer += data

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
        check(p.footer == "Made by keglomat season on " + MADE, name + ": the day it was made: " + p.footer)
    check(len(pages) == 3 + len(weeks) + len(teams) + len(shown),
          "site: an index, awards, the schedule, and a page for every week, team and bowler: %d pages" % len(pages))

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
        want, keys = [], []
        for t in teams:
            st = t["weeks"][wi]["status"]
            want.append([t["name"] + ("" if st == "bowled" else " (%s)" % st)])
            keys.append(None)
            for key, e in week_lines[wi]:
                b = bowlers[key]
                if (b["team"] or b["weeks"][e]["team"]) == t["number"]:
                    want.append([b["name"] + (" (substitute)" if b["team"] == 0 else "")] +
                                bowler_row(b, b["weeks"][e], "", False))
                    keys.append((key, e))
        unknown = [(k, e) for k, e in week_lines[wi] if not (bowlers[k]["team"] or bowlers[k]["weeks"][e]["team"])]
        if unknown:
            want.append(["Substitutes, the team not known"])
            keys.append(None)
            for key, e in unknown:
                want.append([bowlers[key]["name"]] + bowler_row(bowlers[key], bowlers[key]["weeks"][e], "", False))
                keys.append((key, e))
        check([texts(r) for r in got] == want, "site: the scores of week %d by team" % w["week"])
        for row, ke in zip(got, keys):
            if ke is None:
                check(row[0]["group"], "site: week %d, a team's row over its bowlers" % w["week"])
                continue
            b, e = bowlers[ke[0]], bowlers[ke[0]]["weeks"][ke[1]]
            check([c["absent"] for c in row[2:3 + gpn]] == e["absent"][:gpn] + [no_game_bowled(e)],
                  "site: absent games and weeks of " + b["name"])
            page_of.setdefault(ke[0], row[0]["href"])
            check(page_of[ke[0]] == row[0]["href"], "site: one page for " + b["name"])
        standings = table(p, "Standings after week %d" % w["week"])
        want = [[str(tw["place"]), t["name"], num(tw["week_points"])] +
                [num(tw[k]) for k in ("won", "lost", "pins", "games", "average", "high_game", "high_series")]
                for t in (teams[n - 1] for n in w["standing"]) for tw in [t["weeks"][wi]]]
        check(standings is not None and [texts(r) for r in standings["rows"]] == want,
              "site: the standings after week %d" % w["week"])
        matches = table(p, "Matches of week %d" % w["week"])
        want = []
        for m in w["matches"]:
            for x in m["sides"]:
                games = x["status"] in ("bowled", "made up")
                want.append([m["lanes"], teams[x["team"] - 1]["name"], x["status"]] +
                            ([num(v) for v in x["scratch"]] + [num(x["series"])] if games else ["-"] * (gpn + 1)) +
                            [num(v) for v in x["hgames"]] + [num(x["hseries"])] +
                            ([num(x["gp"]), num(x["sp"]), num(x["gp"] + x["sp"])] if m["bowled"] else [""] * 3))
        check(matches is not None and [texts(r) for r in matches["rows"]] == want, "site: the matches of week %d"
              % w["week"])
    check(len(set(page_of.values())) == len(shown), "site: a page of its own for every bowler")
    for key, href in page_of.items():
        b = bowlers[key]
        p = pages[href]
        history = table(p, "The weeks")
        want = [[str(weeks[w["week"]]["week"])] + bowler_row(b, w, "") + ([line_team(b, w)] if b["team"] == 0 else [])
                for w in b["weeks"]]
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
        tp = pages[row[1]["href"]]
        history = table(tp, "The weeks")
        want = [[str(weeks[i]["week"]), weeks[i]["date"], tw["status"], str(tw["place"]), num(tw["week_points"]),
                 num(tw["won"]), num(tw["lost"])] +
                ([num(tw["series"]), num(tw["hseries"])] if tw["status"] in ("bowled", "made up") else ["-", "-"]) +
                [num(tw["pins"])] for i, tw in enumerate(t["weeks"])]
        check(history is not None and [texts(r) for r in history["rows"]] == want, "site: the page of " + t["name"])
        subs = table(tp, "Substitutes who bowled for the team")
        want = [[b["name"], ", ".join(map(str, ns))] for b, ns in subs_of(t["number"])]
        check((subs is None and not want) or (subs is not None and [texts(r) for r in subs["rows"]] == want),
              "site: the substitutes of " + t["name"])
    averages = table(index, "Averages after week %d" % weeks[-1]["week"])
    check(averages is not None and [texts(r) for r in averages["rows"]] == [r[:2] + r[2:] for r in averages_want],
          "index: the averages")
    weeks_table = next((t for t in index.tables if t["head"][:2] == ["Week", "Date"]), None)
    want = [[str(w["week"]), w["date"], teams[w["standing"][0] - 1]["name"],
             num(teams[w["standing"][0] - 1]["weeks"][i]["won"])] for i, w in enumerate(weeks)]
    check(weeks_table is not None and [texts(r) for r in weeks_table["rows"]] == want, "index: the weeks")
    for title, kind, entries in leader_lists:
        t = table(index, title)
        check(t is not None and [(r[0]["text"], r[1]["text"], r[2]["text"], texts(r)[3:]) for r in t["rows"]] ==
              leaders_want(kind, entries), "index: " + title)
    t = table(index, "Most games over the average")
    check(t is not None and [(r[0]["text"], r[1]["text"], r[2]["text"], texts(r)[3:]) for r in t["rows"]] ==
          leaders_want("over", over), "index: games over the average")

    awards = pages["awards.html"]
    t = table(awards, "Champions")
    want = [["The season", champion["name"], num(champion["weeks"][-1]["won"])]] + [
        [what, ", ".join(teams[n - 1]["name"] for n in ts), num(pts)]
        for what, (ts, pts) in (("First half (weeks 1 to %d)" % HALVES, halves[0]),
                                ("Second half (weeks %d to %d)" % (HALVES + 1, weeks[-1]["week"]), halves[1]))]
    check(t is not None and [texts(r) for r in t["rows"]] == want, "awards: the champions")
    t = table(awards, "Most improved average")
    check(t is not None and [texts(r) for r in t["rows"]] ==
          [[str(p), b["name"], team_name(b), num(before), "entered" if entered else "first three weeks", num(now),
            num(now - before)] for p, b, before, entered, now in improved], "awards: the most improved")
    for caption, honours in (("Honour games (%d and over, scratch)" % HONOUR_GAME, honour_games),
                             ("Honour series (%d and over, scratch)" % HONOUR_SERIES, honour_series)):
        t = table(awards, caption)
        check(t is not None and [texts(r) for r in t["rows"]] ==
              [[b["name"], team_name(b), str(weeks[w]["week"]), weeks[w]["date"], num(v)] for b, w, v in honours],
              "awards: " + caption)
    t = table(pages["schedule.html"], "The weeks not yet bowled")
    want = []
    for a in ahead:
        want += [["", o, "", "no league night", ""] for o in a["off"]]
        want += [[str(a["week"]), a["date"], "%d-%d" % (league["lane"] + 2 * k, league["lane"] + 2 * k + 1),
                  teams[x - 1]["name"], teams[y - 1]["name"]] for k, (x, y) in enumerate(a["pairs"])]
    check(t is not None and [texts(r) for r in t["rows"]] == want, "schedule: the weeks ahead")

    # Every chart's labels, ticks, key and axis titles are text in its SVG,
    # no glyph drawn as outlines.
    for name in os.listdir(os.path.join(site, "charts")):
        svg = open(os.path.join(site, "charts", name), encoding="utf-8").read()
        words = re.findall(r"<text[^>]*>([^<]*)</text>", svg)
        want = {"week", "place", "points", "Place", "Points to date"} if name.startswith("team-") else \
            {"week", "pins", "game", "absent", "average"}
        check(want <= set(words) and "1" in words and "<symbol" not in svg and "glyph" not in svg,
              "charts/%s: its texts as text: %s" % (name, words))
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
    def book_of(path, *extra, env=ENV):
        made = run(folder, "--pdf", path, *options, *extra, env=env)
        check(made.returncode == 0 and made.stdout == b"", "book: status 0 " + made.stderr.decode())
        size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)",
                         subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout)
        return (round(float(size.group(1))), round(float(size.group(2)))) if size else None

    book = os.path.join(work, "season.pdf")
    A4, LETTER = (595, 842), (612, 792)
    check(book_of(book, env=dict(ENV, PAPERSIZE="a4")) == A4, "book: A4 when the system's paper is A4")
    check(book_of(book, env=dict(ENV, PAPERSIZE="letter")) == LETTER, "book: letter when the system's is letter")
    check(book_of(book, "--paper", "letter", env=dict(ENV, PAPERSIZE="a4")) == LETTER, "book: --paper letter")
    check(book_of(book, "--paper", "a4", env=dict(ENV, PAPERSIZE="letter")) == A4, "book: --paper a4")
    got = subprocess.run(["pdftotext", "-fixed", "6.6", book, "-"], capture_output=True, text=True).stdout
    book_pages = [[l.rstrip() for l in p.split("\n")] for p in got.rstrip("\f").split("\f")]
    margin = min(len(l) - len(l.lstrip()) for p in book_pages for l in p if l.strip())
    book_lines = [l[margin:] for p in book_pages for l in p]
    filled = [[l[margin:] for l in p if l.strip()] for p in book_pages]
    for n, p in enumerate(filled, 1):
        check(p and re.fullmatch(r"Made by keglomat season on %s +page %d of %d" % (MADE, n, len(filled)), p[-1]),
              "book: page %d ends with the day it was made and its number: %s" % (n, p[-1] if p else ""))
    check(league["league"] in filled[0] and "Made by keglomat season on " + MADE in filled[0],
          "book: the title page names the league and the day it was made")
    starts = [p[0] for p in filled]
    check([s for s in starts if s.startswith("Team ") and "(continued)" not in s] ==
          ["Team %d  %s" % (t["number"], t["name"]) for t in teams], "book: a page for each team, in order")
    check_bowler_tables(book_lines, "book")
    check(final_standings_got(book_lines) == final_standings_want(), "book: the final standings")
    check(final_averages_got(book_lines) == averages_want, "book: the final averages")
    for w in weeks:
        check(matches_got(book_lines, w) == matches_want(w), "book: the matches of week %d" % w["week"])
    for title, kind, entries in leader_lists[:3]:
        check(leader_rows(book_lines, title) == leaders_want(kind, entries), "book: " + title)
    check("The schedule ahead" in book_lines and "The season's awards" in book_lines, "book: the awards and schedule")
    # The first team's page as an image: its chart's two lines, drawn in the
    # place's blue and the points' green.
    team_page = starts.index("Team 1  " + teams[0]["name"]) + 1
    # Its place axis, read back as the numbers left of the chart between
    # the titles "Place" and "Points to date": every place of the six teams.
    got = subprocess.run(["pdftotext", "-bbox", "-f", str(team_page), "-l", str(team_page), book, "-"],
                         capture_output=True, text=True).stdout
    words = [(float(x0), float(y0), float(x1), html.unescape(w)) for x0, y0, x1, w in re.findall(
        r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>', got)]
    place = next((w for w in words if w[3] == "Place" and w[0] < 150), None)
    points = next((w for w in words if place and w[3] == "Points" and w[1] > place[1] and w[0] < 150), None)
    ticks = [w[3] for w in words if place and points and place[1] < w[1] < points[1] and w[2] < place[0]
             and w[3].isdigit()]
    check(ticks == [str(p) for p in range(1, len(teams) + 1)], "book: the place axis marks every place: %s" % ticks)
    subprocess.run(["pdftoppm", "-r", "50", "-f", str(team_page), "-l", str(team_page), "-singlefile", book,
                    os.path.join(work, "team")], check=True)
    ppm = open(os.path.join(work, "team.ppm"), "rb").read()
    header = ppm.split(b"\n", 3)
    pixels = header[3]
    colours = {tuple(pixels[i:i + 3]) for i in range(0, len(pixels), 3)}
    near = lambda c, want: any(all(abs(a - b) < 40 for a, b in zip(x, want)) for x in c)
    check(near(colours, (31, 120, 181)) and near(colours, (43, 161, 43)), "book: a team's chart is drawn")

    # ---- a league without its lane schedule ----
    # The program alone, without its installation's data: no lane schedule
    # for the league, said once; no pairs and no schedule ahead.
    alone = os.path.join(work, "alone")
    os.makedirs(os.path.join(alone, "bin"))
    shutil.copy(program, os.path.join(alone, "bin", "keglomat"))
    bare = run(folder, prog=os.path.join(alone, "bin", "keglomat"), cwd=alone)
    message = "keglomat season: no lane schedule %dLanes.dat for the league: no lane pairs and no schedule ahead\n" % \
        league["teams"]
    check(bare.returncode == 0 and bare.stderr.decode() == want_err + message,
          "no lane schedule: said once: " + bare.stderr.decode())
    bare_lines = bare.stdout.decode("cp437").split("\r\n")
    check("The schedule ahead" not in bare_lines and not any(l.startswith("The matches of") for l in bare_lines),
          "no lane schedule: no matches and no schedule")
    # A schedule of the league's own in the folder the command starts in
    # takes the installation's place: here the lanes of the files' weeks
    # would not give their points.
    shutil.copy(os.path.join(data_dir, "%dLanes.dat" % league["teams"]), alone)
    own = run(folder, prog=os.path.join(alone, "bin", "keglomat"), cwd=alone)
    check(own.returncode == 0 and own.stderr.decode() == want_err and
          "The schedule ahead" in own.stdout.decode("cp437").split("\r\n"), "a lane schedule in the start folder")

print("%d of %d checks failed" % (len(failures), checks) if failures else "season: all %d checks passed" % checks)
sys.exit(1 if failures else 0)
