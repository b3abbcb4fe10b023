#!/usr/bin/env python3
"""keglomat sheet on the sample league's latest week: the text, the HTML page
read back with a parser, and the PDF's text read back with pdftotext, all
holding the same sheet."""
import glob
import html.parser
import os
import subprocess
import sys
import tempfile

program, sample = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def run(*args, cwd):
    return subprocess.run([program, "sheet", *args], cwd=cwd, capture_output=True)


class Page(html.parser.HTMLParser):
    """The page's tags in order, nesting checked, and the text of <pre>."""

    allowed = {"html", "head", "meta", "title", "style", "body", "pre"}
    void = {"meta"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.tags, self.errors = [], [], []
        self.pre, self.title, self.doctype = "", "", None

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        if tag not in self.allowed:
            self.errors.append("unexpected <%s>" % tag)
        for name, _ in attrs:
            if name in ("src", "href"):
                self.errors.append("<%s %s=...> fetches from elsewhere" % (tag, name))
        if tag not in self.void:
            self.stack.append(tag)

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append("</%s> closes %s" % (tag, self.stack[-1] if self.stack else "nothing"))
        else:
            self.stack.pop()

    def handle_data(self, data):
        if self.stack and self.stack[-1] == "pre":
            self.pre += data
        elif self.stack and self.stack[-1] == "title":
            self.title += data


weeks = sorted(glob.glob(os.path.join(sample, "*.KGL")))
check(weeks, "the sample folder holds week files")
week = os.path.abspath(weeks[-1])

with tempfile.TemporaryDirectory() as work:
    for sheet in (["standings", "--comment", "Fish & chips <after> the last game"], ["averages", "--absent"],
                  ["sorted", "--by", "high-series", "--women"], ["sorted", "--by", "team-pins"]):
        name = " ".join(sheet)
        text = run(sheet[0], week, *sheet[1:], cwd=work)
        check(text.returncode == 0 and text.stderr == b"", name + ": text, status 0 and nothing on stderr")
        check(text.stdout.endswith(b"\r\n"), name + ": lines end with CR LF")
        lines = text.stdout.decode("cp437").split("\r\n")[:-1]
        check(len(lines) > 5, name + ": a sheet of more than a few lines")

        page = run(sheet[0], week, *sheet[1:], "--html", cwd=work)
        check(page.returncode == 0, name + ": --html, status 0")
        parser = Page()
        parser.feed(page.stdout.decode("utf-8"))
        parser.close()
        check(parser.doctype is not None and parser.doctype.lower() == "doctype html", name + ": an HTML5 doctype")
        check(not parser.errors, name + ": well formed: " + "; ".join(parser.errors))
        check(not parser.stack, name + ": every element closed: " + " ".join(parser.stack))
        check(parser.tags.count("pre") == 1, name + ": one monospace block")
        check(parser.pre == "".join(l + "\n" for l in lines), name + ": the block holds the text sheet")
        check(parser.title.strip() != "", name + ": a title")

        pdf = os.path.join(work, "sheet.pdf")
        made = run(sheet[0], week, *sheet[1:], "--pdf", pdf, cwd=work)
        check(made.returncode == 0 and made.stdout == b"", name + ": --pdf, status 0, nothing on stdout")
        got = subprocess.run(["pdftotext", "-fixed", "6.6", pdf, "-"], capture_output=True, text=True).stdout
        pages = got.rstrip("\f").split("\f")
        per_page = 60
        want = [lines[i:i + per_page] for i in range(0, len(lines), per_page)]
        check(len(pages) == len(want), name + ": %d pages of 60 lines, got %d" % (len(want), len(pages)))
        # The same left margin on every line; trailing blanks are not kept.
        read = [[l.rstrip() for l in p.split("\n")] for p in pages]
        margin = min(len(l) - len(l.lstrip()) for p in read for l in p if l.strip())
        for i, (p, w) in enumerate(zip(read, want)):
            p = [l[margin:] for l in p]
            while p and not p[-1]:
                p.pop()
            w = [l.rstrip() for l in w]
            while w and not w[-1]:
                w.pop()
            check(p == w, name + ": page %d of the PDF reads as the sheet" % (i + 1))
        os.remove(pdf)

    missing = run("standings", os.path.join(work, "12DEC24.KGL"), "--pdf", os.path.join(work, "x.pdf"), cwd=work)
    check(missing.returncode == 1 and missing.stdout == b"" and b"no such file" in missing.stderr,
          "a missing week file: status 1, a message, no output")
    check(not os.path.exists(os.path.join(work, "x.pdf")), "a missing week file makes no PDF")

print("%d failed" % len(failures) if failures else "sheet formats: all checks passed")
sys.exit(1 if failures else 0)
