#!/usr/bin/env python3
"""keglomat dues on a small league's week file: the text is the report's
preview file byte for byte; the CSV, read back with Python's csv, and the
HTML page, read back with a parser, hold the same figures as the text; a
folder gives its latest week; failures give their status and a message."""
import csv
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile

program, golden = sys.argv[1], sys.argv[2]
week_file = os.path.join(golden, "03TRIOS.KGL")
expected_text = open(os.path.join(golden, "dues_treasurer.txt"), "rb").read()
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def dues(*args, cwd):
    return subprocess.run([program, "dues", *args], cwd=cwd, capture_output=True)


def text_figures(text):
    """The people's lines and the league's lines of the report's text."""
    lines = text.decode("cp437").split("\r\n")
    people, league = {}, {}
    in_league = False
    for line in lines:
        if line == "League":
            in_league = True
            continue
        if in_league:
            if line.strip():
                label, amount = line[:46].strip(), line[46:].strip()
                league[label] = amount
            continue
        # A person's line: the name, weeks in columns 22-24, three amounts.
        if len(line) >= 57 and line[21:24].strip().isdigit():
            balance = line[46:57].strip()
            credit = line[57:60] == " CR"
            people[line[:20].strip()] = {
                "weeks": line[21:24].strip(),
                "charged": line[24:35].strip(),
                "paid": line[35:46].strip(),
                "balance": "-" + balance if credit and balance != "0.00" else balance,
                "behind": line[57:60] == "  *",
                "left": line[61:].strip() == "left the league",
            }
    return people, league


class Tables(html.parser.HTMLParser):
    """The cells of every table row; a cell or row may be ended by the next
    one, as HTML allows."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.row, self.cell = [], None, None

    def end_cell(self):
        if self.cell is not None:
            self.row.append(self.cell.strip())
            self.cell = None

    def end_row(self):
        self.end_cell()
        if self.row:
            self.rows.append(self.row)
        self.row = None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.end_row()
            self.row = []
        elif tag in ("td", "th") and self.row is not None:
            self.end_cell()
            self.cell = "" if tag == "td" else None

    def handle_endtag(self, tag):
        if tag == "td":
            self.end_cell()
        elif tag in ("tr", "table", "tbody", "thead"):
            self.end_row()

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def cents(amount):
    whole, _, part = amount.partition(".")
    sign = -1 if whole.startswith("-") else 1
    return sign * (abs(int(whole)) * 100 + int(part))


with tempfile.TemporaryDirectory() as work:
    r = dues(week_file, cwd=work)
    check(r.returncode == 0 and r.stderr == b"", "text: status 0, nothing on stderr (%d %r)" % (r.returncode, r.stderr))
    check(r.stdout == expected_text, "text: the preview file's bytes")
    people, league = text_figures(r.stdout)
    check(len(people) == 10 and len(league) == 10, "text: 10 people and 10 league lines read (%d %d)" %
          (len(people), len(league)))

    r = dues(week_file, "--csv", "dues.csv", "--html", "dues.html", "--pdf", "dues.pdf", cwd=work)
    check(r.returncode == 0 and r.stdout == b"", "files: status 0, nothing on stdout (%d)" % r.returncode)
    with open(os.path.join(work, "dues.csv"), newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    blank = rows.index([])
    persons = [dict(zip(header, row)) for row in rows[1:blank]]
    check(rows[blank + 1] == ["league", "amount"], "csv: the league's table after an empty line")
    totals = {row[0]: row[1] for row in rows[blank + 2:]}
    check(len(persons) == len(people), "csv: a row for each person of the text")
    for p in persons:
        t = people.get(p["name"])
        if t is None:
            check(False, "csv: %s is not in the text" % p["name"])
            continue
        for key in ("charged", "paid", "balance"):
            check(p[key] == t[key], "csv: %s's %s %s, text %s" % (p["name"], key, p[key], t[key]))
        check(p["weeks charged"] == t["weeks"], "csv: %s's weeks" % p["name"])
        check((int(p["weeks behind"]) >= 2) == t["behind"], "csv: %s's mark" % p["name"])
        check((p["status"] == "left the league") == t["left"], "csv: %s left" % p["name"])
        check(cents(p["charged"]) - cents(p["paid"]) == cents(p["balance"]), "csv: %s's balance" % p["name"])
    check(totals == league, "csv: the league's totals as the text has them: %r %r" % (totals, league))
    # The league's figures are its people's.
    check(sum(cents(p["paid"]) for p in persons) == cents(totals["Collected this season"]), "csv: season collected")
    check(sum(cents(p["paid this week"]) for p in persons) == cents(totals["Collected this week"]),
          "csv: week collected")
    owed = sum(max(cents(p["balance"]), 0) for p in persons)
    check(owed == cents(totals["Owed by bowlers"]), "csv: owed by bowlers")
    check(cents(totals["Cash in hand"]) == cents(totals["Collected this season"]) -
          cents(totals["Lineage paid to the house"]), "csv: cash in hand")
    check(any(p["team name"] == "Gutter \u00fc" for p in persons), "csv: names in UTF-8")

    page = Tables()
    page.feed(open(os.path.join(work, "dues.html"), encoding="utf-8").read())
    html_people = {row[0]: row for row in page.rows if len(row) == 7}
    for p in persons:
        row = html_people.get(p["name"])
        check(row is not None and row[3] == p["charged"] and row[4] == p["paid"],
              "html: %s's figures" % p["name"])
    html_totals = {row[0]: row[1] for row in page.rows if len(row) == 2}
    check(html_totals == totals, "html: the league's totals")
    check(open(os.path.join(work, "dues.pdf"), "rb").read(5) == b"%PDF-", "pdf: a PDF")

    # A folder: its latest week; a start file is no week.
    folder = os.path.join(work, "league")
    os.mkdir(folder)
    shutil.copy(week_file, os.path.join(folder, "03TRIOS.KGL"))
    shutil.copy(week_file, os.path.join(folder, "00START.KGL"))
    r = dues(folder, cwd=work)
    check(r.returncode == 0 and r.stdout == expected_text, "folder: the latest week's report")
    empty = os.path.join(work, "empty")
    os.mkdir(empty)
    r = dues(empty, cwd=work)
    check(r.returncode == 1 and b"no week file" in r.stderr and r.stdout == b"", "folder without weeks: status 1")

    r = dues("missing.KGL", cwd=work)
    check(r.returncode == 1 and b"missing.KGL: no such file or directory" in r.stderr, "missing: status 1")
    r = dues(week_file, "--bogus", cwd=work)
    check(r.returncode == 2 and b"unknown option --bogus" in r.stderr, "misuse: status 2")
    r = dues(cwd=work)
    check(r.returncode == 2, "no file: status 2")
    copy = os.path.join(work, "03TRIOS.KGL")
    shutil.copy(week_file, copy)
    r = dues(copy, "--csv", copy, cwd=work)
    check(r.returncode == 1 and open(copy, "rb").read() == open(week_file, "rb").read(),
          "the week file is never written over")
    # A week file whose dues are damaged is refused as a damaged file.
    damaged = open(week_file, "rb").read().replace(b"\r\nDUES\r\n 1  1600  1050", b"\r\nDUES\r\n 1  1600  1051")
    check(damaged != open(week_file, "rb").read(), "damaged: the dues line found")
    open(copy, "wb").write(damaged)
    r = dues(copy, cwd=work)
    check(r.returncode == 1 and b"damaged" in r.stderr and r.stdout == b"", "damaged: status 1 (%r)" % r.stderr)

if failures:
    print("%d failure(s)" % len(failures))
    sys.exit(1)
print("all checks passed")
