#!/usr/bin/env python3
"""Fails when a link of the README or of a page in docs/ names no file.

Usage: check_links.py SOURCE_DIRECTORY

The pages link each other by relative paths (README.md -> docs/manual.md,
docs/manual.md -> ../README.md), so a page moved or renamed without its links
would leave a reader at a dead end. A link with #anchor must name a heading of
its page, spelt as GitHub makes heading anchors.
"""

import pathlib
import re
import sys

LINK = re.compile(r"\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#+ +(.*?) *$", re.MULTILINE)


def anchor(heading):
    return re.sub(r"[^\w\- ]", "", heading).strip().lower().replace(" ", "-")


def broken_links(page):
    text = page.read_text(encoding="utf-8")
    for target in LINK.findall(text):
        if re.match(r"^[a-z]+:", target):
            continue
        path, _, fragment = target.partition("#")
        linked = (page.parent / path).resolve() if path else page
        if not linked.exists():
            yield target, "no such file"
        elif fragment and fragment not in {anchor(h) for h in HEADING.findall(linked.read_text(encoding="utf-8"))}:
            yield target, "no such heading"


def main():
    root = pathlib.Path(sys.argv[1])
    pages = [root / "README.md", *sorted((root / "docs").glob("*.md"))]
    failures = [f"{page.relative_to(root)}: {target}: {why}"
                for page in pages for target, why in broken_links(page)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
