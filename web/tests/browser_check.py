"""The browser build in real browsers (Chromium, Firefox, WebKitGTK; see
engines.py), read by pixel probes, as the native end-to-end checks read the
real window.

    browser_check.py --engine chromium|firefox|webkit --site build-web/site
                     --native build-tools/orbitka --capture build-tools/tools/libframe_capture.so
                     [--modules DIR] [--audit-modules DIR] [--artifacts DIR] [Class.test_name ...]

Each check serves the site on 127.0.0.1 (a free port, nothing else) and
starts its own browser. The centre probes are the native checks' own
(centre.py). Exit status 77 (a skip) where the engine, its driver or a module
it needs is missing.
"""

import argparse
import faulthandler
import functools
import hashlib
import json
import os
import signal
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), os.path.join(HERE, "..", "..", "tests", "e2e"),
                os.path.join(HERE, "..", "..", "tools")]

import engines  # noqa: E402
import gallery  # noqa: E402
import serve  # noqa: E402
import children  # noqa: E402
from engines import Chromium, Firefox, Site, WebKit  # noqa: E402
from waiting import wait_until  # noqa: E402
from captures import capture  # noqa: E402
from centre import BODIES_ONLY, EXIT, EYE_PAST_THE_TEAPOT, ORBIT_MOVING, ORBIT_STILL, CentreExpectations  # noqa: E402
from checking import SIGNALS, EnteringCase, LeavingNothingCase, keep_pictures_in, run_checks  # noqa: E402
from colours import BLACK, COPPER  # noqa: E402
from menu import CAMERA_ENTRIES, labels  # noqa: E402
from pictures import MAX_MEAN_DIFFERENCE, MIN_IOU, likeness, read_ppm  # noqa: E402
from probes import MATERIAL_MINIMUMS, corners_are_background  # noqa: E402
from xdisplay import missing_tools  # noqa: E402

OPTIONS = argparse.Namespace(engine="chromium", site=None, native=None, capture=None, artifacts=None, modules=None,
                             audit_modules=None, scene_site=None)
WIDTH, HEIGHT = 640, 480
MARGIN = 4  # CSS pixels round the canvas, for its focus ring
LABELS = labels()  # the program's own table, in full
SAMPLES = 40
SAMPLE_EVERY = 2  # frames: 40 samples span 80 frames, 1.3 s, about as long as natively
# The centre pixel of every few frames, read from the drawing buffer in an
# animation frame after the program's own, before the browser shows it.
CENTRE_SAMPLES = """
var count = arguments[0], every = arguments[1], gl = document.getElementById('canvas').getContext('webgl');
var pixel = new Uint8Array(4), samples = [], turn = 0;
return new Promise(function(done) {
  function sample() {
    if (turn++ % every === 0) {
      gl.readPixels(gl.drawingBufferWidth >> 1, gl.drawingBufferHeight >> 1, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      samples.push([pixel[0], pixel[1], pixel[2]]);
    }
    if (samples.length === count) done(samples); else requestAnimationFrame(sample);
  }
  requestAnimationFrame(sample);
});
"""
# The same picture as native: silhouettes and colours inside them. Measured
# in Chromium: IoU 0.9993, a mean difference of 0.2 of 255 at most.
MAX_FRAMES = 2**31 - 1


def lit(image):
    """Pixels that are not background."""
    return image.count(lambda p: not BLACK.matches(p))


def engine(**options):
    if OPTIONS.engine == "firefox":
        return Firefox(OPTIONS.modules)
    if OPTIONS.engine == "webkit":
        return WebKit()
    return Chromium(**options)


# How long after page.js arrives the page waits for its first paint before
# it fetches the program anyway (afterFirstPaint in page.js).
PROGRAM_DEADLINE_MS = 1000


def only_in(*names):
    """For a check, or a class of them, that needs one engine's own controls
    (Chromium's DevTools); asked when it runs, after the engine is known."""
    def skip_elsewhere(case):
        if OPTIONS.engine not in names:
            case.skipTest(f"needs {' or '.join(names)}")

    def decorate(check):
        if isinstance(check, type):
            set_up = check.setUp

            def setUp(self):
                skip_elsewhere(self)
                set_up(self)
            check.setUp = setUp
            return check

        @functools.wraps(check)
        def run(self):
            skip_elsewhere(self)
            check(self)
        return run
    return decorate


class PageCase(CentreExpectations, EnteringCase):
    """One browser with the page, loaded with query, showing its first frames."""
    browser_options = {}
    query = ""

    first_frames = 3  # waited for after the page loads
    menu_seen = None  # ([left, top, width, height], its face's CSS colour) of the menu last opened

    def setUp(self):
        self.site = self.enter(Site(OPTIONS.site))
        self.browser = self.enter(engine(**self.browser_options))
        self.load(self.query, frames=self.first_frames)

    def load(self, query="", url=None, frames=3):
        self.browser.get(url or self.site.url(query))
        if frames:
            self.wait_for_frames(frames)

    # --- what the page says ------------------------------------------------
    def js(self, script, *args):
        return self.browser.js(script, *args)

    def frames_drawn(self):
        return self.js("return window.orbitka.framesDrawn()")

    def status(self):
        return self.js("return window.orbitka.status")

    def status_line(self):
        return self.js("return document.getElementById('status').textContent")

    def held(self):
        return self.js("return !!(window.orbitka && window.orbitka.held)")

    def wait_for_frames(self, count=3):
        wait_until(lambda: self.js("return !!(window.orbitka && window.orbitka.framesDrawn) && "
                                   "window.orbitka.framesDrawn()") >= count, 30, f"{count} frames drawn")

    def rect(self, selector):
        return self.js("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]", selector)

    def entry_rects(self):
        return self.js("return Array.prototype.map.call(document.querySelectorAll('[role^=menuitem]'), function(e) {"
                       "var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })")

    def menu_shown(self):
        return self.js('var m = document.querySelector("[role=menu]"); return !!m && !m.hidden')

    def focused_text(self):
        return self.js("return document.activeElement.textContent")

    # --- doing what a user does --------------------------------------------
    def at_canvas(self, x, y):
        """A place in the canvas (CSS pixels from its top left), in the viewport."""
        left, top, _, _ = self.rect("#canvas")
        return left + x, top + y

    def open_menu(self, x=200, y=150):
        self.browser.press_at(*self.at_canvas(x, y), button="right")
        wait_until(self.menu_shown, 10, "the menu")
        # Where it stands and its face's colour, to tell when it has left the screen.
        self.menu_seen = self.js("var m = document.querySelector('[role=menu]'), r = m.getBoundingClientRect();"
                                 "return [[r.left, r.top, r.width, r.height], getComputedStyle(m).backgroundColor]")

    def menu_on_screen(self, image):
        """Whether a picture of the canvas still shows the menu last opened:
        its face's colour over a hundredth of the part of the canvas it covered."""
        (left, top, width, height), face = self.menu_seen
        rgb = tuple(int(c) for c in face[face.index("(") + 1:face.index(")")].split(",")[:3])
        cl, ct, cw, _ = self.rect("#canvas")
        scale = image.width / cw
        x0, y0 = max(0, round((left - cl) * scale)), max(0, round((top - ct) * scale))
        x1, y1 = min(image.width, round((left - cl + width) * scale)), min(image.height, round((top - ct + height) * scale))
        if x1 <= x0 or y1 <= y0:
            return False
        shown = sum(1 for y in range(y0, y1) for x in range(x0, x1) if image.pixel(x, y) == rgb)
        return shown * 100 > (x1 - x0) * (y1 - y0)

    def choose(self, entry):
        self.open_menu()
        left, top, width, height = self.entry_rects()[entry]
        self.browser.press_at(left + width / 2, top + height / 2)
        if entry != EXIT:
            wait_until(lambda: not self.menu_shown(), 10, "the menu to close")

    def pictures(self, count):
        shots = []
        for _ in range(count):
            shots.append(self.browser.picture())
            time.sleep(0.1)
        return shots

    def centre_samples(self, count=SAMPLES):
        return [tuple(p) for p in self.js(CENTRE_SAMPLES, count, SAMPLE_EVERY)]

    def samples_past_the_teapot(self, count=10):
        """The centre just after a choice of the frozen orbit, from the frame where the eye has passed the teapot."""
        chosen_by = self.frames_drawn()
        wait_until(lambda: self.frames_drawn() >= chosen_by + EYE_PAST_THE_TEAPOT, 5, "the eye to pass the teapot")
        return self.centre_samples(count)

    # --- expectations ------------------------------------------------------
    def assertShowsTheScene(self, image):
        for hue, minimum in MATERIAL_MINIMUMS.items():
            self.assertGreaterEqual(image.count(hue.matches), minimum, f"{hue}")
        self.assertTrue(corners_are_background(image), "a corner is not background")

    def assertSphereIsRound(self, image):
        """The reshape took the buffer's size: the sphere is as wide as it is high."""
        (left, top, right, bottom), count = image.region(COPPER.matches)
        self.assertGreater(count, 400)
        self.assertLess(abs((right - left) / (bottom - top) - 1), 0.15, (left, top, right, bottom))

    def assertStillRunning(self):
        drawn = self.frames_drawn()
        wait_until(lambda: self.frames_drawn() > drawn, 5, "more frames")
        self.assertIsNone(self.status())

    def assertEndsAndHolds(self, end):
        before = self.frames_drawn()
        end()
        wait_until(lambda: self.status() is not None, 10, "the program to end")
        self.assertEqual(self.status(), 0)
        ended = self.frames_drawn()
        if self.menu_seen is not None:  # the end came from the menu: first, the menu goes
            wait_until(lambda: not self.menu_shown(), 10, "the menu to close")

            def without_the_menu():
                image = self.browser.picture()
                return None if self.menu_on_screen(image) else image
            first = wait_until(without_the_menu, 10, "the menu to leave the screen")
        else:
            first = self.browser.picture()
        time.sleep(1.0)
        self.assertEqual(self.frames_drawn(), ended, "frames were drawn after the end")
        self.assertGreaterEqual(ended, before)
        self.assertSamePicture(first, self.browser.picture(), "the last picture did not stay")
        self.assertGreater(lit(first), 100, "the picture went blank")
        self.assertIn("ended", self.status_line())
        self.assertIn("Reload", self.status_line())

    def assertHoldsAt(self, frames):
        wait_until(self.held, 60, f"the picture to hold at {frames}")
        self.assertEqual(self.frames_drawn(), frames)
        first = self.browser.picture()
        time.sleep(0.5)
        self.assertEqual(self.frames_drawn(), frames)
        self.assertSamePicture(first, self.browser.picture(), f"the picture held at {frames} changed")
        return first


# --- in every engine ---------------------------------------------------------

class Page(PageCase):
    @only_in("chromium")
    def test_canvas_size_and_place(self):
        self.assertEqual(self.rect("#canvas"), [MARGIN, MARGIN, WIDTH, HEIGHT])
        self.assertEqual(self.js("var c = document.getElementById('canvas'); return [c.width, c.height]"), [WIDTH, HEIGHT])
        self.assertEqual(self.js("return document.title"), "Orbitka")
        self.assertEqual(self.js("return document.documentElement.scrollWidth"), self.js("return window.innerWidth"))

    def test_no_console_error_and_nothing_from_another_origin(self):
        self.choose(ORBIT_MOVING)
        time.sleep(0.5)
        self.assertEqual(self.browser.errors(), [])
        origins = self.js("return performance.getEntriesByType('resource').map(function(e) {"
                          "return new URL(e.name).origin; }).concat([location.origin])")
        self.assertEqual(set(origins), {self.site.origin})
        self.assertIn("/orbitka.png", self.site.requests, "no icon was asked for")
        self.assertEqual(self.site.failed, [], "requests the site could not answer")
        self.assertNotIn("/orbitka.wasm", self.site.requests, "the WebAssembly was fetched beside the script")

    @only_in("chromium")
    def test_the_program_is_fetched_once_the_first_content_is_painted(self):
        # Its download and compilation hold back no part of the page's first
        # paint. Where no paint is reported within a second of page.js (a
        # slow machine, a hidden tab), the page fetches it all the same.
        paint, script, fetched = self.js(
            "var paint = performance.getEntriesByName('first-contentful-paint')[0];"
            "function named(path) { return performance.getEntriesByType('resource').filter(function(e) {"
            " return new URL(e.name).pathname === path; })[0]; }"
            "var script = named('/page.js'), program = named('/orbitka.js');"
            "return [paint ? paint.startTime : null, script ? script.responseEnd : null,"
            " program ? program.startTime : null]")
        self.assertIsNotNone(paint, "no first contentful paint was reported")
        self.assertIsNotNone(script, "page.js was never fetched")
        self.assertIsNotNone(fetched, "orbitka.js was never fetched")
        deadline = script + PROGRAM_DEADLINE_MS
        self.assertGreaterEqual(fetched, min(paint, deadline),
                                f"orbitka.js was asked for at {fetched:.1f} ms, before the first contentful paint at "
                                f"{paint:.1f} ms and before the page's deadline for it at {deadline:.1f} ms")


class Picture(PageCase):
    def test_each_material_shows_and_moves(self):
        pictures = []
        for _ in range(6):
            image = self.browser.picture()
            self.assertShowsTheScene(image)
            pictures.append(image.data)
            time.sleep(0.1)
        self.assertEqual(len(set(pictures)), len(pictures), "the picture stood still")


class Menu(PageCase):
    def test_right_button_opens_every_entry_at_the_pointer(self):
        self.open_menu(200, 150)
        labels = self.js("return Array.prototype.map.call(document.querySelectorAll('[role=menu] [role^=menuitem]'),"
                         "function(e) { return [e.textContent, e.lang]; })")
        self.assertEqual(labels, [[label, "en" if label == "Exit" else "cs"] for label in LABELS])
        left, top, _, _ = self.rect("[role=menu]")
        x, y = self.at_canvas(200, 150)
        self.assertLess(abs(left - x), 8)
        self.assertLess(abs(top - y), 8)
        # The browser's own context menu is refused over the canvas.
        refused = self.js("return !document.getElementById('canvas').dispatchEvent("
                          "new MouseEvent('contextmenu', {bubbles: true, cancelable: true, button: 2}))")
        self.assertTrue(refused)
        if OPTIONS.artifacts:
            os.makedirs(OPTIONS.artifacts, exist_ok=True)
            with open(os.path.join(OPTIONS.artifacts, f"menu-{OPTIONS.engine}.png"), "wb") as out:
                out.write(self.browser.screenshot("body"))
        self.assertTrue(self.menu_shown(), "the menu closed on the button's release")

    def test_each_entry_has_its_effect(self):
        self.assertBodiesMoveAwayFromTheCentre(self.centre_samples())
        self.checkEachMovingEntryResumesTheBodies()

    def test_the_current_camera_entry_is_marked(self):
        # A choice of one: radio items, the current one checked and shown
        # with a bullet; "Exit" a plain entry.
        for current in (BODIES_ONLY, ORBIT_MOVING):
            with self.subTest(current=current):
                if current != BODIES_ONLY:
                    self.choose(current)
                self.open_menu()
                shown = self.js("return Array.prototype.map.call(document.querySelectorAll('[role=menu] > *'), function(e) {"
                                "var mark = getComputedStyle(e, '::before').content;"
                                "return [e.getAttribute('role'), e.getAttribute('aria-checked'),"
                                " ['none', 'normal', ''].indexOf(mark) < 0]; })")
                expected = [["menuitemradio", "true" if entry.value == current else "false", entry.value == current]
                            for entry in CAMERA_ENTRIES] + [["menuitem", None, False]]
                self.assertEqual(shown, expected, "each entry's role, aria-checked and whether it shows a mark")
                self.browser.keys("Escape")
                wait_until(lambda: not self.menu_shown(), 5, "Escape to close the menu")

    @only_in("chromium")
    def test_each_camera_entry_shows_its_view(self):
        self.checkEachCameraEntryShowsItsView()

    def test_keyboard_in_the_menu(self):
        self.open_menu()
        self.browser.keys("ArrowDown")
        self.assertEqual(self.focused_text(), LABELS[ORBIT_STILL])
        self.browser.keys("ArrowUp", "ArrowUp")
        self.assertEqual(self.focused_text(), LABELS[EXIT])
        self.browser.keys("Home")
        self.assertEqual(self.focused_text(), LABELS[0])
        self.browser.keys("End", "ArrowDown", "ArrowDown")  # round to the second entry
        self.browser.keys("Enter")
        wait_until(lambda: not self.menu_shown(), 5, "the menu to close on Enter")
        self.assertCubeHoldsTheCentre(self.centre_samples())
        # Escape closes the open menu without a choice, and leaves the program running.
        self.open_menu()
        self.browser.keys("ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "Escape")
        wait_until(lambda: not self.menu_shown(), 5, "the menu to close on Escape")
        self.assertStillRunning()
        self.assertCubeHoldsTheCentre(self.centre_samples(10))

    @only_in("chromium")
    def test_a_press_outside_closes_without_a_choice(self):
        self.choose(ORBIT_STILL)
        status = self.rect("#status")
        for outside in (self.at_canvas(600, 440), (status[0] + 10, status[1] + status[3] / 2)):
            self.open_menu()
            self.browser.press_at(*outside)
            wait_until(lambda: not self.menu_shown(), 5, "the menu to close")
            self.assertIsNone(self.status())
            self.assertCubeHoldsTheCentre(self.centre_samples(10))


class Ending(PageCase):
    def test_escape_ends_and_the_picture_holds(self):
        self.browser.pointer("move", *map(round, self.at_canvas(320, 240)))
        self.browser.keys("a", "Z", "5", " ")  # other keys change nothing
        time.sleep(0.2)
        self.assertIsNone(self.status())
        self.assertEndsAndHolds(lambda: self.browser.keys("Escape"))

    def test_exit_ends_and_the_picture_holds(self):
        def choose_exit():
            self.open_menu()
            # What tells the menu gone from the picture tells it there first.
            wait_until(lambda: self.menu_on_screen(self.browser.picture()), 10, "the open menu in the picture")
            left, top, width, height = self.entry_rects()[EXIT]
            self.browser.press_at(left + width / 2, top + height / 2)
        self.assertEndsAndHolds(choose_exit)


class Frames(PageCase):
    query = "?frames=300"

    def test_frames_parameter_holds_the_picture(self):
        self.assertHoldsAt(300)
        self.assertEqual(self.status_line(), "Held after 300 frames.")

    @only_in("chromium")
    def test_only_a_count_from_1_to_2_31_minus_1_limits_the_frames(self):
        cases = [("7", 7), ("0007", 7), (str(MAX_FRAMES), None), ("0", "outside"), ("4294967297", "outside"),
                 (str(MAX_FRAMES + 1), "outside"), ("-5", "not a whole number"), ("abc", "not a whole number"),
                 ("1.5", "not a whole number"), ("", "not a whole number"), ("1e3", "not a whole number")]
        for value, expected in cases:
            with self.subTest(frames=value):
                self.load(f"?frames={value}", frames=1)
                if isinstance(expected, int):
                    self.assertHoldsAt(expected)
                    continue
                wait_until(lambda: self.frames_drawn() > 12, 10, "frames beyond the smallest limits")
                self.assertFalse(self.held())
                self.assertIsNone(self.status())
                if expected is None:  # the largest limit, far off
                    self.assertTrue(self.status_line().startswith("Right-click"), self.status_line())
                    left, drawn = self.js("return [Module._orbitka_frames_left(), window.orbitka.framesDrawn()]")
                    self.assertEqual(left, MAX_FRAMES - drawn)
                else:
                    self.assertIn(f"Ignored ?frames={value}: {expected}", self.status_line())
                    self.assertIn("without a limit", self.status_line())


class Pause(PageCase):
    """The page's own pause button, which the program never sees."""
    query = "?frames=120"

    def pause_button(self):
        return self.js("var b = document.getElementById('pause'); return [b.textContent, b.disabled]")

    def press_pause(self):
        left, top, width, height = self.rect("#pause")
        self.browser.press_at(left + width / 2, top + height / 2)

    def assertPaused(self):
        wait_until(lambda: self.js("return window.orbitka.paused"), 5, "the page to pause")
        drawn = self.frames_drawn()
        first = self.browser.picture()
        time.sleep(0.5)
        self.assertEqual(self.frames_drawn(), drawn, "frames were drawn while paused")
        self.assertSamePicture(first, self.browser.picture(), "the picture changed while paused")
        self.assertEqual(self.pause_button(), ["Resume", False])
        return drawn

    def test_the_pause_stops_the_frames_and_they_go_on_where_they_stopped(self):
        self.wait_for_frames(30)
        self.js("window.keysSeen = []; var key = Module._orbitka_key;"
                "Module._orbitka_key = function(k, x, y) { keysSeen.push(k); return key(k, x, y); }")
        self.press_pause()
        paused_at = self.assertPaused()
        self.assertLess(paused_at, 120)
        self.assertEqual(self.status_line(), "Paused: press Resume to go on.")
        # The button's own keys are the button's: Space resumes, Enter pauses again.
        self.js("document.getElementById('pause').focus()")
        self.browser.keys(" ")
        wait_until(lambda: self.frames_drawn() > paused_at, 5, "the frames to go on")
        self.assertEqual(self.pause_button(), ["Pause", False])
        self.assertTrue(self.status_line().startswith("Right-click"), self.status_line())
        self.browser.keys("Enter")
        self.assertPaused()
        self.assertEqual(self.js("return window.keysSeen"), [], "the program saw the button's keys")
        self.press_pause()
        resumed = self.assertHoldsAt(120)
        self.assertEqual(self.status_line(), "Held after 120 frames.")
        self.assertIsNone(self.status())
        # The same frame 120 as a page that never paused.
        self.load(self.query, frames=1)
        self.assertSamePicture(resumed, self.assertHoldsAt(120), "the frames after the pause were not the ones due")

    @only_in("chromium")
    def test_a_context_lost_while_paused_gives_the_picture_back(self):
        self.wait_for_frames(20)
        self.press_pause()
        paused_at = self.assertPaused()
        paused = self.browser.picture()
        self.js("var lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');"
                "lose.loseContext(); setTimeout(function() { lose.restoreContext(); }, 200)")
        wait_until(lambda: "reset" in self.status_line(), 5, "the status line to tell of the loss")
        wait_until(lambda: self.status_line() == "Paused: press Resume to go on.", 5, "the pause told again")
        time.sleep(0.3)
        self.assertSamePicture(paused, self.browser.picture(), "the paused picture did not come back")
        self.assertEqual(self.frames_drawn(), paused_at)
        self.press_pause()
        self.assertHoldsAt(120)
        self.assertEqual(self.browser.errors(), [])


class FileSystem(PageCase):
    """Opened from a folder, as after downloading the site: no server."""

    def test_the_page_runs_from_file(self):
        self.load(url="file://" + os.path.join(OPTIONS.site, "index.html"), frames=10)
        self.assertShowsTheScene(self.browser.picture())
        self.assertTrue(self.status_line().startswith("Right-click"), self.status_line())
        self.open_menu()
        self.assertEqual(len(self.entry_rects()), len(LABELS))


class ContextLoss(PageCase):
    """WEBGL_lose_context stands in for a GPU reset."""
    query = "?frames=240"

    def lose_context(self):
        self.js("window.lossTest = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');"
                "window.lossTest.loseContext()")
        wait_until(lambda: "reset" in self.status_line(), 5, "the status line to tell of the loss")

    def restore_context(self):
        self.js("window.lossTest.restoreContext()")

    def test_a_lost_context_is_restored_and_the_frames_go_on(self):
        self.wait_for_frames(30)
        self.lose_context()
        lost_at = self.frames_drawn()
        time.sleep(0.5)
        self.assertEqual(self.frames_drawn(), lost_at, "frames were drawn without a context")
        self.assertLess(lost_at, 240)
        self.restore_context()
        restored = self.assertHoldsAt(240)
        self.assertEqual(self.status_line(), "Held after 240 frames.")
        self.assertEqual(self.browser.errors(), [])
        # The same frame 240 as a page that never lost its context.
        self.load(self.query, frames=1)
        self.assertSamePicture(restored, self.assertHoldsAt(240), "the frames after the loss were not the ones due")

    def test_a_context_lost_while_the_picture_holds_gives_the_picture_back(self):
        self.load("?frames=30", frames=1)
        held = self.assertHoldsAt(30)
        self.lose_context()
        self.restore_context()
        wait_until(lambda: self.status_line() == "Held after 30 frames.", 5, "the status line to tell of the hold again")
        try:
            wait_until(lambda: self.browser.picture().data == held.data, 5, "the held picture, pixel for pixel")
        except TimeoutError:
            self.assertSamePicture(held, self.browser.picture(), "the picture after the restore differs")
        self.assertEqual(self.frames_drawn(), 30)
        self.assertEqual(self.browser.errors(), [])

    def test_a_context_lost_after_the_end_keeps_the_ending_and_no_older_picture(self):
        # Held at 30, then drawn on and ended: frame 30 is no longer what the page shows.
        self.load("?frames=30", frames=1)
        held = self.assertHoldsAt(30)
        self.js("window.orbitka.held = false; Module.limitFrames(-1)")
        self.wait_for_frames(60)
        self.assertEndsAndHolds(lambda: self.browser.keys("Escape"))
        ending = self.status_line()
        self.lose_context()
        self.restore_context()
        wait_until(lambda: self.status_line() == ending, 5, "the status line to tell of the end again")
        self.assertEqual(self.js("return document.getElementById('status').className"), "ended")
        time.sleep(0.3)
        self.assertPictureChanged(held, self.browser.picture(), "the picture held before the end came back")
        self.assertEqual(self.browser.errors(), [])


# --- the web's own auditors, and what a reader sets --------------------------

# axe-core's rules for WCAG 2.2 A and AA, and its best practices.
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"]
AXE_RUN = """
return axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']}).then(function(r) {
  return r.violations.map(function(v) {
    return [v.id, v.impact, v.nodes.map(function(n) { return n.target.join(' '); })];
  });
});
"""
LIGHTHOUSE_CATEGORIES = ("accessibility", "best-practices", "seo")


def audit_module(*parts):
    return os.path.join(OPTIONS.audit_modules or "", *parts)


@only_in("chromium", "firefox")
class Axe(PageCase):
    def setUp(self):
        if not os.path.exists(audit_module("axe-core", "axe.min.js")):
            self.skipTest("axe-core (npm ci) not installed")
        super().setUp()

    def violations(self):
        with open(audit_module("axe-core", "axe.min.js"), encoding="utf-8") as source:
            return self.js(source.read() + AXE_RUN, AXE_TAGS)

    def test_axe_finds_nothing_with_the_menu_closed_and_open(self):
        for menu, prepare in (("closed", lambda: None), ("open", self.open_menu)):
            with self.subTest(menu=menu):
                prepare()
                found = self.violations()
                self.assertEqual(found, [], "axe-core's rules, impacts and elements: " + json.dumps(found))


@only_in("chromium")
class Lighthouse(unittest.TestCase):
    """Lighthouse's desktop audit, in its own headless Chromium, of the site as served."""

    def test_accessibility_best_practices_and_seo_score_100(self):
        cli = audit_module("lighthouse", "cli", "index.js")
        if not os.path.exists(cli):
            self.skipTest("Lighthouse (npm ci) not installed")
        folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-lighthouse-"))
        report = os.path.join(folder, "report.json")
        flags = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        with Site(OPTIONS.site, collect=False) as site:
            process = children.popen([engines.NODE, cli, site.url(), "--preset=desktop", "--quiet", "--output=json",
                                      f"--port={engines.ports.free_port()}",
                                      f"--output-path={report}", f"--only-categories={','.join(LIGHTHOUSE_CATEGORIES)}",
                                      f"--chrome-flags={' '.join(flags)}"],
                                     env=dict(os.environ, CHROME_PATH="/usr/bin/chromium", HOME=folder, TMPDIR=folder))
            try:
                process.wait(timeout=150)
            finally:
                children.stop(process)
        self.assertEqual(process.returncode, 0, "Lighthouse failed")
        with open(report, encoding="utf-8") as text:
            result = json.load(text)
        children.remove(folder)
        scores = {name: result["categories"][name]["score"] for name in LIGHTHOUSE_CATEGORIES}
        print(f"Lighthouse {result['lighthouseVersion']}: {scores}")
        failing = sorted({(name, ref["id"], result["audits"][ref["id"]]["score"])
                          for name in LIGHTHOUSE_CATEGORIES for ref in result["categories"][name]["auditRefs"]
                          if ref["weight"] > 0 and result["audits"][ref["id"]]["score"] not in (None, 1)})
        self.assertEqual(scores, dict.fromkeys(LIGHTHOUSE_CATEGORIES, 1), f"audits that failed: {failing}")


@only_in("chromium")
class Accessibility(PageCase):
    """What a screen reader is told, read from Chromium's accessibility tree."""

    def opener(self):
        root = self.browser.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
        node = self.browser.cdp("DOM.querySelector", nodeId=root, selector="#canvas")["nodeId"]
        ax = self.browser.cdp("Accessibility.getPartialAXTree", nodeId=node, fetchRelatives=False)["nodes"][0]
        properties = {p["name"]: p["value"].get("value") for p in ax.get("properties", [])}
        return ax["role"]["value"], properties.get("hasPopup"), properties.get("expanded")

    def entries(self):
        """Each entry's role and checked state in the accessibility tree."""
        root = self.browser.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
        found = []
        for node in self.browser.cdp("DOM.querySelectorAll", nodeId=root, selector="[role=menu] > *")["nodeIds"]:
            ax = self.browser.cdp("Accessibility.getPartialAXTree", nodeId=node, fetchRelatives=False)["nodes"][0]
            properties = {p["name"]: p["value"].get("value") for p in ax.get("properties", [])}
            found.append((ax["role"]["value"], properties.get("checked")))
        return found

    def test_the_camera_entries_tell_which_is_current(self):
        self.open_menu()
        expected = [("menuitemradio", "true" if entry.value == BODIES_ONLY else "false") for entry in CAMERA_ENTRIES]
        self.assertEqual(self.entries(), expected + [("menuitem", None)])

    def test_the_opener_tells_the_menu_closed_and_open(self):
        self.assertEqual(self.opener(), ("application", "menu", False))
        self.open_menu()
        self.assertEqual(self.opener(), ("application", "menu", True))
        self.browser.keys("Escape")
        wait_until(lambda: not self.menu_shown(), 5, "the menu to close")
        self.assertEqual(self.opener(), ("application", "menu", False))


@only_in("chromium")
class ForcedColours(PageCase):
    """Windows' high contrast, as Chromium emulates it: its colours replace the page's."""

    def test_the_focused_entry_is_seen(self):
        self.browser.cdp("Emulation.setEmulatedMedia", features=[{"name": "forced-colors", "value": "active"}])
        self.assertTrue(self.js("return matchMedia('(forced-colors: active)').matches"))
        first = "[role=menu] > [role^=menuitem]:first-child"
        self.open_menu()
        self.assertEqual(self.focused_text(), LABELS[0])
        focused = self.browser.screenshot(first)
        ring = self.js("return getComputedStyle(document.activeElement).outlineStyle")
        self.browser.keys("ArrowDown")
        self.assertEqual(self.focused_text(), LABELS[1])
        unfocused = self.browser.screenshot(first)
        self.assertTrue(unfocused != focused, "the entry looks the same focused and not: both pictures are sha256 "
                        + hashlib.sha256(focused).hexdigest())
        self.assertEqual(ring, "solid", "the focused entry has no ring")


@only_in("chromium")
class GlutProgram(PageCase):
    """A GLUT program beyond Orbitka's calls (glut_program.cpp) on a page
    made as Orbitka's is: what it has seen is its window's title."""
    EXPECTED_TITLE = ("ticks=3 up=97 special=101/1 specialup=101 menu=2/2 mouse=0/1 at=60,50 drag=1 hover=1 entry=1")

    def setUp(self):
        self.site = self.enter(Site(OPTIONS.glut_site))
        self.browser = self.enter(engine(**self.browser_options))
        self.load(frames=1)

    def wait_for_title(self, part, what):
        try:
            wait_until(lambda: part in self.js("return document.title"), 10, what)
        except TimeoutError as failure:
            raise AssertionError(f"{failure}; the title says {self.js('return document.title')!r}") from None

    def test_timer_keys_mouse_and_submenu_reach_the_program(self):
        self.wait_for_title("ticks=3 ", "the timer's third call, each set by the one before")
        # glutBitmapString's "GLUT" in the 8 by 13 font: its glyphs' 71 set bits, each one magenta pixel.
        magenta = self.browser.picture().count(lambda p: p[0] > 200 and p[1] < 60 and p[2] > 200)
        self.assertEqual(magenta, 71, "magenta pixels of the bitmap text")
        # Single-buffered, a frame is a display callback's: the first, and one
        # for each of the second and third ticks, each on a turn of its own (the
        # first may fall due on the first turn, with the first frame).
        self.assertGreaterEqual(self.frames_drawn(), 3)
        self.browser.keys("ArrowUp", held=("Shift",))
        self.wait_for_title("specialup=101 ", "ArrowUp pressed with Shift, then released")
        self.browser.keys("a")
        self.wait_for_title("up=97 ", "'a' released")
        # In the window's pixels: the canvas is the buffer's size at one device pixel a CSS pixel.
        for action, x, y in (("move", 40, 40), ("down", 0, 0), ("move", 60, 50), ("up", 0, 0)):
            if action == "move":
                self.browser.pointer("move", *[round(c) for c in self.at_canvas(x, y)])
            else:
                self.browser.pointer(action)
        self.wait_for_title("mouse=0/1 at=60,50 drag=1 hover=1 entry=1", "the left button pressed, dragged and released")
        self.open_menu(100, 100)
        top = self.js("return Array.prototype.map.call(document.querySelectorAll('#orbitka-menu [role^=menuitem]'),"
                      "function(e) { return [e.textContent, e.getAttribute('aria-haspopup')]; })")
        self.assertEqual(top, [["One", None], ["More", "menu"]], "the entry removed is gone, the submenu's entry says so")
        self.browser.keys("ArrowDown", "Enter")
        self.assertEqual(self.focused_text(), "Two", "Enter opens the submenu at its changed entry")
        found = Axe.violations(self)
        self.assertEqual(found, [], "axe-core, the submenu open: " + json.dumps(found))
        self.browser.keys("Enter")
        self.wait_for_title("menu=2/2", "the submenu's entry chosen, its menu current")
        # The release of the Enter that chose is no key of the program's.
        self.assertEqual(self.js("return document.title"), self.EXPECTED_TITLE)


class FontSize(PageCase):
    """A reader's larger default font (24 px where most have 16) makes the text larger."""

    def font_sizes(self):
        return self.js("return ['#status', '[role^=menuitem]'].map(function(s) {"
                       "return getComputedStyle(document.querySelector(s)).fontSize; })")

    def test_the_text_follows_the_readers_font_size(self):
        self.assertEqual(self.font_sizes(), ["14px", "13px"])
        self.browser.cdp("Page.setFontSizes", fontSizes={"standard": 24})
        self.load()
        self.assertEqual(self.font_sizes(), ["21px", "19.5px"])
        # The canvas still leaves the status line room in the window.
        _, top, _, height = self.rect("#status")
        self.assertLessEqual(top + height, self.js("return window.innerHeight"))


# --- Chromium's own controls: touch, screens, the keyboard -------------------

@only_in("chromium")
class ReducedMotion(PageCase):
    """A reader whose system asks for reduced motion."""
    first_frames = 0

    def setUp(self):
        super().setUp()
        self.browser.cdp("Emulation.setEmulatedMedia", features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
        self.load(frames=0)

    def test_the_page_starts_paused_and_says_so(self):
        wait_until(lambda: self.js("return !!window.orbitka.paused"), 10, "the page to start paused")
        drawn = self.frames_drawn()
        self.assertIn(drawn, (1, 2), "more than the first turn of frames was drawn")
        self.assertShowsTheScene(self.browser.picture())
        time.sleep(0.5)
        self.assertEqual(self.frames_drawn(), drawn)
        self.assertIn("reduced motion", self.status_line())
        self.assertIn("Resume", self.status_line())
        left, top, width, height = self.rect("#pause")
        self.browser.press_at(left + width / 2, top + height / 2)
        self.assertStillRunning()
        self.assertTrue(self.status_line().startswith("Right-click"), self.status_line())


@only_in("chromium")
class StrictHosting(unittest.TestCase):
    """The site under a strict Content-Security-Policy and Trusted Types."""
    STRICT = serve.CONTENT_SECURITY_POLICY  # what serve.py sends, without its frame-ancestors
    # Before the page's scripts, which the policy lets no inline script precede.
    WATCH = ("window.violations = []; document.addEventListener('securitypolicyviolation', function(e) {"
             "violations.push(e.violatedDirective + ' ' + String(e.blockedURI).slice(0, 40)); });")

    def test_the_page_runs_under_a_strict_policy_and_says_why_where_it_cannot(self):
        cases = [("strict", self.STRICT, None), ("no policy of ours", self.STRICT + "; trusted-types 'none'", "Trusted Types")]
        with Chromium() as browser:
            browser.cdp("Page.enable")
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=self.WATCH)
            for name, policy, sentence in cases:
                with self.subTest(name), Site(OPTIONS.site, headers={"Content-Security-Policy": policy},
                                              collect=False) as site:
                    browser.get(site.url())
                    if sentence is None:
                        wait_until(lambda: browser.js("return window.orbitka.framesDrawn()") > 10, 30, "frames")
                        self.assertTrue(browser.js("return document.getElementById('status').textContent")
                                        .startswith("Right-click"))
                        self.assertEqual(browser.js("return window.violations"), [])
                        self.assertEqual(browser.driver_errors(), [])
                    else:
                        wait_until(lambda: browser.js("return window.orbitka.failure"), 15, "the failure to be told")
                        self.assertIn(sentence, browser.js("return document.getElementById('status').textContent"))
                        self.assertEqual(browser.js("return window.orbitka.framesDrawn()"), 0)
                        self.assertEqual(site.failed, [])



@only_in("chromium")
class Touch(PageCase):
    """A phone: 360 x 640 CSS pixels at 3 device pixels each, touch only."""
    query = "?frames=100000"

    def setUp(self):
        super().setUp()
        self.browser.cdp("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=3, mobile=True)
        self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.load(self.query)

    def assertMenuAt(self, x, y):
        """Just below the finger; beside it, or across it where the phone has no room beside it."""
        left, top, width, _ = self.rect("[role=menu]")
        self.assertLess(abs(top - y), 8, "the menu is not at the finger")
        self.assertTrue(abs(left - x) < 8 or left <= x <= left + width, (left, width, x))
        self.assertLessEqual(left + width, 360)

    def touch(self, x, y, hold=0.0):
        point = [{"x": x, "y": y}]
        self.browser.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(hold)
        self.browser.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def away_from_the_menu(self):
        """A corner of the viewport that the open menu neither covers nor
        comes within 20 CSS pixels of (the element there says so too)."""
        place = self.js("""
var menu = document.querySelector('[role=menu]'), m = menu.getBoundingClientRect(), w = innerWidth, h = innerHeight;
var corners = [[w - 5, h - 5], [5, h - 5], [w - 5, 5], [5, 5]];
for (var i = 0; i < corners.length; ++i) {
  var x = corners[i][0], y = corners[i][1], there = document.elementFromPoint(x, y);
  var clear = x < m.left - 20 || x > m.right + 20 || y < m.top - 20 || y > m.bottom + 20;
  if (clear && !(there && menu.contains(there))) return corners[i];
}
return null;""")
        self.assertIsNotNone(place, f"the menu at {self.rect('[role=menu]')} leaves no corner of the viewport free")
        return place

    def test_the_page_fits_and_a_long_press_opens_the_menu(self):
        self.assertEqual(self.js("return [window.innerWidth, document.documentElement.scrollWidth]"), [360, 360])
        left, top, width, height = self.rect("#canvas")
        self.assertEqual((left, round(width * 3 / 4)), (MARGIN, round(height)))
        self.assertEqual(self.js("var c = document.getElementById('canvas'); return [c.width, c.height]"),
                         [round(width * 3), round(height * 3)])
        self.assertShowsTheScene(self.browser.picture())
        self.assertTrue(self.js("return matchMedia('(pointer: coarse)').matches"))

        x, y = self.at_canvas(60, 50)
        self.touch(x, y, hold=0.15)  # a tap opens nothing
        time.sleep(0.6)
        self.assertFalse(self.menu_shown())
        self.touch(x, y, hold=0.8)
        self.assertTrue(self.menu_shown(), "a long press opened no menu")
        self.assertMenuAt(x, y)
        rects = self.entry_rects()
        self.assertTrue(all(h >= 44 for _, _, _, h in rects), rects)
        self.assertTrue(all(l >= 0 and l + w <= 360 for l, _, w, _ in rects), rects)
        # A tap outside closes it (where nothing of the menu is, however many
        # entries it has); a tap on an entry chooses.
        self.touch(*self.away_from_the_menu())
        wait_until(lambda: not self.menu_shown(), 5, "the menu to close")
        self.touch(x, y, hold=0.8)
        left, top, width, height = self.entry_rects()[ORBIT_STILL]
        self.touch(left + width / 2, top + height / 2)
        wait_until(lambda: not self.menu_shown(), 5, "the menu to close on the tap")
        self.assertCubeHoldsTheCentre(self.samples_past_the_teapot())
        self.assertIsNone(self.status())

    def test_a_contextmenu_without_a_right_press_opens_the_menu(self):
        # As Chrome on Android sends for a long press.
        x, y = self.at_canvas(80, 60)
        self.js("document.getElementById('canvas').dispatchEvent(new MouseEvent('contextmenu',"
                "{bubbles: true, cancelable: true, clientX: arguments[0], clientY: arguments[1]}))", x, y)
        self.assertTrue(self.menu_shown())
        self.assertMenuAt(x, y)


@only_in("chromium")
class Placement(PageCase):
    """A small window: the menu cannot open below-right of a click near its corner."""

    def mouse(self, kind, x, y):
        """A mouse event with the right button, as DevTools sends one."""
        self.browser.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="right",
                         buttons=0 if kind == "mouseReleased" else 2, clickCount=1)

    def test_the_menu_opens_on_the_other_side_and_its_opening_release_chooses_nothing(self):
        self.browser.cdp("Emulation.setDeviceMetricsOverride", width=500, height=313, deviceScaleFactor=1, mobile=False)
        wait_until(lambda: self.rect("#canvas")[2] < WIDTH, 5, "the canvas to shrink")
        _, _, width, height = self.rect("#canvas")
        self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), 500)
        x, y = self.at_canvas(width - 10, height - 10)
        self.browser.press_at(x, y, button="right")
        wait_until(self.menu_shown, 5, "the menu")
        left, top, menu_width, menu_height = self.rect("[role=menu]")
        self.assertLessEqual(left + menu_width, x)
        self.assertLessEqual(top + menu_height, y)
        self.assertLess(x - (left + menu_width) + y - (top + menu_height), 8, "the menu's corner is not at the pointer")
        time.sleep(0.3)
        self.assertTrue(self.menu_shown(), "the opening release chose")
        self.assertIsNone(self.status())
        self.browser.press_at(*self.at_canvas(20, 20))
        wait_until(lambda: not self.menu_shown(), 5, "the menu to close")
        # Pressing, dragging onto an entry and releasing there chooses it. (Through
        # DevTools: chromedriver's actions lose a right button held across moves.)
        self.mouse("mousePressed", x, y)
        wait_until(self.menu_shown, 5, "the menu")
        left, top, width, height = self.entry_rects()[ORBIT_STILL]
        self.mouse("mouseMoved", left + width / 2, top + height / 2)
        self.mouse("mouseReleased", left + width / 2, top + height / 2)
        wait_until(lambda: not self.menu_shown(), 5, "the menu to close on the release")
        self.assertCubeHoldsTheCentre(self.samples_past_the_teapot())


@only_in("chromium")
class Holding(PageCase):
    """A new size while the picture holds (held, or the program ended) must not clear it."""

    def buffer_width(self):
        return self.js("return document.getElementById('canvas').width")

    def test_a_new_size_while_the_picture_holds_keeps_it(self):
        def hold_at_30():
            self.load("?frames=30", frames=1)
            self.assertHoldsAt(30)

        def end():
            self.load("")
            self.browser.pointer("move", *map(round, self.at_canvas(320, 240)))
            self.browser.keys("Escape")
            wait_until(lambda: self.status() == 0, 10, "the program to end")

        def draw_on():
            # Drawn again, the frames take up the size that came meanwhile.
            self.js("window.orbitka.held = false; Module.limitFrames(-1)")
            wait_until(lambda: self.buffer_width() == round(self.rect("#canvas")[2]), 5, "the buffer to take the new size")
            self.assertStillRunning()

        for name, hold, then in (("held", hold_at_30, draw_on), ("ended", end, lambda: None)):
            with self.subTest(name):
                self.browser.cdp("Emulation.clearDeviceMetricsOverride")
                hold()
                before = self.browser.picture()
                self.assertEqual(self.buffer_width(), WIDTH)
                self.browser.cdp("Emulation.setDeviceMetricsOverride", width=500, height=420, deviceScaleFactor=1,
                                 mobile=False)
                wait_until(lambda: self.rect("#canvas")[2] < WIDTH, 5, "the canvas to shrink")
                time.sleep(0.3)
                after = self.browser.picture()
                self.assertLess(after.width, WIDTH)
                self.assertEqual(self.buffer_width(), WIDTH, "the buffer took the new size while the picture held")
                # The same picture, scaled: about as many lit pixels for its area.
                expected = lit(before) * (after.width * after.height) / (before.width * before.height)
                self.assertGreater(lit(after), 0.8 * expected, "the picture went blank")
                then()


@only_in("chromium")
class Keyboard(PageCase):
    def contextmenu_key(self):
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.cdp("Input.dispatchKeyEvent", type=kind, key="ContextMenu", code="ContextMenu",
                             windowsVirtualKeyCode=93)

    def test_the_keys_open_the_menu_and_tab_leaves_the_canvas(self):
        self.assertEqual(self.js("var c = document.getElementById('canvas');"
                                 "return [c.getAttribute('aria-haspopup'), document.activeElement === c]"), ["menu", True])
        for name, press in (("Shift+F10", lambda: self.browser.keys("F10", held=("Shift",))),
                            ("ContextMenu", self.contextmenu_key)):
            with self.subTest(key=name):
                press()
                wait_until(self.menu_shown, 5, "the menu")
                self.assertEqual(self.focused_text(), LABELS[0])
                self.browser.keys("Escape")
                wait_until(lambda: not self.menu_shown(), 5, "the menu to close")
                self.assertEqual(self.js("return document.activeElement.id"), "canvas")
                self.assertIsNone(self.status())
        self.browser.keys("F10", held=("Shift",))
        wait_until(self.menu_shown, 5, "the menu")
        self.browser.keys("ArrowDown", "Enter")
        wait_until(lambda: not self.menu_shown(), 5, "the menu to close")
        self.assertCubeHoldsTheCentre(self.samples_past_the_teapot())
        # The ring shows on a focus from the keyboard.
        self.assertTrue(self.js("return document.getElementById('canvas').matches(':focus-visible')"))
        self.assertEqual(self.js("return getComputedStyle(document.getElementById('canvas')).outlineStyle"), "solid")
        # Tab and Shift+Tab are the browser's, to move the focus on (the canvas
        # is the page's one place to focus, so Shift+Tab may come round to it).
        self.js("window.addEventListener('keydown', function(e) { if (e.key === 'Tab') window.tabKept = !e.defaultPrevented; })")
        for held in ((), ("Shift",)):
            with self.subTest(held=held):
                self.js("window.tabKept = null; document.getElementById('canvas').focus()")
                self.browser.keys("Tab", held=held)
                self.assertIs(self.js("return window.tabKept"), True, "the page kept the Tab key")
                if not held:
                    self.assertNotEqual(self.js("return document.activeElement.id"), "canvas", "the focus stayed")
                self.assertStillRunning()


@only_in("chromium")
class PixelRatio(PageCase):
    def test_the_buffer_follows_a_new_pixel_ratio_without_a_resize(self):
        self.assertEqual(self.js("var c = document.getElementById('canvas'); return [c.width, c.height]"), [WIDTH, HEIGHT])
        self.browser.cdp("Emulation.setDeviceMetricsOverride", width=900, height=700, deviceScaleFactor=2, mobile=False)
        wait_until(lambda: self.js("return document.getElementById('canvas').width") == 2 * WIDTH, 5,
                   "the buffer to follow the ratio")
        self.assertEqual(self.js("var c = document.getElementById('canvas'); return [c.height, window.devicePixelRatio]"),
                         [2 * HEIGHT, 2])
        self.assertEqual(self.rect("#canvas")[2:], [WIDTH, HEIGHT])
        drawn = self.frames_drawn()
        wait_until(lambda: self.frames_drawn() > drawn + 2, 5, "frames at the new ratio")
        image = self.browser.picture()
        self.assertEqual((image.width, image.height), (2 * WIDTH, 2 * HEIGHT))
        self.assertShowsTheScene(image)
        self.assertSphereIsRound(image)


@only_in("chromium")
class HighDensity(PageCase):
    browser_options = {"scale": 2}

    def test_high_density_screen_draws_at_the_device_resolution(self):
        size = self.js("var c = document.getElementById('canvas'); var r = c.getBoundingClientRect();"
                       "return [c.width, c.height, r.width, r.height, window.devicePixelRatio]")
        self.assertEqual(size, [2 * WIDTH, 2 * HEIGHT, WIDTH, HEIGHT, 2])
        image = self.browser.picture()
        self.assertEqual((image.width, image.height), (2 * WIDTH, 2 * HEIGHT))
        self.assertSphereIsRound(image)


@only_in("chromium")
class LoadFailure(unittest.TestCase):
    """The instructions give way to what failed and what to do."""

    def test_a_missing_or_blocked_program_is_told(self):
        cases = [("a missing orbitka.js", {"missing": {"/orbitka.js"}}, "orbitka.js, did not load"),
                 ("a policy without WebAssembly", {"headers": {"Content-Security-Policy": "script-src 'self'"},
                                                   "collect": False}, "may not run WebAssembly")]
        with Chromium() as browser:
            for name, serving, sentence in cases:
                with self.subTest(name), Site(OPTIONS.site, **serving) as site:
                    browser.get(site.url())
                    wait_until(lambda: browser.js("return window.orbitka.failure"), 15, "the failure to be told")
                    line = browser.js("return document.getElementById('status').textContent")
                    self.assertIn(sentence, line)
                    self.assertNotIn("Right-click", line)
                    self.assertEqual(browser.js("return window.orbitka.framesDrawn()"), 0)
                    self.assertTrue(any("Orbitka" in error for error in browser.driver_errors()), "no detail in the console")


@only_in("chromium")
class NoWebGL(PageCase):
    browser_options = {"webgl": False}
    first_frames = 0

    def test_a_browser_without_webgl_gets_the_message(self):
        # The program's own context finds none, and the page says so in the canvas's place.
        wait_until(lambda: self.js("return document.getElementsByClassName('no-webgl').length") == 1, 30,
                   "the notice of no WebGL")
        self.assertIn("this browser offers none", self.js("return document.body.textContent"))
        self.assertEqual(self.js("return document.getElementsByTagName('canvas').length"), 0)
        self.assertFalse(self.js("return window.orbitka.running"))


@only_in("chromium")
class NoScript(PageCase):
    browser_options = {"arguments": ["--blink-settings=scriptEnabled=false"]}
    first_frames = 0

    def test_without_javascript_the_notice_replaces_the_instructions(self):
        shown = {selector: self.browser.driver.find_element("css selector", selector).is_displayed()
                 for selector in ("#status", "#canvas", "noscript > p")}
        self.assertEqual(shown, {"#status": False, "#canvas": False, "noscript > p": True})


# --- the same picture as native -----------------------------------------------

@only_in("chromium")
class Interrupted(LeavingNothingCase):
    """A signal to a browser check ends its browser, every process of it, and
    its scratch files: while the browser starts (before its driver has
    handed it over) and once the page draws."""

    def test_a_signal_ends_the_browser_and_leaves_nothing(self):
        command = [sys.executable, os.path.abspath(__file__), "--engine", OPTIONS.engine, "--site", OPTIONS.site,
                   "--native", OPTIONS.native, "--capture", OPTIONS.capture, "Picture.test_each_material_shows_and_moves"]
        moments = (("while it starts", lambda lines: any("chromedriver" in line for line in lines)),
                   ("while the page draws", lambda lines: any("--type=renderer" in line for line in lines)))
        for sig in SIGNALS:
            for when, moment in moments:
                with self.subTest(signal=signal.Signals(sig).name, when=when):
                    status, output, _, folder = self.run_watched(command, moment, sig)
                    self.assertEqual(status, 128 + sig, output[-3000:])
                    self.assertLeftNothing(folder, f"{signal.Signals(sig).name} {when}")


def native_frames(frames, choices=""):
    """The native binary's frames, captured exactly under Xvfb, as Images."""
    folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-native-frames-"))
    capture(OPTIONS.native, OPTIONS.capture, folder, 1, max(frames), choices, frames=",".join(map(str, frames)))
    pictures = {frame: read_ppm(os.path.join(folder, f"frame-{frame:05d}.ppm")) for frame in frames}
    children.remove(folder)
    return pictures


@only_in("chromium")
class SameAsNative(unittest.TestCase):
    FIXED = (1, 300, 1000)
    # Every other camera entry of the menu's table, in menu order, each from
    # a known frame: after frame 120, 220, ..., and seen 40 frames later.
    CHOICES = tuple((120 + 100 * i, entry.value)
                    for i, entry in enumerate(e for e in CAMERA_ENTRIES if e.value != BODIES_ONLY))
    MOVING = tuple(frame + 40 for frame, _ in CHOICES)

    def web_frames(self, frames, choices=()):
        """The page's frames, each held exactly, with the menu's choices made between them."""
        stops = sorted(set(frames) | {frame for frame, _ in choices})
        pictures = {}
        with Site(OPTIONS.site) as site, Chromium() as browser:
            browser.get(site.url(f"?frames={stops[0]}"))
            wait_until(lambda: browser.js("return window.orbitka.running"), 30, "the program to run")
            for stop in stops:
                browser.js("window.orbitka.held = false; Module.limitFrames(arguments[0])", stop)
                wait_until(lambda: browser.js("return window.orbitka.held"), 60, f"frame {stop} to hold")
                self.assertEqual(browser.js("return window.orbitka.framesDrawn()"), stop)
                if stop in frames:
                    pictures[stop] = browser.picture()
                for _, value in (c for c in choices if c[0] == stop):
                    browser.js("Module._orbitka_menu_choice(arguments[0])", value)
        return pictures

    def test_fixed_and_moving_cameras_match_the_native_binary(self):
        if missing_tools():
            self.skipTest(f"{', '.join(missing_tools())} not installed")
        choices = ",".join(f"{frame}:{value}" for frame, value in self.CHOICES)
        natives = {**native_frames(self.FIXED), **native_frames(self.MOVING, choices)}
        webs = {**self.web_frames(self.FIXED), **self.web_frames(self.MOVING, self.CHOICES)}
        failures = []
        for frame in self.FIXED + self.MOVING:
            native, web = natives[frame], webs[frame]
            iou, difference = likeness(native, web)
            print(f"frame {frame}: IoU {iou:.4f}, mean colour difference inside "
                  f"{', '.join(f'{d:.2f}' for d in difference)} (of 255, R G B)")
            if OPTIONS.artifacts:
                os.makedirs(OPTIONS.artifacts, exist_ok=True)
                for name, image in (("native", native), ("web", web)):
                    engines.PilImage.frombytes("RGB", (image.width, image.height), image.data).save(
                        os.path.join(OPTIONS.artifacts, f"frame-{frame}-{name}.png"))
            if iou < MIN_IOU or max(difference) > MAX_MEAN_DIFFERENCE:
                failures.append(f"frame {frame}: IoU {iou:.4f}, difference {difference}")
        self.assertEqual(failures, [])


@only_in("chromium")
class FixedFunction(unittest.TestCase):
    """OpenGL 1.1 beyond Orbitka's calls (fixed_function_scene.cpp: two
    lights and a spot, fog, a texture, blending, a display list, polygon
    mode lines, points, bitmap text) draws as the native GL draws it: the
    same source built natively with the tools, its frame captured exactly
    under Xvfb."""
    FRAME = 2  # the second: glColorMaterial's colour has stayed in the material since the first

    def test_a_fixed_function_scene_matches_the_native_gl(self):
        if missing_tools():
            self.skipTest(f"{', '.join(missing_tools())} not installed")
        scene = os.path.join(os.path.dirname(OPTIONS.native), "tools", "fixed_function_scene", "fixed_function_scene")
        native, = gallery.native_pictures(scene, OPTIONS.capture, (self.FRAME,))
        with Site(OPTIONS.scene_site) as site, Chromium() as browser:
            browser.get(site.url(f"?frames={self.FRAME}"))
            wait_until(lambda: browser.js("return window.orbitka.held"), 30, f"frame {self.FRAME} to hold")
            web = browser.picture()
        if OPTIONS.artifacts:
            os.makedirs(OPTIONS.artifacts, exist_ok=True)
            for name, image in (("native", native), ("web", web)):
                engines.PilImage.frombytes("RGB", (image.width, image.height), image.data).save(
                    os.path.join(OPTIONS.artifacts, f"fixed-function-{name}.png"))
        self.assertEqual((web.width, web.height), (native.width, native.height))
        iou, difference = likeness(native, web)
        print(f"IoU {iou:.4f}, mean colour difference inside {', '.join(f'{d:.2f}' for d in difference)} (of 255, R G B)")
        self.assertGreaterEqual(iou, MIN_IOU)
        self.assertLessEqual(max(difference), MAX_MEAN_DIFFERENCE)


@only_in("chromium")
class Gallery(EnteringCase):
    """The gallery's programs (examples/), each on its own page: held at the
    frame from which it stands still, it looks as the native build over
    freeglut and Mesa draws it there, and the page has the program's
    window's title."""

    def test_each_example_looks_as_it_does_natively(self):
        if missing_tools():
            self.skipTest(f"{', '.join(missing_tools())} not installed")
        names = gallery.examples(OPTIONS.examples)
        self.assertTrue(names, f"no example in {OPTIONS.examples}")
        browser = self.enter(Chromium())
        for name in names:
            with self.subTest(example=name):
                native, = gallery.native_pictures(gallery.native_binary(os.path.dirname(OPTIONS.native), name),
                                                  OPTIONS.capture)
                with Site(os.path.join(OPTIONS.gallery, name)) as site:
                    browser.get(site.url(f"?frames={gallery.FRAME}"))
                    wait_until(lambda: browser.js("return window.orbitka.held"), 30, f"{name}'s frame {gallery.FRAME}")
                    self.assertAlike(native, browser.picture(), f"{name} in Chromium, against the native build")
                    title = gallery.window_title(os.path.join(OPTIONS.examples, f"{name}.cpp"))
                    self.assertEqual(browser.js("return document.title"), title)


def main():
    parser = argparse.ArgumentParser(description="Checks of Orbitka in a browser")
    parser.add_argument("--engine", choices=("chromium", "firefox", "webkit"), default="chromium")
    parser.add_argument("--site", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--capture", required=True)
    parser.add_argument("--modules", help="node_modules with puppeteer-core, for Firefox")
    parser.add_argument("--audit-modules", help="node_modules with axe-core and Lighthouse")
    parser.add_argument("--glut-site", help="the site of glut_program.cpp, a GLUT program beyond Orbitka's calls")
    parser.add_argument("--artifacts")
    parser.add_argument("--scene-site", help="the site of fixed_function_scene.cpp")
    parser.add_argument("--examples", help="the gallery's sources")
    parser.add_argument("--gallery", help="the gallery's pages: NAME/index.html")
    args, rest = parser.parse_known_args()
    for key, value in vars(args).items():
        setattr(OPTIONS, key, value if key == "engine" else value and os.path.abspath(value))
    keep_pictures_in(OPTIONS.artifacts)
    children.guard_signals()
    # A driver that stops answering: say where, before ctest's own timeout ends the check unheard.
    faulthandler.dump_traceback_later(240, exit=True)
    missing = {"chromium": Chromium.missing, "webkit": WebKit.missing,
               "firefox": lambda: Firefox.missing(OPTIONS.modules or "")}[OPTIONS.engine]()
    run_checks(rest, missing)


if __name__ == "__main__":
    main()
