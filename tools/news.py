#!/usr/bin/env python3
"""NEWS, the upstream changelog: its releases for the build's documents.

    news.py version NEWS           the newest release's version
    news.py date NEWS              its date, YYYY-MM-DD: the release date of
                                   the manual page, the metainfo and the RPM
    news.py rpm-changelog NEWS "NAME <MAIL>" RELEASE
                                   every release, newest first, as the RPM's
                                   %changelog entries (VERSION-RELEASE)

Each release in NEWS is a heading "Orbitka VERSION, YYYY-MM-DD" underlined
with "=", then its items, each starting with "- " and going on in lines
indented by two spaces.
"""

import collections
import datetime
import re
import sys
import textwrap

HEADING = re.compile(r"^Orbitka (\S+), (\d{4}-\d{2}-\d{2})\n=+\n", re.M)

Release = collections.namedtuple("Release", "version date items")


def releases(path):
    """The releases of NEWS, newest first; each item's lines joined by spaces."""
    with open(path, encoding="utf-8") as news:
        text = news.read()
    headings = list(HEADING.finditer(text))
    if not headings or headings[0].start() != 0:
        raise ValueError(f"{path} does not start with a heading 'Orbitka VERSION, YYYY-MM-DD' underlined with '='")
    found = []
    for heading, following in zip(headings, headings[1:] + [None]):
        body = text[heading.end():following.start() if following else len(text)]
        items = [" ".join(item.split()) for item in re.split(r"^- ", body, flags=re.M)[1:]]
        if not items:
            raise ValueError(f"{path}: release {heading.group(1)} has no item")
        found.append(Release(heading.group(1), datetime.date.fromisoformat(heading.group(2)), items))
    return found


def rpm_changelog(path, author, package_release):
    entries = []
    for release in releases(path):
        lines = [f"* {release.date.strftime('%a %b %d %Y')} {author} - {release.version}-{package_release}"]
        for item in release.items:
            lines += textwrap.wrap(item, 78, initial_indent="- ", subsequent_indent="  ")
        entries.append("\n".join(lines))
    return "\n\n".join(entries) + "\n"


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("version", "date", "rpm-changelog") or (
            sys.argv[1] == "rpm-changelog") != (len(sys.argv) == 5):
        sys.exit(__doc__)
    what, path = sys.argv[1:3]
    try:
        if what == "rpm-changelog":
            sys.stdout.write(rpm_changelog(path, *sys.argv[3:5]))
        else:
            newest = releases(path)[0]
            print(newest.version if what == "version" else newest.date.isoformat())
    except (OSError, ValueError) as error:
        sys.exit(f"news.py: {error}")


if __name__ == "__main__":
    main()
