"""Wine, as the Windows checks use it: the launcher, and a prefix of their own.

Debian's wine64 keeps its launcher off the PATH (in /usr/lib/wine). A prefix
takes several seconds to make, so a test run makes one in the build folder,
and every check copies it (a second or less) to run under a wineserver of its
own: one wineserver serves one display, the one its first program opened.

    wine.py make-prefix PREFIX     a fresh prefix (any old one is removed first)
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib"))

import children  # noqa: E402

LAUNCHERS = ("/usr/lib/wine/wine64", "wine64", "wine")


def launcher():
    """The wine64 launcher's path, or None."""
    for name in LAUNCHERS:
        found = shutil.which(name)
        if found:
            return found
    return None


# Wine's menu builder would turn the prefix's Start menu and file types into
# desktop entries, menus and icons under ~/.local and ~/.config, which stay
# after the prefix has gone: a check writes into its own folders only.
DLL_OVERRIDES = "mscoree,mshtml,winemenubuilder.exe="


def env(prefix, **extra):
    """What a Windows program under Wine needs: its prefix, quiet logs, no
    offer to install Mono or Gecko, no menu builder, and no shader cache of
    Mesa's in ~/.cache; a private prefix's server keeps its socket beside it."""
    values = {"WINEPREFIX": os.path.abspath(prefix), "WINEDEBUG": "-all", "WINEDLLOVERRIDES": DLL_OVERRIDES,
              "MESA_SHADER_CACHE_DISABLE": "true"}
    server_temp = os.path.join(os.path.dirname(os.path.abspath(prefix)), SERVER_TEMP)
    if os.path.isdir(server_temp):  # a private prefix's
        values["TMPDIR"] = server_temp
    values.update(extra)
    return values


def headless_env(template):
    """The whole environment for a Windows program that shows no window (a
    trace, --version): a copy of the prefix of its own, and no display."""
    environment = dict(os.environ, **env(private_prefix(template)))
    environment.pop("DISPLAY", None)
    return environment


def wineserver():
    wine = launcher()
    beside = os.path.join(os.path.dirname(wine), "wineserver") if wine and os.path.isabs(wine) else None
    return beside if beside and os.path.exists(beside) else shutil.which("wineserver")


SERVER_FOLDER_FILE = "wineserver"
SERVER_TEMP = "tmp"  # beside a private prefix: its server's folder, and so its socket


def private_prefix(template):
    """A copy of the run's prefix for this process alone; it and its
    wineserver go when the harness ends, also on a signal."""
    base = tempfile.gettempdir()
    copy = os.path.join(children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-wine-", dir=base)), "prefix")
    # Debian's Wine names in the prefix's "wineserver" file the folder its
    # server keeps its socket in (server-DEVICE-INODE, under /tmp/wine-*):
    # copied, every copy's server would share the template's, and a copy
    # made where a removed one stood (ext4 hands out the freed inode at
    # once) its socket's very name. Without it, each copy's server makes
    # its own, in the copy's own temporary folder (env() names it).
    shutil.copytree(template, copy, symlinks=True, ignore=lambda folder, names: (
        [SERVER_FOLDER_FILE] if os.path.samefile(folder, template) and SERVER_FOLDER_FILE in names else []))
    os.mkdir(os.path.join(os.path.dirname(copy), SERVER_TEMP))
    children.before_removing(copy, lambda: stop_wineserver(copy))
    return copy


def stop_wineserver(prefix):
    server = wineserver()
    if server:
        children.run([server, "-k"], env=dict(os.environ, **env(prefix)), capture_output=True, timeout=30)


def make_prefix(prefix, timeout=300):
    shutil.rmtree(prefix, ignore_errors=True)
    os.makedirs(os.path.dirname(os.path.abspath(prefix)), exist_ok=True)
    wine = launcher()
    if wine is None:
        raise RuntimeError("wine64 is not installed")
    environment = dict(os.environ, **env(prefix))
    environment.pop("DISPLAY", None)  # nothing to show while the prefix is made
    result = children.run([wine, "wineboot", "-i"], env=environment, capture_output=True, text=True,
                          timeout=timeout, stdin=subprocess.DEVNULL)
    children.run([wineserver(), "-w"], env=environment, capture_output=True, timeout=timeout)
    if result.returncode != 0 or not os.path.isdir(os.path.join(prefix, "drive_c")):
        raise RuntimeError(f"wineboot failed ({result.returncode}): {result.stderr[-2000:]}")
    keep_the_user_folders_inside(prefix)


def keep_the_user_folders_inside(prefix):
    """wineboot links the Windows user's Desktop, Documents and the like to
    the home folder: what a program saves there would land in the home of
    whoever runs the checks. Each becomes an empty folder of the prefix's own."""
    for folder, names, _ in os.walk(os.path.join(prefix, "drive_c", "users")):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.islink(path):
                target = os.path.realpath(path)
                if os.path.commonpath([target, os.path.realpath(prefix)]) != os.path.realpath(prefix):
                    os.remove(path)
                    os.mkdir(path)


def main():
    children.guard_signals()
    if len(sys.argv) != 3 or sys.argv[1] != "make-prefix":
        sys.exit(__doc__)
    if launcher() is None:
        print("skipped: wine64 is not installed")
        sys.exit(77)
    make_prefix(sys.argv[2])
    print(f"wine prefix made: {sys.argv[2]}")


if __name__ == "__main__":
    main()
