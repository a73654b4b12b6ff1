"""The site as built, without a browser: the references that carry their
files' digests.

    site_check.py --site build-web/site --source web --cmake cmake [Class.test_name ...]
"""

import argparse
import hashlib
import os
import re
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"),
                os.path.join(HERE, "..", "..", "tests", "e2e")]

import children  # noqa: E402
from checking import run_checks  # noqa: E402

OPTIONS = argparse.Namespace(site=None, source=None, cmake=None)
REFERENCE = re.compile(r"""["']((?:page|orbitka)\.(?:js|css))\?v=([0-9a-f]+)["']""")


def digest(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()[:16]


def references(path):
    """{name: digest} of the references in a file of the site."""
    with open(path, encoding="utf-8") as text:
        return dict(REFERENCE.findall(text.read()))


class References(unittest.TestCase):
    def test_every_reference_carries_its_files_digest(self):
        site = OPTIONS.site
        self.assertEqual(references(os.path.join(site, "index.html")),
                         {"page.js": digest(os.path.join(site, "page.js")),
                          "orbitka.css": digest(os.path.join(site, "orbitka.css"))})
        self.assertEqual(references(os.path.join(site, "page.js")),
                         {"orbitka.js": digest(os.path.join(site, "orbitka.js"))})

    def test_a_new_program_changes_the_references_up_to_the_page(self):
        folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-site-"))
        self.addCleanup(children.remove, folder)
        program = os.path.join(folder, "program.js")
        shutil.copy(os.path.join(OPTIONS.site, "orbitka.js"), program)

        def lay_out():
            site = os.path.join(folder, "site")
            children.run([OPTIONS.cmake, f"-DSOURCE={OPTIONS.source}", f"-DPROGRAM={program}", f"-DSITE={site}",
                          "-P", os.path.join(OPTIONS.source, "site.cmake")], check=True)
            return {**references(os.path.join(site, "index.html")), **references(os.path.join(site, "page.js"))}

        before = lay_out()
        with open(program, "a", encoding="utf-8") as text:
            text.write("\n// a new build\n")
        after = lay_out()
        changed = sorted(name for name in before if before[name] != after[name])
        self.assertEqual(changed, ["orbitka.js", "page.js"])


def main():
    parser = argparse.ArgumentParser(description="Checks of the site")
    parser.add_argument("--site", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--cmake", required=True)
    args, rest = parser.parse_known_args()
    for key, value in vars(args).items():
        setattr(OPTIONS, key, os.path.abspath(value) if key != "cmake" else value)
    children.guard_signals()
    run_checks(rest)


if __name__ == "__main__":
    main()
