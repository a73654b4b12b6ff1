"""Checks of the scripts and the test harness, run as people really run them.

    scripts_check.py --root SOURCE_DIR --build BUILD_DIR --binary ORBITKA
                     --frame-counter LIB --suppressions DIR [Class.test_name ...]

Signals that end a run, folders whose path has a space, build folders shared
between configurations, two runs at once, and the build types that packagers
use. Every process a check starts is looked for by its parentage, never by
a name across the machine. Exit status 77 (a skip) where Xvfb is missing.
"""

import argparse
import contextlib
import fcntl
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import socket
import time
import unittest
import unittest.mock

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "scripts", "lib"), os.path.join(HERE, "e2e")]

import children  # noqa: E402
from checking import SIGNALS, LeavingNothingCase, run_checks  # noqa: E402
from frame_counter import FrameCounter  # noqa: E402
from pictures import Image  # noqa: E402
from program import Orbitka, menu_rows  # noqa: E402
from source_tree import copy_source_tree  # noqa: E402
from sanitized_check import sanitizer_env  # noqa: E402
from waiting import wait_until  # noqa: E402
from xdisplay import VirtualDisplay, missing_tools, unused_display_number, write_authority  # noqa: E402

OPTIONS = argparse.Namespace()


# --- processes, by parentage ------------------------------------------------

descendants = children.descendants


def still_running(processes):
    """Those of {pid: start time} that still run (a zombie has ended), with
    their command lines; one that ends while it is read has ended."""
    left = {}
    for pid, start in processes.items():
        stat = children.proc_stat(pid)
        if stat is not None and stat[1] == start and stat[2] != "Z":
            command = children.command_line(pid)
            if command is not None:
                left[pid] = command
    return left


def runs_binary(pid, binary):
    try:
        return os.path.realpath(f"/proc/{pid}/exe") == os.path.realpath(binary)
    except OSError:
        return False


def headless_env(**extra):
    env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "XAUTHORITY")}
    env.update(extra)
    return env


class Harness(unittest.TestCase):
    def start(self, command, env=None, cwd=None):
        """A command in a session of its own (so a signal can go to its group,
        as from a terminal), its output kept in files."""
        out = tempfile.TemporaryFile()
        err = tempfile.TemporaryFile()
        process = children.popen(command, env=env or headless_env(), cwd=cwd, stdin=subprocess.DEVNULL,
                                 stdout=out, stderr=err)
        self.addCleanup(children.stop, process)
        process.out, process.err = out, err
        return process

    @staticmethod
    def output(process):
        texts = []
        for stream in (process.out, process.err):
            stream.seek(0)
            texts.append(stream.read().decode(errors="replace"))
        return texts

    def wait_for_descendant(self, process, what, test, timeout):
        """Waits until process has a descendant for which test(pid) holds."""
        def found():
            if process.poll() is not None:
                out, err = self.output(process)
                raise AssertionError(f"ended with status {process.returncode} before {what}:\n{out}{err}")
            return any(test(pid) for pid in descendants(process.pid))
        wait_until(found, timeout, what, interval=0.05)

    def assertEndsCleanly(self, process, sig, to_group=False):
        """Sends sig, then: the status says the signal, no traceback, and every
        process that was below it has ended."""
        below = descendants(process.pid)
        if to_group:
            os.killpg(process.pid, sig)
        else:
            process.send_signal(sig)
        status = process.wait(timeout=60)
        out, err = self.output(process)
        self.assertEqual(status, 128 + sig, f"status {status}\n{out}{err}")
        self.assertNotIn("Traceback", err)
        try:
            wait_until(lambda: not still_running(below), 10, "its processes to end")
        except TimeoutError:
            self.fail(f"left running after {signal.Signals(sig).name}: {still_running(below)}")
        return below


class Signals(Harness):
    """A signal ends a run and everything it started, quietly."""

    def headless_run(self):
        run = self.start(["bash", os.path.join(OPTIONS.root, "scripts", "run")])
        orbitka = os.path.join(OPTIONS.root, "build", "orbitka")
        # The first run in a fresh checkout builds first.
        self.wait_for_descendant(run, "orbitka started", lambda pid: runs_binary(pid, orbitka), 600)
        return run

    def test_headless_run_ends_with_all_it_started(self):
        for sig, to_group in ((signal.SIGTERM, False), (signal.SIGHUP, False), (signal.SIGINT, True)):
            with self.subTest(signal=signal.Signals(sig).name):
                run = self.headless_run()
                below = self.assertEndsCleanly(run, sig, to_group)
                self.assertGreaterEqual(len(below), 2, f"expected Xvfb and orbitka below the run: {below}")

    def interrupt_long_check(self, check, sig, to_group, started):
        """Starts one of the long checks, signals it once started(pid) holds
        for a process below it, and expects it to end cleanly."""
        command = [sys.executable, os.path.join(OPTIONS.root, "tests", "e2e", "long_checks.py"),
                   "--binary", OPTIONS.binary, "--frame-counter", OPTIONS.frame_counter,
                   "--suppressions", OPTIONS.suppressions, check]
        run = self.start(command, env=dict(os.environ))
        self.wait_for_descendant(run, f"{check} under way", started, 120)
        time.sleep(1)
        self.assertEndsCleanly(run, sig, to_group)

    def test_interrupted_soak_leaves_nothing(self):
        self.interrupt_long_check("Soak.test_a_minute_of_random_input", signal.SIGINT, True,
                                  lambda pid: runs_binary(pid, OPTIONS.binary))

    def test_interrupted_memcheck_leaves_nothing(self):
        if shutil.which("valgrind") is None:
            self.skipTest("valgrind is not installed")

        def under_valgrind(pid):
            return "valgrind" in (children.command_line(pid) or "")  # None: it ended since it was listed
        self.interrupt_long_check("Memcheck.test_a_few_hundred_frames_are_clean_and_hold_their_memory",
                                  signal.SIGTERM, False, under_valgrind)

    def test_with_display_gives_up_after_its_timeout(self):
        began = time.monotonic()
        session = self.start([sys.executable, os.path.join(OPTIONS.root, "scripts", "lib", "session.py"),
                              "with-display", "--timeout", "1", "--", "sleep", "60"])
        self.assertEqual(session.wait(timeout=30), 124, self.output(session))
        self.assertLess(time.monotonic() - began, 20)


class Leftovers(LeavingNothingCase):
    """A check that opens GTK's menu ends with its session bus, the
    accessibility bus it starts, and its scratch files, however it ends."""

    def menu_check(self, name="Menu.test_right_button_opens_every_entry"):
        return [sys.executable, os.path.join(OPTIONS.root, "tests", "e2e", "window_checks.py"),
                "--binary", OPTIONS.binary, name]

    def test_a_menu_check_leaves_no_process_and_no_file(self):
        status, output, seen, folder = self.run_watched(self.menu_check())
        self.assertEqual(status, 0, output)
        self.assertLeftNothing(folder, "a check that opened the menu")
        self.assertHadItsOwnBus(seen, folder)

    def test_a_menu_check_ended_by_a_signal_leaves_nothing(self):
        # Signalled once GTK has started for the menu: its accessibility bus
        # is up (where AT-SPI is installed; else once orbitka runs). The bus
        # starts a moment after GTK, which a check that opens the menu once
        # can outlast: this one opens it again and again for half a minute.
        launcher = "/usr/libexec/at-spi-bus-launcher"
        moment = "at-spi-bus-launcher" if os.path.exists(launcher) else OPTIONS.binary
        for sig in SIGNALS:
            with self.subTest(signal=signal.Signals(sig).name):
                status, output, seen, folder = self.run_watched(
                    self.menu_check("Menu.test_each_moving_entry_resumes_the_bodies"),
                    lambda lines: any(moment in line for line in lines), sig)
                self.assertEqual(status, 128 + sig, output)
                self.assertLeftNothing(folder, signal.Signals(sig).name)


class MenuRows(unittest.TestCase):
    """menu_rows finds a menu's entries in its picture, whatever pads it,
    whatever stands left of the text, and whichever entry is highlighted."""

    FACE, BORDER, TEXT, HIGHLIGHT, LINE = (246, 245, 244), (136, 136, 136), (40, 40, 40), (53, 132, 228), (220, 220, 220)

    @classmethod
    def menu(cls, entries, pad, pitch, highlighted=None, indicator=False, separator_after=None):
        """A 200-pixel-wide menu picture: a 1-pixel border, pad lines above
        and below, pitch lines an entry, a word of text (with a caron a line
        above it) in each, and a 1-line separator after one entry."""
        width, height = 200, 2 * pad + pitch * entries + (1 if separator_after is not None else 0) + 2
        rows = [[cls.FACE] * width for _ in range(height)]
        for x in range(width):
            rows[0][x] = rows[-1][x] = cls.BORDER
        for row in rows:
            row[0] = row[-1] = cls.BORDER
        top = 1 + pad
        for index in range(entries):
            if index == highlighted:
                for y in range(top, top + pitch):
                    rows[y][1:-1] = [cls.HIGHLIGHT] * (width - 2)
            text_top = top + pitch // 2 - 4
            ink = (255, 255, 255) if index == highlighted else cls.TEXT
            for y in range(text_top, text_top + 9):
                for x in range(30, 30 + 40 + 7 * index, 2):
                    rows[y][x] = ink
            rows[text_top - 2][40] = ink  # a caron, apart from its letter
            if indicator:
                for y in range(text_top, text_top + 8):
                    for x in range(8, 16):
                        rows[y][x] = ink
            top += pitch
            if index == separator_after:
                rows[top][4:-4] = [cls.LINE] * (width - 8)
                top += 1
        return Image(width, height, bytes(c for row in rows for p in row for c in p)), pad

    def test_rows_are_found_by_what_is_drawn(self):
        cases = {"five entries, 3 px padding": dict(entries=5, pad=3, pitch=25),
                 "six entries, the fourth highlighted": dict(entries=6, pad=3, pitch=25, highlighted=3),
                 "radio indicators left of the text": dict(entries=6, pad=6, pitch=50, indicator=True),
                 "a separator and the first highlighted": dict(entries=5, pad=4, pitch=19, highlighted=0,
                                                               separator_after=3)}
        for name, options in cases.items():
            with self.subTest(name):
                picture, pad = self.menu(**options)
                rows = menu_rows(picture)
                self.assertEqual(len(rows), options["entries"], rows)
                starts = [top for top, _, _ in rows]
                for index, (top, bottom, _) in enumerate(rows):
                    entry_top = 1 + pad + options["pitch"] * index + (
                        1 if options.get("separator_after") is not None and index > options["separator_after"] else 0)
                    self.assertTrue(entry_top <= top <= bottom < entry_top + options["pitch"],
                                    f"entry {index}: row {top}-{bottom}, entry at {entry_top}; rows start at {starts}")


class Paths(Harness):
    """A folder whose path has a space is as good as any."""

    def spaced_folder(self):
        folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka trial "))
        self.addCleanup(children.remove, folder)
        return folder

    def test_frame_counter_preloads_from_a_spaced_path(self):
        library = os.path.join(self.spaced_folder(), "frame counter.so")
        shutil.copy(OPTIONS.frame_counter, library)
        counter = FrameCounter(library)
        self.addCleanup(counter.close)
        with VirtualDisplay() as display, Orbitka(display, OPTIONS.binary, env=counter.env()) as program:
            program.wait_for_window()
            wait_until(lambda: counter.frames() >= 10, 30, "ten counted frames")
            self.assertNotIn("cannot be preloaded", program.stderr())

    def test_sanitizer_options_take_a_spaced_path(self):
        folder = self.spaced_folder()
        shutil.copy(os.path.join(OPTIONS.suppressions, "lsan.supp"), folder)
        env = dict(headless_env(), **sanitizer_env(folder))
        result = children.run([OPTIONS.binary, "--version"], env=env, capture_output=True, text=True,
                              timeout=60, stdin=subprocess.DEVNULL)
        self.assertNotIn("Sanitizer", result.stderr)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_root_is_one_line_with_cdpath_exported(self):
        script = 'source scripts/lib/common.sh && printf "%s" "$ORBITKA_ROOT"'
        result = children.run(["bash", "-c", script], cwd=OPTIONS.root, capture_output=True, text=True,
                              timeout=30, env=dict(os.environ, CDPATH=f".:{os.path.dirname(OPTIONS.root)}"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, os.path.realpath(OPTIONS.root))


class ProgramOption(Harness):
    """scripts/windows and scripts/web --program refuse, before installing or
    building anything, a file that is not there and an option they lack."""

    def test_a_missing_file_or_an_unknown_option_is_refused_with_the_reason(self):
        folder = tempfile.mkdtemp(prefix="orbitka-program-")
        self.addCleanup(os.rmdir, folder)
        missing = os.path.join(folder, "no-such-program.cpp")
        for script, arguments, words in (
                ("windows", ["--program", missing], f"no such file: {missing}"),
                ("web", ["--build-only", "--program", missing], f"no such file: {missing}"),
                ("windows", ["--program"], "--program needs one file"),
                ("web", ["--program"], "--program needs a file"),
                ("windows", ["--build-only"], "unknown option: --build-only"),
                ("web", ["--serve"], "unknown option: --serve")):
            with self.subTest(script=script, arguments=arguments):
                result = children.run(["bash", os.path.join(OPTIONS.root, "scripts", script), *arguments],
                                      capture_output=True, text=True, timeout=30, stdin=subprocess.DEVNULL)
                self.assertEqual((result.returncode, result.stdout), (2, ""), result.stderr)
                self.assertIn(words, result.stderr)


class Display(Harness):
    """A $DISPLAY that cannot be opened gets a pointer to the virtual-display run."""

    def test_unopenable_display_points_to_the_virtual_display_run(self):
        number = unused_display_number()
        run = self.start(["bash", os.path.join(OPTIONS.root, "scripts", "run")], env=headless_env(DISPLAY=f":{number}"))
        status = run.wait(timeout=600)
        out, err = self.output(run)
        self.assertNotEqual(status, 0, out + err)
        self.assertIn(f"cannot open display ':{number}'", err)
        self.assertIn("env -u DISPLAY scripts/run", err)


    def test_a_client_without_the_cookie_is_refused(self):
        """The harness's display takes only the clients given its cookie
        (XAUTHORITY, a file no other user can read), as xvfb-run's does."""
        home = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-home-"))
        self.addCleanup(children.remove, home)
        with VirtualDisplay() as display:
            given = display.run("xwininfo", "-root", check=False)
            self.assertEqual(given.returncode, 0, given.stderr)
            folder = os.path.dirname(display.env()["XAUTHORITY"])
            self.assertEqual((os.stat(folder).st_mode & 0o777, os.stat(display.env()["XAUTHORITY"]).st_mode & 0o777),
                             (0o700, 0o600), "the cookie's folder and file")
            # No cookie at all, and another cookie for every display (as a user's own ~/.Xauthority has).
            other = os.path.join(home, "other-cookie")
            write_authority(other)
            for what, authority in (("no cookie", os.path.join(home, "no-such-file")), ("another cookie", other)):
                with self.subTest(what):
                    refused = children.run(["xwininfo", "-root"], env=display.env(HOME=home, XAUTHORITY=authority),
                                           capture_output=True, text=True, timeout=15, stdin=subprocess.DEVNULL)
                    self.assertNotEqual(refused.returncode, 0, f"{what}: xwininfo opened {display.name}: "
                                        f"{refused.stdout[:200]}")
                    self.assertRegex(refused.stderr, "Authorization required|Invalid MIT-MAGIC-COOKIE-1")


class Confinement(Harness):
    """ORBITKA_DISPLAYS and ORBITKA_PORTS keep the harness to the display
    numbers and ports given, as a shared build machine needs."""

    @staticmethod
    def free_range(candidates, free, count=3):
        """count numbers in a row among candidates that free() says are free."""
        for first in candidates:
            if all(free(first + n) for n in range(count)):
                return list(range(first, first + count))
        raise unittest.SkipTest(f"no {count} free numbers in a row among {candidates}")

    def test_displays_stay_in_the_range_and_skip_a_taken_one(self):
        from xdisplay import taken
        numbers = self.free_range(range(700, 900, 7), lambda n: not taken(n))
        with contextlib.ExitStack() as stack:
            # The first number held by another server, as another user's would be.
            with unittest.mock.patch.dict(os.environ, ORBITKA_DISPLAYS=f"{numbers[0]}"):
                holder = stack.enter_context(VirtualDisplay())
            with unittest.mock.patch.dict(os.environ, ORBITKA_DISPLAYS=f"{numbers[0]}-{numbers[-1]}"):
                first, second = stack.enter_context(VirtualDisplay()), stack.enter_context(VirtualDisplay())
                names = [first.name, second.name]
                self.assertEqual(sorted(names), [f":{n}" for n in numbers[1:]],
                                 f"displays {names} of {numbers}, {holder.name} taken")
                self.assertEqual(first.run("xwininfo", "-root", check=False).returncode, 0)
                with self.assertRaisesRegex(RuntimeError, "every display of ORBITKA_DISPLAYS"):
                    VirtualDisplay().__enter__()

    def test_ports_stay_in_the_range_and_skip_a_taken_one(self):
        import ports
        sys.path.insert(0, os.path.join(OPTIONS.root, "web"))
        import serve

        def free(port):
            with socket.socket() as probe:
                return probe.connect_ex(("127.0.0.1", port)) != 0
        numbers = self.free_range(range(20000, 30000, 97), free)
        with socket.socket() as held:
            held.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            held.bind(("127.0.0.1", numbers[0]))
            held.listen()
            with unittest.mock.patch.dict(os.environ, ORBITKA_PORTS=f"{numbers[0]}-{numbers[-1]}"):
                # As engines.Site and the site's checks serve the site.
                servers = [ports.listening(lambda port: serve.server(OPTIONS.root, port=port)) for _ in range(2)]
                for server in servers:
                    self.addCleanup(server.server_close)
                served = sorted(server.server_port for server in servers)
                self.assertEqual(served, numbers[1:], f"served on {served} of {numbers}, {numbers[0]} taken")
                with self.assertRaisesRegex(RuntimeError, "every port of ORBITKA_PORTS"):
                    ports.free_port()
                for text, wrong in (("20-10", "not a range"), ("x", "not a number"), ("0-5", "not a range")):
                    with self.subTest(text), unittest.mock.patch.dict(os.environ, ORBITKA_PORTS=text):
                        with self.assertRaisesRegex(ValueError, wrong):
                            ports.free_port()
            with unittest.mock.patch.dict(os.environ):
                os.environ.pop("ORBITKA_PORTS", None)  # as a run confined to other ports has it set
                self.assertEqual(ports.free_port(), 0, "with ORBITKA_PORTS unset, the program chooses")


class FailingSteps(Harness):
    """A step of the scripts that fails says which, and shows its output."""

    def test_a_failing_configure_or_build_shows_its_output(self):
        cases = {"configure": ('message(FATAL_ERROR "no such thing here")\n', "no such thing here"),
                 "build": ("add_executable(broken broken.cpp)\n", "the build breaks here")}
        for step, (cmake, shown) in cases.items():
            with self.subTest(step=step):
                project = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-failing-"))
                self.addCleanup(children.remove, project)
                with open(os.path.join(project, "CMakeLists.txt"), "w") as lists:
                    lists.write("cmake_minimum_required(VERSION 3.16)\nproject(failing CXX)\n" + cmake)
                with open(os.path.join(project, "broken.cpp"), "w") as source:
                    source.write("#error the build breaks here\n")
                # configure_and_build builds $ORBITKA_ROOT: here, the broken project.
                script = ('source scripts/lib/common.sh && source scripts/lib/build.sh && ORBITKA_ROOT="$1" && '
                          'configure_and_build "$1/build" all')
                result = children.run(["bash", "-c", script, "bash", project], cwd=OPTIONS.root, capture_output=True,
                                      text=True, timeout=120, stdin=subprocess.DEVNULL)
                self.assertNotEqual(result.returncode, 0, result.stderr)
                self.assertIn("orbitka: failed with status", result.stderr)
                self.assertIn(shown, result.stderr)


    def test_a_folder_is_configured_again_only_when_it_must_be(self):
        """configure_and_build configures a folder anew for other options,
        and otherwise leaves it to the build, which configures again by itself
        when a CMake file changed."""
        project = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-configure-"))
        self.addCleanup(children.remove, project)
        lists = os.path.join(project, "CMakeLists.txt")
        with open(lists, "w") as out:
            out.write('cmake_minimum_required(VERSION 3.16)\nproject(configured NONE)\nmessage(STATUS "configuring: ${X}")\n')
        script = ('source scripts/lib/common.sh && source scripts/lib/build.sh && ORBITKA_ROOT="$1" && shift && '
                  'configure_and_build "$ORBITKA_ROOT/build" all "$@"')
        build = os.path.join(project, "build")

        def configured(*options):
            """What configured the folder, by configure_and_build or by the build, this time."""
            for log in ("configure.log", "build.log"):
                if os.path.exists(os.path.join(build, log)):
                    os.remove(os.path.join(build, log))
            result = children.run(["bash", "-c", script, "bash", project, *options], cwd=OPTIONS.root,
                                  capture_output=True, text=True, timeout=120, stdin=subprocess.DEVNULL)
            self.assertEqual(result.returncode, 0, result.stderr)
            return [log for log in ("configure.log", "build.log") if os.path.exists(os.path.join(build, log))
                    and "configuring:" in open(os.path.join(build, log)).read()]

        # (the options, what changed before, what configures)
        for options, change, expected in [(["-DX=1"], None, ["configure.log"]),
                                          (["-DX=1"], None, []),
                                          (["-DX=2"], None, ["configure.log"]),
                                          (["-DX=2"], "a CMake file", ["build.log"]),
                                          (["-DX=2"], None, [])]:
            with self.subTest(options=options, change=change):
                if change:
                    # The build's files a while older than the change, whatever the clock's grain
                    # (configure_and_build's own mark stays newer than the packages' last change).
                    past = time.time() - 10
                    for top, _, names in os.walk(build):
                        for name in names:
                            if name != ".orbitka-configured":
                                os.utime(os.path.join(top, name), (past, past))
                    with open(lists, "a") as out:
                        out.write("# changed\n")
                self.assertEqual(configured(*options), expected)


class Selection(Harness):
    """scripts/test builds the folders, and installs the packages, of the tests that its arguments select."""

    def selection(self, long, *args, builds=None):
        """The folders and packages chosen; with builds, in that folder's build folders instead of the tree's."""
        script = ('source scripts/lib/common.sh && source scripts/lib/packages.sh && '
                  'source scripts/lib/test_selection.sh && ORBITKA_ROOT=${BUILDS:-$ORBITKA_ROOT} && select_tests "$@" && '
                  'echo "${SELECTED_FOLDERS[*]}" && echo "${SELECTED_PACKAGES[*]}"')
        result = children.run(["bash", "-c", script, "bash", *([] if long else ["-LE", "long"]), *args], cwd=OPTIONS.root,
                              capture_output=True, text=True, timeout=30, stdin=subprocess.DEVNULL,
                              env=dict(os.environ, BUILDS=builds or ""))
        self.assertEqual(result.returncode, 0, result.stderr)
        folders, packages = result.stdout.split("\n")[:2]
        return folders.split(), set(packages.split())

    def test_labels_select_the_folders_and_their_packages(self):
        native = ["build-tests", "build-sanitize"]
        everything = [*native, "build-windows", "build-web"]
        # (--long, ctest's arguments, the folders, packages among them, packages not among them)
        cases = [(False, [], everything, {"wine64", "emscripten", "clang-tidy", "lintian", "valgrind"}, set()),
                 (False, ["-L", "unit"], native, {"googletest", "g++"},
                  {"wine64", "emscripten", "chromium", "valgrind", "lintian", "clang-tidy", "xvfb"}),
                 (False, ["-L", "windows", "-V"], ["build-windows"], {"wine64"}, {"emscripten", "googletest"}),
                 (False, ["-L", "static"], ["build-tests", "build-windows", "build-web"],
                  {"clang-tidy", "g++-mingw-w64-x86-64-posix", "emscripten"}, {"valgrind"}),
                 (False, ["--label-regex=web"], ["build-web"], {"emscripten", "chromium"}, {"wine64"}),
                 (False, ["-LE", "windows|web"], everything, {"xvfb", "clang-tidy"}, set()),
                 (True, ["--label-exclude", "^(windows|web)$", "-L", "long"], native, {"valgrind"}, {"wine64"}),
                 (False, ["-L", "long"], [], set(), {"valgrind"}),
                 (False, ["-L", "unit", "-L", "e2e"], [], set(), set())]
        for long, args, folders, among, not_among in cases:
            with self.subTest(long=long, args=args):
                chosen, packages = self.selection(long, *args)
                self.assertEqual(chosen, folders)
                self.assertEqual(among - packages, set())
                self.assertEqual(not_among & packages, set())

    def test_names_select_the_configured_folders_that_have_them(self):
        builds = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-builds-"))
        self.addCleanup(children.remove, builds)
        # build-tests and build-windows configured, with a test each; the others never.
        for folder, test, label in (("build-tests", "Scene.Steps", "unit"), ("build-windows", "windows.exe", "windows")):
            os.makedirs(os.path.join(builds, folder, "CMakeFiles"))
            with open(os.path.join(builds, folder, "CTestTestfile.cmake"), "w") as listed:
                listed.write(f'add_test({test} "true")\nset_tests_properties({test} PROPERTIES LABELS "{label}")\n')
            open(os.path.join(builds, folder, "CMakeFiles", "Makefile.cmake"), "w").close()
        # (ctest's arguments, the folders, packages among them, packages not among them)
        cases = [(["-R", "Scene"], ["build-tests", "build-sanitize", "build-web"], {"googletest"}, {"wine64"}),
                 (["-R", "^windows"], ["build-sanitize", "build-windows", "build-web"], {"wine64"}, set()),
                 (["-L", "unit", "-R", "Scene"], ["build-tests", "build-sanitize"], set(), {"wine64", "emscripten"}),
                 (["-L", "windows", "-R", "Scene"], [], set(), {"wine64"}),
                 (["--tests-regex", "Steps", "-LE", "web|static"], ["build-tests", "build-sanitize"], set(), {"wine64"}),
                 (["-E", "Scene|windows", "-L", "unit|windows"], ["build-sanitize"], set(), {"wine64"}),
                 (["-V"], ["build-tests", "build-sanitize", "build-windows", "build-web"], {"wine64"}, set())]
        for args, folders, among, not_among in cases:
            with self.subTest(args=args):
                chosen, packages = self.selection(False, *args, builds=builds)
                self.assertEqual(chosen, folders)
                self.assertEqual(among - packages, set())
                self.assertEqual(not_among & packages, set())
        # A CMake file changed since build-windows was configured: its list may lack the new tests.
        stamp = os.path.getmtime(os.path.join(builds, "build-windows", "CMakeFiles", "Makefile.cmake"))
        changed = os.path.join(builds, "CMakeLists.txt")
        open(changed, "w").close()
        os.utime(changed, (stamp + 10, stamp + 10))
        self.assertEqual(self.selection(False, "-R", "Scene", builds=builds)[0],
                         ["build-tests", "build-sanitize", "build-windows", "build-web"])

    def test_the_table_has_each_configured_folders_labels(self):
        """A label that a folder's tests gained and the table lacks would leave
        the folder out of `scripts/test -L LABEL`. Compared in each folder
        configured since the CMake files last changed."""
        script = ('source scripts/lib/common.sh && source scripts/lib/packages.sh && '
                  'source scripts/lib/test_selection.sh && '
                  'for folder in "${TEST_FOLDERS[@]}"; do echo "$folder ${FOLDER_LABELS[$folder]}"; done')
        result = children.run(["bash", "-c", script], cwd=OPTIONS.root, capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 0, result.stderr)
        newest = 0
        for top, folders, files in os.walk(OPTIONS.root):
            if top == OPTIONS.root:
                folders[:] = [name for name in folders if not name.startswith(("build", "."))]
            for name in files:
                if name == "CMakeLists.txt" or name.endswith(".cmake"):
                    newest = max(newest, os.path.getmtime(os.path.join(top, name)))
        compared, passed_over = [], []
        for line in result.stdout.splitlines():
            folder, *labels = line.split()
            path = os.path.join(OPTIONS.root, folder)
            # The Makefiles' generator rewrites this at every configure.
            stamp = os.path.join(path, "CMakeFiles", "Makefile.cmake")
            if not os.path.isfile(stamp) or os.path.getmtime(stamp) < newest:
                passed_over.append(folder)
                continue
            listed = children.run(["ctest", "--print-labels", "--test-dir", path], capture_output=True, text=True,
                                  timeout=60).stdout
            found = listed.split("All Labels:", 1)[-1].split()
            self.assertEqual(sorted(found), sorted(labels), f"the labels of {folder}'s tests")
            compared.append(folder)
        print(f"labels compared in: {', '.join(compared) or 'none'}; not configured since the CMake files "
              f"changed: {', '.join(passed_over) or 'none'}")
        if not compared:
            self.skipTest("none of scripts/test's folders is configured from these CMake files")


class Packages(Harness):
    """apt-get update, as ensure_packages runs it, on package lists of its own
    (APT_CONFIG): no sources, so no network, but apt-get's real lock."""

    def apt_config(self, sources=""):
        folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-apt-"))
        self.addCleanup(children.remove, folder)
        for sub in ("lists/partial", "cache/archives/partial", "sources.list.d"):
            os.makedirs(os.path.join(folder, sub))
        with open(os.path.join(folder, "sources.list"), "w") as listed:
            listed.write(sources)
        config = os.path.join(folder, "apt.conf")
        with open(config, "w") as out:
            out.write(f'Dir::State::Lists "{folder}/lists/";\nDir::Cache "{folder}/cache/";\n'
                      f'Dir::Etc::SourceList "{folder}/sources.list";\n'
                      f'Dir::Etc::SourceParts "{folder}/sources.list.d/";\n')
        return config, os.path.join(folder, "lists", "lock")

    def update(self, config):
        script = "source scripts/lib/common.sh && source scripts/lib/packages.sh && apt_update"
        return self.start(["bash", "-c", script], env=dict(os.environ, APT_CONFIG=config), cwd=OPTIONS.root)

    def test_two_updates_at_once_wait_for_the_lists_lock(self):
        if shutil.which("apt-get") is None:
            self.skipTest("apt-get is not installed")
        config, lock = self.apt_config()
        # Held as another apt-get update holds it, for three seconds.
        with open(lock, "w") as held:
            fcntl.lockf(held, fcntl.LOCK_EX)
            began = time.monotonic()
            updates = [self.update(config) for _ in range(2)]
            time.sleep(3)
        for update in updates:
            status = update.wait(timeout=60)
            out, err = self.output(update)
            self.assertEqual(status, 0, err)
            self.assertIn("waiting for another apt-get update", err)
        self.assertGreater(time.monotonic() - began, 3)

    def test_a_failed_update_is_a_failure(self):
        if shutil.which("apt-get") is None:
            self.skipTest("apt-get is not installed")
        config, _ = self.apt_config(sources="deb not-a-source\n")
        update = self.update(config)
        status = update.wait(timeout=60)
        out, err = self.output(update)
        self.assertNotEqual(status, 0, err)
        self.assertIn("apt-get update failed with status", err)
        self.assertIn("sources.list", err)  # apt-get's own word on it


class BuildFolders(Harness):
    """Each configuration has its folder, and ctest never runs stale tests."""

    def cmake(self, *args, cwd=None):
        result = children.run(["cmake", *args], cwd=cwd, capture_output=True, text=True, timeout=600)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout

    def listed_tests(self, folder):
        result = children.run(["ctest", "-N", "--test-dir", folder], capture_output=True, text=True, timeout=60)
        for line in result.stdout.splitlines():
            if line.startswith("Total Tests:"):
                return int(line.split(":")[1])
        return 0

    def test_a_folder_configured_without_tests_lists_none(self):
        folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-build-"))
        self.addCleanup(children.remove, folder)
        self.cmake("-S", OPTIONS.root, "-B", folder, "-DBUILD_TESTING=ON")
        self.assertGreater(self.listed_tests(folder), 0)
        self.cmake("-S", OPTIONS.root, "-B", folder, "-DBUILD_TESTING=OFF")
        self.assertEqual(self.listed_tests(folder), 0, "stale tests still listed")

    def test_a_run_leaves_the_test_folder_alone(self):
        before = self.listed_tests(OPTIONS.build)
        cache = open(os.path.join(OPTIONS.build, "CMakeCache.txt")).read()
        run = self.start(["bash", os.path.join(OPTIONS.root, "scripts", "run")])
        self.assertEqual(run.wait(timeout=600), 0, self.output(run))
        self.assertNotEqual(os.path.realpath(OPTIONS.build), os.path.realpath(os.path.join(OPTIONS.root, "build")),
                            "the test build shares build/ with scripts/run")
        self.assertEqual(self.listed_tests(OPTIONS.build), before)
        self.assertEqual(open(os.path.join(OPTIONS.build, "CMakeCache.txt")).read(), cache)

    def test_two_runs_at_once_on_a_fresh_clone_both_succeed(self):
        clone = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-clone-"))
        self.addCleanup(children.remove, clone)
        if not copy_source_tree(OPTIONS.root, clone):
            self.skipTest("the source tree is not a git checkout")
        script = os.path.join(clone, "scripts", "run")
        runs = [self.start(["bash", script]) for _ in range(2)]
        for run in runs:
            status = run.wait(timeout=900)
            out, err = self.output(run)
            self.assertEqual(status, 0, out + err)
            self.assertTrue(os.path.isfile(out.strip().splitlines()[-1]), out)


class BuildTypes(Harness):
    """The build types that packagers and developers use each build, and each
    passes the hardening test of its own configuration."""

    def test_each_build_type_passes_its_hardening_test(self):
        children.in_background()  # four builds, nothing on a display
        debian = children.run(["dpkg-buildflags", "--get", "CXXFLAGS"], capture_output=True, text=True,
                              timeout=30).stdout.strip() if shutil.which("dpkg-buildflags") else "-g -O2"
        cases = [("None", "", "fortified OFF"), ("None", debian, "fortified ON"), ("debug", "", "fortified OFF"),
                 ("RelWithDebInfo", "", "fortified ON")]
        for build_type, cxxflags, decision in cases:
            with self.subTest(build_type=build_type, cxxflags=cxxflags):
                folder = children.leave_nothing(tempfile.mkdtemp(prefix=f"orbitka-{build_type}-"))
                self.addCleanup(children.remove, folder)
                env = dict(os.environ, CXXFLAGS=cxxflags)
                steps = [["cmake", "-S", OPTIONS.root, "-B", folder, f"-DCMAKE_BUILD_TYPE={build_type}",
                          "-DBUILD_TESTING=ON"],
                         ["cmake", "--build", folder, "--target", "orbitka", "-j", "2"],
                         ["ctest", "--test-dir", folder, "-R", "^hardening", "--output-on-failure"]]
                outputs = []
                for step in steps:
                    result = children.run(step, env=env, capture_output=True, text=True, timeout=600)
                    outputs.append(result.stdout + result.stderr)
                    self.assertEqual(result.returncode, 0, "\n".join(outputs))
                self.assertIn(decision, outputs[0])
                self.assertIn("100% tests passed, 0 tests failed out of", outputs[2])  # the program and its menu module


def main():
    parser = argparse.ArgumentParser(description="Checks of the scripts and the harness")
    for name in ("--root", "--build", "--binary", "--close-request", "--frame-counter", "--suppressions"):
        parser.add_argument(name, required=True)
    parser.add_argument("--display-refresh")
    parser.add_argument("--artifacts")
    args, rest = parser.parse_known_args()
    for key, value in vars(args).items():
        setattr(OPTIONS, key, value and os.path.abspath(value))
    children.guard_signals()
    run_checks(rest, missing_tools())


if __name__ == "__main__":
    main()
