"""Builds the Debian package and checks it from the outside.

    package_check.py --root SOURCE --scratch DIR

Copies the source's files (tracked, and new ones not ignored) into a scratch
folder, builds the package there from debian/ with dpkg-buildpackage (the
unit tests skipped: the suite runs them) and checks it as a distribution
would: lintian prints no error or warning on the .changes, the files are in
place, the desktop entry and the AppStream metainfo validate, the desktop
entry is named after the metainfo's component id, the manual page renders
without a warning (man, and mandoc -Tlint), the metainfo's newest release
and the manual page's date are NEWS's, and the dependencies came from the
binary's libraries. Then it runs the program:
- under CI (CI=true) or with ORBITKA_TEST_INSTALL=1 it installs the package
  for real with apt-get, runs the installed `orbitka --version`, renders the
  installed manual page, starts the installed program on a private display,
  opens its menu (GTK's, from the module installed beside it) and ends it
  with Escape, runs the package's autopkgtest (debian/tests) on
  this system, then removes the package and checks that nothing of it is
  left;
- elsewhere it does the same with the unpacked package, and says that it
  skipped the install, which touches the system.
Exit status 77 (a skip) where a tool it needs is missing.
"""

import argparse
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys

sys.path[:0] = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib"),
                os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools")]

import children  # noqa: E402
from menu_labels import labels  # noqa: E402
import news  # noqa: E402
from program import Orbitka  # noqa: E402
from source_tree import copy_source_tree  # noqa: E402
import xdisplay  # noqa: E402

BINARY = "usr/bin/orbitka"
MANUAL = "usr/share/man/man6/orbitka.6.gz"
DESKTOP = "usr/share/applications/org.orbitka.orbitka.desktop"
METAINFO = "usr/share/metainfo/org.orbitka.orbitka.metainfo.xml"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
# Debian's copyright and changelog (dh's), and upstream's NEWS; upstream's
# LICENSE is in the copyright file.
DOCUMENTS = ["NEWS.gz", "changelog.gz", "copyright"]
# GTK's menu, which the program loads from its own folder under the library folder.
MULTIARCH = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], capture_output=True, text=True,
                           check=False).stdout.strip() if shutil.which("dpkg-architecture") else ""
MENU_MODULE = f"usr/lib/{MULTIARCH}/orbitka/orbitka-gtk-menu.so"
FILES = [BINARY, MENU_MODULE, MANUAL, DESKTOP, METAINFO] + [f"usr/share/doc/orbitka/{name}" for name in DOCUMENTS] + [
    f"usr/share/icons/hicolor/{n}x{n}/apps/orbitka.png" for n in ICON_SIZES]
TOOLS = ["git", "dpkg-buildpackage", "dh", "dpkg-deb", "desktop-file-validate", "lintian", "appstreamcli", "man",
         "mandoc"]


def run(*command, **options):
    options.setdefault("timeout", 300)
    return children.run(list(command), capture_output=True, text=True, stdin=subprocess.DEVNULL, **options)


def install_wanted():
    return os.environ.get("CI") == "true" or os.environ.get("ORBITKA_TEST_INSTALL") == "1"


class Check:
    def __init__(self):
        self.failures = []

    def expect(self, condition, failure):
        if not condition:
            self.failures.append(failure)
        return condition

    def manual_renders(self, page, where):
        """man --warnings prints nothing on standard error for a clean page."""
        result = run("man", "--warnings", "-l", page, env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        self.expect(result.returncode == 0 and result.stderr.strip() == "",
                    f"{where} manual page: status {result.returncode}, warnings: {result.stderr.strip()}")
        text = re.sub(r".\x08", "", result.stdout)  # bold and underline, as overstrikes
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "MENU", "KEYS", "EXIT STATUS",
                        "ENVIRONMENT", "SEE ALSO", *labels()):
            self.expect(section in text, f"{where} manual page has no {section!r}")
        print(f"{where} manual page: rendered, {len(text.splitlines())} lines, no warning")
        # mandoc reads the page as other systems' man does (and parses its date).
        lint = run("mandoc", "-Tlint", "-Wwarning", page)
        self.expect(lint.returncode == 0 and not lint.stdout.strip() and not lint.stderr.strip(),
                    f"{where} manual page: mandoc -Tlint -Wwarning, status {lint.returncode}: "
                    f"{(lint.stdout + lint.stderr).strip()}")

    def version_is(self, binary, version, where):
        env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
        result = run(binary, "--version", env=env, timeout=30)
        self.expect(result.returncode == 0 and result.stdout == f"orbitka {version}\n",
                    f"{where} --version: status {result.returncode}, {result.stdout!r} {result.stderr!r}")
        print(f"{where} --version, with no display: {result.stdout.strip()!r}, status {result.returncode}")

    def escape_ends(self, binary, where):
        with xdisplay.VirtualDisplay() as display, Orbitka(display, binary) as program:
            program.wait_for_window()
            try:
                program.open_menu()
                menu = "menu shown"
            except TimeoutError:
                menu = "no menu"
            program.keys("Escape")  # closes the menu
            program.pointer_to(320, 240)
            program.keys("Escape")
            status = program.wait_for_exit()
            report = program.stderr()
        print(f"{where} binary: window shown, {menu}, Escape, status {status}")
        self.expect(menu == "menu shown", f"the {where} binary showed no menu: {report}")
        self.expect(status == 0, f"the {where} binary ended with status {status}: {report}")


def release_dates(check, root, source):
    """The desktop entry is named after the metainfo's component id, which
    launches it; the metainfo's newest release and the manual page carry
    NEWS's version and date."""
    with open(os.path.join(root, METAINFO), encoding="utf-8") as stream:
        metainfo = stream.read()
    component = re.search(r"<id>([^<]+)</id>", metainfo).group(1)
    launched = re.findall(r'<launchable type="desktop-id">([^<]+)</launchable>', metainfo)
    entries = sorted(os.listdir(os.path.join(root, os.path.dirname(DESKTOP))))
    print(f"component {component}; launchable {launched}; desktop entries {entries}")
    check.expect(entries == [f"{component}.desktop"] and launched == entries,
                 f"the desktop entries {entries} and launchables {launched} are not the component {component}'s")
    newest = news.releases(os.path.join(source, "NEWS"))[0]
    release = re.search(r'<release version="([^"]+)" date="([^"]+)"', metainfo)
    with gzip.open(os.path.join(root, MANUAL), "rt", encoding="utf-8") as page:
        heading = re.search(r"^\.TH +\S+ +\S+ +(\"[^\"]*\"|\S+)", page.read(), re.M)
    dates = {"metainfo": release.groups() if release else None,
             "manual page": (newest.version, heading.group(1).strip('"')) if heading else None}
    print(f"NEWS: {newest.version} of {newest.date}; " + "; ".join(f"{where}: {found}" for where, found in dates.items()))
    for where, found in dates.items():
        check.expect(found == (newest.version, newest.date.isoformat()),
                     f"the {where} gives release {found}, NEWS {newest.version} of {newest.date}")


def lintian(check, changes):
    result = run("lintian", "--info", "--pedantic", changes, timeout=600)
    report = [line for line in result.stdout.splitlines() if re.match(r"^[EWIPX]: ", line)]
    print("lintian:", "clean" if not report else "")
    for line in report:
        print("  " + line)
    bad = [line for line in report if line[0] in "EW"]
    check.expect(not bad and result.returncode == 0, f"lintian reports errors or warnings: {bad}")


def autopkgtest(check, source):
    """debian/tests against the installed package, on this system."""
    if shutil.which("autopkgtest") is None:
        check.expect(False, "autopkgtest is not installed")
        return
    result = run("autopkgtest", "--no-built-binaries", source.rstrip("/") + "/", "--", "null", timeout=600)
    verdicts = sorted(set(re.findall(r"^(\S+ +(?:PASS|FAIL|SKIP|FLAKY).*)$", result.stdout, re.M)))
    print(f"autopkgtest: status {result.returncode}: {'; '.join(verdicts) or 'no verdict'}")
    check.expect(result.returncode == 0, f"autopkgtest: {result.stdout[-3000:]}{result.stderr[-3000:]}")


def installed_files():
    result = run("dpkg-query", "-L", "orbitka")
    return [path for path in result.stdout.splitlines() if path.startswith("/")]


def install_for_real(check, package, source, version):
    if run("dpkg-query", "-W", "-f=${Status}", "orbitka").stdout.startswith("install ok"):
        print("skipped the install: orbitka is installed on this system already, and is left alone")
        return
    apt = ["apt-get", "-o", "DPkg::Lock::Timeout=600", "-y", "-qq"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    result = run(*apt, "install", "--no-install-recommends", os.path.abspath(package), env=env, timeout=900)
    if not check.expect(result.returncode == 0, f"apt-get install: {result.stdout}{result.stderr}"):
        return
    files = installed_files()
    try:
        print(f"installed with apt-get: {len(files)} paths; orbitka at {shutil.which('orbitka')}")
        check.expect(shutil.which("orbitka") == "/usr/bin/orbitka", f"orbitka on the PATH: {shutil.which('orbitka')}")
        check.version_is("/usr/bin/orbitka", version, "installed")
        check.manual_renders("/" + MANUAL, "installed")
        check.escape_ends("/usr/bin/orbitka", "installed")
        autopkgtest(check, source)
    finally:
        result = run(*apt, "purge", "orbitka", env=env, timeout=900)
        check.expect(result.returncode == 0, f"apt-get purge: {result.stdout}{result.stderr}")
    # Shared folders (/usr/share/man/man6, the icon theme's) stay; every file
    # of ours, and every folder only we had, goes.
    left = [path for path in files if os.path.isfile(path) or os.path.islink(path)]
    left += [path for path in files if os.path.isdir(path) and "orbitka" in os.path.basename(path)]
    print(f"removed: {len(files)} paths checked, {len(left)} left")
    check.expect(not left, f"left behind after removal: {left}")


def git_checkout(root):
    """Whether root is the top of a git checkout that git can read (not a
    tarball's tree, even one unpacked inside another checkout)."""
    if shutil.which("git") is None:
        return False
    top = run("git", "-C", root, "rev-parse", "--show-toplevel")
    return top.returncode == 0 and os.path.realpath(top.stdout.strip()) == os.path.realpath(root)


def upstream_version(root):
    """project(Orbitka VERSION ...) in root's CMakeLists.txt: what --version says, whatever the package's revision."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as lists:
        return re.search(r"^project\(Orbitka VERSION ([0-9.]+)", lists.read(), re.M).group(1)


def packaged_version(root):
    """The version at the top of root's debian/changelog."""
    with open(os.path.join(root, "debian", "changelog"), encoding="utf-8") as changelog:
        return re.match(r"\S+ \(([^)]+)\)", changelog.readline()).group(1)


def build_package(root, scratch):
    """The .deb and the .changes that dpkg-buildpackage makes from a copy of root."""
    source = os.path.join(scratch, f"orbitka-{packaged_version(root)}")
    if not copy_source_tree(root, source):
        raise RuntimeError(f"{root} is not a git checkout")
    env = dict(os.environ, DEB_BUILD_OPTIONS=f"nocheck parallel={min(os.cpu_count() or 2, 4)}")
    built = run("dpkg-buildpackage", "-us", "-uc", "-b", cwd=source, env=env, timeout=900)
    print(f"dpkg-buildpackage: status {built.returncode}")
    changes = glob.glob(os.path.join(scratch, "orbitka_*.changes"))
    packages = glob.glob(os.path.join(scratch, "orbitka_*.deb"))
    if built.returncode != 0 or len(changes) != 1 or len(packages) != 1:
        raise RuntimeError(f"dpkg-buildpackage made {changes} {packages}:\n{built.stdout[-4000:]}{built.stderr[-4000:]}")
    return packages[0], changes[0], source


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    children.guard_signals()

    missing = [tool for tool in TOOLS if shutil.which(tool) is None] + xdisplay.missing_tools()
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        return 77

    if not git_checkout(args.root):
        print(f"skipped: {args.root} is not a git checkout (a tarball?): the package is built from the files git tracks")
        return 77

    shutil.rmtree(args.scratch, ignore_errors=True)
    os.makedirs(args.scratch)
    try:
        package, changes, source = build_package(args.root, args.scratch)
    except RuntimeError as error:
        print(f"FAIL: {error}")
        return 1
    version = upstream_version(args.root)
    root = os.path.join(args.scratch, "root")
    run("dpkg-deb", "-x", package, root, timeout=60)

    check = Check()
    lintian(check, changes)
    for name in FILES:
        check.expect(os.path.isfile(os.path.join(root, name)), f"{name} is not in the package")
    check.expect(os.access(os.path.join(root, BINARY), os.X_OK), "the binary is not executable")
    documents = sorted(os.listdir(os.path.join(root, "usr/share/doc/orbitka")))
    print(f"usr/share/doc/orbitka: {', '.join(documents)}")
    check.expect(documents == DOCUMENTS, f"usr/share/doc/orbitka holds {documents}, not {DOCUMENTS}")

    validation = run("desktop-file-validate", os.path.join(root, DESKTOP), timeout=30)
    print(validation.stdout.strip() or "desktop entry: valid")
    check.expect(validation.returncode == 0 and " error: " not in validation.stdout,
                 f"the desktop entry is not valid: {validation.stdout.strip()}")
    metainfo = run("appstreamcli", "validate", "--no-net", os.path.join(root, METAINFO), timeout=60)
    print("metainfo:", metainfo.stdout.strip().splitlines()[-1] if metainfo.stdout.strip() else metainfo.returncode)
    check.expect(metainfo.returncode == 0, f"appstreamcli validate: {metainfo.stdout}{metainfo.stderr}")

    depends = run("dpkg-deb", "-f", package, "Depends").stdout.strip()
    print(f"Depends: {depends}")
    # The libraries the binary and the menu's module call, and no GLX, which only freeglut calls.
    names = {re.split(r"[ (]", alternative.strip())[0] for alternative in re.split(r"[,|]", depends)}
    for library in ("libc6", "libglut3.12", "libopengl0", "libx11-6", "libgtk-3-0"):
        check.expect(library in names, f"no dependency on {library}: {depends!r}")
    check.expect("libglx0" not in names and "libgl1" not in names, f"a dependency on GLX: {depends!r}")

    check.manual_renders(os.path.join(root, MANUAL), "packaged")
    release_dates(check, root, args.root)
    if not check.failures:
        check.version_is(os.path.join(root, BINARY), version, "unpacked")
        if install_wanted():
            install_for_real(check, package, source, version)
        else:
            print("skipped the install with apt-get (it changes the system): set ORBITKA_TEST_INSTALL=1 or CI=true")
            check.escape_ends(os.path.join(root, BINARY), "unpacked")

    for failure in check.failures:
        print("FAIL:", failure)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
