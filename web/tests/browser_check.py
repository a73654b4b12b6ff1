"""The browser build in a real headless Chromium, driven by WebDriver and read
by pixel probes, as the native end-to-end checks read the real window.

    browser_check.py --site build-web/site --native build-tools/orbitka
                     --capture build-tools/tools/libframe_capture.so --artifacts DIR [Class.test_name ...]

Each check serves the site on 127.0.0.1 (a free port, nothing else) and
starts its own Chromium, with WebGL from SwiftShader. The centre probes are
the native checks' own (centre.py). Exit status 77 (a skip) where Chromium,
its driver or Selenium is missing.
"""

import argparse
import functools
import http.server
import io
import os
import shutil
import sys
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), os.path.join(HERE, "..", "..", "tests", "e2e"),
                os.path.join(HERE, "..", "..", "tools")]

from captures import capture  # noqa: E402
from centre import EXIT, ORBIT_MOVING, ORBIT_STILL, CentreExpectations  # noqa: E402
from checking import EnteringCase, run_checks  # noqa: E402
import children  # noqa: E402
from colours import BLACK, COPPER  # noqa: E402
from menu_labels import labels  # noqa: E402
from pictures import Image, read_ppm  # noqa: E402
from probes import MATERIAL_MINIMUMS, corners_are_background  # noqa: E402
from waiting import wait_until  # noqa: E402
from xdisplay import missing_tools  # noqa: E402

try:
    from PIL import Image as PilImage
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError as missing:  # reported as a skip in main()
    webdriver = None
    MISSING = str(missing)

OPTIONS = argparse.Namespace(site=None, native=None, capture=None, artifacts=None)
WIDTH, HEIGHT = 640, 480
LABELS = labels()  # the program's own table, in full
SAMPLES = 40
# The same picture as native: silhouettes and colours inside them.
MIN_IOU = 0.95
MAX_MEAN_DIFFERENCE = 8  # per channel, of 255


def chromium():
    return shutil.which("chromium") or shutil.which("chromium-browser")


def chromedriver():
    return shutil.which("chromedriver")


class Site:
    """The site folder on 127.0.0.1, on a free port; it keeps every request's path."""

    def __init__(self, folder):
        requests = self.requests = []

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                              ".js": "text/javascript"}

            def log_message(self, *args):
                requests.append(self.path)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()
        return False

    def url(self, query=""):
        return f"http://127.0.0.1:{self.server.server_port}/index.html{query}"


class Browser:
    """A headless Chromium of our own, with a fresh profile."""

    def __init__(self, scale=1, webgl=True):
        self.scale = scale
        self.webgl = webgl
        self.driver = None

    def __enter__(self):
        self.profile = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-chromium-"))
        options = webdriver.ChromeOptions()
        options.binary_location = chromium()
        arguments = ["--headless=new", "--window-size=900,700", f"--force-device-scale-factor={self.scale}",
                     "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-extensions",
                     f"--user-data-dir={self.profile}"]
        if not self.webgl:
            arguments += ["--disable-webgl", "--disable-3d-apis"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
        for argument in arguments:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # The driver and its browser in a session of their own, ending with the check.
        self.service = Service(chromedriver(), popen_kw={"start_new_session": True,
                                                         "preexec_fn": children.dying_with_us()})
        self.driver = webdriver.Chrome(service=self.service, options=options)
        children.adopt(self.service.process)
        return self

    def __exit__(self, *exc):
        if self.driver is not None:
            self.driver.quit()
            children.stop(self.service.process)
        children.remove(self.profile)
        return False

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def canvas(self):
        return self.driver.find_element(By.ID, "canvas")

    def picture(self):
        """The canvas as shown, at the device's resolution."""
        png = self.canvas().screenshot_as_png
        image = PilImage.open(io.BytesIO(png)).convert("RGB")
        return Image(image.width, image.height, image.tobytes())

    def frames_drawn(self):
        return self.js("return window.orbitka.framesDrawn()")

    def status(self):
        return self.js("return window.orbitka.status")

    def wait_for_frames(self, count=3):
        wait_until(lambda: self.js("return !!(window.orbitka && window.orbitka.framesDrawn)") and
                   self.frames_drawn() >= count, 30, f"{count} frames drawn")

    def at_canvas(self, x, y):
        """An action chain with the pointer at a place in the canvas (CSS pixels from its top left)."""
        rect = self.canvas().rect
        return ActionChains(self.driver).move_to_element_with_offset(self.canvas(), x - rect["width"] / 2,
                                                                     y - rect["height"] / 2)

    def menu(self):
        return self.driver.find_element(By.CSS_SELECTOR, '[role="menu"]')

    def menu_shown(self):
        return self.js('var m = document.querySelector("[role=menu]"); return !!m && !m.hidden')

    def open_menu(self, x=200, y=150):
        self.at_canvas(x, y).context_click().perform()
        wait_until(self.menu_shown, 10, "the menu")

    def choose(self, index):
        self.open_menu()
        entry = self.driver.find_elements(By.CSS_SELECTOR, '[role="menuitem"]')[index]
        ActionChains(self.driver).move_to_element(entry).click().perform()
        if index != EXIT:
            wait_until(lambda: not self.menu_shown(), 10, "the menu to close")

    def key(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


class PageCase(CentreExpectations, EnteringCase):
    scale = 1
    webgl = True
    query = ""

    def setUp(self):
        self.site = self.enter(Site(OPTIONS.site))
        self.browser = self.enter(Browser(self.scale, self.webgl))
        self.browser.driver.get(self.site.url(self.query))
        if self.webgl:
            self.browser.wait_for_frames()

    def centre_samples(self, count=SAMPLES):
        samples = []
        for _ in range(count):
            image = self.browser.picture()
            samples.append(image.pixel(image.width // 2, image.height // 2))
            time.sleep(0.02)
        return samples

    def choose(self, entry):
        self.browser.choose(entry)

    def assertEndsAndHolds(self, end):
        before = self.browser.frames_drawn()
        end()
        wait_until(lambda: self.browser.status() is not None, 10, "the program to end")
        self.assertEqual(self.browser.status(), 0)
        ended = self.browser.frames_drawn()
        first = self.browser.picture()
        time.sleep(1.0)
        self.assertEqual(self.browser.frames_drawn(), ended, "frames were drawn after the end")
        self.assertGreaterEqual(ended, before)
        self.assertEqual(self.browser.picture().data, first.data, "the last picture did not stay")
        self.assertGreater(first.count(lambda p: not BLACK.matches(p)), 100, "the picture went blank")
        text = self.browser.driver.find_element(By.ID, "status").text
        self.assertIn("ended", text)
        self.assertIn("Reload", text)


class Page(PageCase):
    def test_canvas_size_and_place(self):
        rect = self.browser.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                               "return [r.left, r.top, r.width, r.height]")
        self.assertEqual(rect, [0, 0, WIDTH, HEIGHT])
        self.assertEqual(self.browser.js("var c = document.getElementById('canvas'); return [c.width, c.height]"),
                         [WIDTH, HEIGHT])
        self.assertEqual(self.browser.driver.title, "Orbitka")

    def test_no_console_error_and_nothing_from_another_origin(self):
        self.browser.choose(ORBIT_MOVING)
        time.sleep(0.5)
        self.assertEqual(self.browser.errors(), [])
        origins = self.browser.js("return performance.getEntriesByType('resource').map(function(e) {"
                                  "return new URL(e.name).origin; }).concat([location.origin])")
        self.assertEqual(set(origins), {f"http://127.0.0.1:{self.site.server.server_port}"})
        self.assertIn("/orbitka.png", self.site.requests, "no icon was asked for")
        failed = self.browser.js("return performance.getEntriesByType('resource').filter(function(e) {"
                                 "return e.responseStatus >= 400; }).length")
        self.assertEqual(failed, 0)


class HighDensity(PageCase):
    scale = 2

    def test_high_density_screen_draws_at_the_device_resolution(self):
        size = self.browser.js("var c = document.getElementById('canvas'); var r = c.getBoundingClientRect();"
                               "return [c.width, c.height, r.width, r.height, window.devicePixelRatio]")
        self.assertEqual(size, [2 * WIDTH, 2 * HEIGHT, WIDTH, HEIGHT, 2])
        image = self.browser.picture()
        self.assertEqual((image.width, image.height), (2 * WIDTH, 2 * HEIGHT))
        # The aspect stays: the sphere, round, is as wide as it is high.
        (left, top, right, bottom), count = image.region(COPPER.matches)
        self.assertGreater(count, 400)
        self.assertLess(abs((right - left) / (bottom - top) - 1), 0.15, (left, top, right, bottom))


class Picture(PageCase):
    def test_three_materials_and_motion(self):
        pictures = []
        for _ in range(6):
            image = self.browser.picture()
            for hue, minimum in MATERIAL_MINIMUMS.items():
                self.assertGreaterEqual(image.count(hue.matches), minimum, f"{hue}")
            self.assertTrue(corners_are_background(image), "a corner is not background")
            pictures.append(image.data)
            time.sleep(0.1)
        self.assertEqual(len(set(pictures)), len(pictures), "the picture stood still")


class Menu(PageCase):
    def test_right_button_opens_five_entries_at_the_pointer(self):
        self.browser.open_menu(200, 150)
        entries = self.browser.driver.find_elements(By.CSS_SELECTOR, '[role="menu"] [role="menuitem"]')
        self.assertEqual([entry.text for entry in entries], LABELS)
        rect = self.browser.menu().rect
        self.assertLess(abs(rect["x"] - 200), 8)
        self.assertLess(abs(rect["y"] - 150), 8)
        # The browser's own context menu is refused over the canvas.
        refused = self.browser.js("return !document.getElementById('canvas').dispatchEvent("
                                  "new MouseEvent('contextmenu', {bubbles: true, cancelable: true, button: 2}))")
        self.assertTrue(refused)
        if OPTIONS.artifacts:
            os.makedirs(OPTIONS.artifacts, exist_ok=True)
            self.browser.driver.save_screenshot(os.path.join(OPTIONS.artifacts, "menu.png"))
        self.assertTrue(self.browser.menu_shown(), "the menu closed on the button's release")

    def test_each_entry_has_its_effect(self):
        self.assertBodiesMoveAwayFromTheCentre(self.centre_samples())
        self.checkEachMovingEntryResumesTheBodies()

    def test_keyboard_in_the_menu(self):
        self.browser.open_menu()
        self.browser.key(Keys.ARROW_DOWN)
        focused = self.browser.js("return document.activeElement.textContent")
        self.assertEqual(focused, LABELS[ORBIT_STILL])
        self.browser.key(Keys.ARROW_UP, Keys.ARROW_UP)
        self.assertEqual(self.browser.js("return document.activeElement.textContent"), LABELS[EXIT])
        self.browser.key(Keys.ARROW_DOWN, Keys.ARROW_DOWN)  # round to the second entry
        self.browser.key(Keys.ENTER)
        wait_until(lambda: not self.browser.menu_shown(), 5, "the menu to close on Enter")
        self.assertCubeHoldsTheCentre(self.centre_samples())
        # Escape closes the open menu without a choice, and leaves the program running.
        self.browser.open_menu()
        self.browser.key(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ESCAPE)
        wait_until(lambda: not self.browser.menu_shown(), 5, "the menu to close on Escape")
        drawn = self.browser.frames_drawn()
        time.sleep(0.3)
        self.assertIsNone(self.browser.status())
        self.assertGreater(self.browser.frames_drawn(), drawn)
        self.assertCubeHoldsTheCentre(self.centre_samples(10))


    def test_a_press_outside_closes_without_a_choice(self):
        self.browser.choose(ORBIT_STILL)
        for outside in (lambda: self.browser.at_canvas(600, 440).click().perform(),
                        lambda: ActionChains(self.browser.driver).move_to_element(
                            self.browser.driver.find_element(By.ID, "status")).click().perform()):
            self.browser.open_menu()
            outside()
            wait_until(lambda: not self.browser.menu_shown(), 5, "the menu to close")
            self.assertIsNone(self.browser.status())
            self.assertCubeHoldsTheCentre(self.centre_samples(10))


class Ending(PageCase):
    def test_escape_ends_and_the_picture_holds(self):
        self.browser.at_canvas(320, 240).perform()
        self.browser.key("a", "Z", "5", Keys.SPACE)  # other keys change nothing
        time.sleep(0.2)
        self.assertIsNone(self.browser.status())
        self.assertEndsAndHolds(lambda: self.browser.key(Keys.ESCAPE))

    def test_exit_ends_and_the_picture_holds(self):
        self.assertEndsAndHolds(lambda: self.browser.choose(EXIT))


class Frames(PageCase):
    query = "?frames=300"

    def test_frames_parameter_holds_the_picture(self):
        wait_until(lambda: self.browser.js("return window.orbitka.held"), 30, "the picture to hold")
        self.assertEqual(self.browser.frames_drawn(), 300)
        first = self.browser.picture()
        time.sleep(1.0)
        self.assertEqual(self.browser.frames_drawn(), 300)
        self.assertEqual(self.browser.picture().data, first.data)


class NoWebGL(PageCase):
    webgl = False

    def test_a_browser_without_webgl_gets_the_message(self):
        text = self.browser.driver.find_element(By.TAG_NAME, "body").text
        self.assertIn("WebGL", text)
        self.assertEqual(self.browser.driver.find_elements(By.TAG_NAME, "canvas"), [])
        self.assertNotIn("/orbitka.js", self.site.requests)


def native_frames(frames):
    """The native binary's frames, captured exactly under Xvfb, as Images."""
    folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-native-frames-"))
    capture(OPTIONS.native, OPTIONS.capture, folder, 1, max(frames), "", frames=",".join(map(str, frames)))
    pictures = {frame: read_ppm(os.path.join(folder, f"frame-{frame:05d}.ppm")) for frame in frames}
    children.remove(folder)
    return pictures


def silhouette(image):
    return [max(p) > 12 for p in image.pixels()]


def compare(native, web):
    """IoU of the bodies' silhouettes, and the mean colour difference per channel inside both."""
    a, b = silhouette(native), silhouette(web)
    both = sum(1 for x, y in zip(a, b) if x and y)
    either = sum(1 for x, y in zip(a, b) if x or y)
    sums = [0, 0, 0]
    for inside, p, q in zip((x and y for x, y in zip(a, b)), native.pixels(), web.pixels()):
        if inside:
            for channel in range(3):
                sums[channel] += abs(p[channel] - q[channel])
    return both / either if either else 0.0, [s / both if both else 255.0 for s in sums]


class SameAsNative(unittest.TestCase):
    FRAMES = (1, 300, 1000)

    def test_frames_1_300_1000_match_the_native_binary(self):
        if missing_tools():
            self.skipTest(f"{', '.join(missing_tools())} not installed")
        natives = native_frames(self.FRAMES)
        failures = []
        for frame in self.FRAMES:
            with Site(OPTIONS.site) as site, Browser() as browser:
                browser.driver.get(site.url(f"?frames={frame}"))
                wait_until(lambda: browser.js("return !!(window.orbitka && window.orbitka.held)"), 60,
                           f"frame {frame} to hold")
                web = browser.picture()
            native = natives[frame]
            iou, difference = compare(native, web)
            print(f"frame {frame}: IoU {iou:.4f}, mean colour difference inside "
                  f"{', '.join(f'{d:.2f}' for d in difference)} (of 255, R G B)")
            if OPTIONS.artifacts:
                os.makedirs(OPTIONS.artifacts, exist_ok=True)
                for name, image in (("native", native), ("web", web)):
                    PilImage.frombytes("RGB", (image.width, image.height), image.data).save(
                        os.path.join(OPTIONS.artifacts, f"frame-{frame}-{name}.png"))
            if iou < MIN_IOU or max(difference) > MAX_MEAN_DIFFERENCE:
                failures.append(f"frame {frame}: IoU {iou:.4f}, difference {difference}")
        self.assertEqual(failures, [])


def main():
    parser = argparse.ArgumentParser(description="Checks of Orbitka in a headless Chromium")
    parser.add_argument("--site", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--capture", required=True)
    parser.add_argument("--artifacts")
    args, rest = parser.parse_known_args()
    for key, value in vars(args).items():
        setattr(OPTIONS, key, value and os.path.abspath(value))
    children.guard_signals()
    run_checks(rest, ([] if webdriver else [MISSING]) + [name for name, found in (("chromium", chromium()),
                                                                               ("chromedriver", chromedriver())) if not found])


if __name__ == "__main__":
    main()
