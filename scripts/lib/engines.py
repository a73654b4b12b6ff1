"""The three browser engines the page is checked in, behind one small
interface: Chromium and WebKitGTK through Selenium's WebDriver, Firefox over
WebDriver BiDi through puppeteer-core (firefox/bridge.mjs), and the site
served on 127.0.0.1 for them.

Places are CSS pixels in the viewport. Every engine's console errors are also
collected in the page itself (WebKit's driver returns no console log).
"""

import base64
import hashlib
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "..", "web")]

import children  # noqa: E402
from pictures import Image  # noqa: E402
import ports  # noqa: E402
import serve  # noqa: E402
from xdisplay import VirtualDisplay  # noqa: E402

try:
    from PIL import Image as PilImage
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.webkitgtk.service import Service as WebKitService
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.actions.mouse_button import MouseButton
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.common.action_chains import ActionChains
    MISSING_MODULES = []
except ImportError as missing:
    webdriver = None
    MISSING_MODULES = [str(missing)]

WEBKIT_BROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
FIREFOX = "/usr/bin/firefox-esr"
NODE = shutil.which("node") or shutil.which("nodejs")

# Before the page's own scripts: every error the console or the page shows.
COLLECT_ERRORS = b"""<script>
window.orbitkaErrors = [];
addEventListener('error', function(e) { orbitkaErrors.push(String(e.message || e)); });
addEventListener('unhandledrejection', function(e) { orbitkaErrors.push(String(e.reason)); });
(function() { var error = console.error; console.error = function() {
  orbitkaErrors.push(Array.prototype.join.call(arguments, ' ')); error.apply(console, arguments); }; })();
</script>
"""
# The collector is an inline script, which the site's policy lets run by its digest alone.
COLLECTOR_SOURCE = COLLECT_ERRORS.split(b"<script>", 1)[1].split(b"</script>", 1)[0]
COLLECTOR_DIGEST = "'sha256-" + base64.b64encode(hashlib.sha256(COLLECTOR_SOURCE).digest()).decode() + "'"


class Site:
    """The site folder on 127.0.0.1, on a free port, with serve.py's
    headers; it keeps every request's path, and those of the requests it
    could not answer. missing: paths answered 404; headers: sent with every
    answer, in place of serve.py's of the same name; collect: the error
    collector goes into index.html, and the policy lets it run."""

    def __init__(self, folder, missing=(), headers=None, collect=True):
        requests = self.requests = []
        failed = self.failed = []
        sent_headers = dict(serve.ANSWER_HEADERS)
        if collect:
            policy = sent_headers["Content-Security-Policy"]
            sent_headers["Content-Security-Policy"] = policy.replace("script-src 'self'",
                                                                     f"script-src 'self' {COLLECTOR_DIGEST}", 1)
        sent_headers.update(headers or {})

        class Handler(serve.SiteHandler):
            answer_headers = sent_headers

            def log_request(self, code="-", size="-"):
                requests.append(self.path)
                if code != "-" and int(code) >= 400:
                    failed.append(self.path)

            def log_message(self, *args):
                pass

            def do_GET(self):
                path = self.path.split("?")[0]
                if path in missing:
                    self.send_error(404)
                elif path == "/index.html" and collect:
                    with open(os.path.join(folder, "index.html"), "rb") as page:
                        body = page.read()
                    if b"<head>\n" not in body:
                        raise RuntimeError("index.html has no <head> line to put the error collector after")
                    body = body.replace(b"<head>\n", b"<head>\n" + COLLECT_ERRORS, 1)
                    self.send_response(200)
                    self.send_header("Content-Type", "text/html; charset=utf-8")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                else:
                    super().do_GET()

        self.server = ports.listening(lambda port: serve.server(folder, Handler, port=port))
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()
        return False

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.server.server_port}"

    def url(self, query=""):
        return f"{self.origin}/index.html{query}"


class Engine:
    """What every engine offers the checks."""

    def __enter__(self):
        raise NotImplementedError

    def __exit__(self, *exc):
        raise NotImplementedError

    def get(self, url):
        raise NotImplementedError

    def js(self, script, *args):
        """Runs a function body (with return) in the page; its value."""
        raise NotImplementedError

    def screenshot(self, selector):
        """PNG bytes of an element as shown, at the device's resolution."""
        raise NotImplementedError

    def pointer(self, action, x=0, y=0, button="left"):
        """move to (x, y), or down or up with button."""
        raise NotImplementedError

    def keys(self, *names, held=()):
        """Presses keys by their DOM key names, with the modifiers in held down."""
        raise NotImplementedError

    def driver_errors(self):
        return []

    # --- built on the above ------------------------------------------------
    def picture(self, selector="#canvas"):
        image = PilImage.open(io.BytesIO(self.screenshot(selector))).convert("RGB")
        return Image(image.width, image.height, image.tobytes())

    def errors(self):
        page = self.js("return window.orbitkaErrors || []")
        return list(page) + self.driver_errors()

    def press_at(self, x, y, button="left"):
        self.pointer("move", round(x), round(y))
        self.pointer("down", button=button)
        self.pointer("up", button=button)


class Selenium(Engine):
    """The engines Selenium's WebDriver drives."""
    driver = None

    def get(self, url):
        self.driver.get(url)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def screenshot(self, selector):
        return self.driver.find_element("css selector", selector).screenshot_as_png

    def pointer(self, action, x=0, y=0, button="left"):
        actions = ActionBuilder(self.driver)
        if action == "move":
            actions.pointer_action.move_to_location(x, y)
        else:
            code = {"left": MouseButton.LEFT, "right": MouseButton.RIGHT}[button]
            (actions.pointer_action.pointer_down if action == "down" else actions.pointer_action.pointer_up)(code)
        actions.perform()

    KEYS = {"ArrowDown": Keys.ARROW_DOWN, "ArrowUp": Keys.ARROW_UP, "Home": Keys.HOME, "End": Keys.END,
            "Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Tab": Keys.TAB, "F10": Keys.F10, "Shift": Keys.SHIFT,
            " ": Keys.SPACE}

    def keys(self, *names, held=()):
        chain = ActionChains(self.driver)
        for key in held:
            chain.key_down(self.KEYS[key])
        for name in names:
            chain.send_keys(self.KEYS.get(name, name))
        for key in reversed(held):
            chain.key_up(self.KEYS[key])
        chain.perform()


class Chromium(Selenium):
    """A headless Chromium of our own, with a fresh profile and WebGL from
    SwiftShader. It composites the page in software, as Chromium does on a
    machine without a GPU: composited through SwiftShader too, a check took
    half as much CPU again (40 checks: 490 s against 337 s) for the same
    pictures. The benchmark keeps the GPU compositing it was measured with."""

    def __init__(self, scale=1, webgl=True, arguments=(), software_compositing=True):
        self.scale = scale
        self.webgl = webgl
        self.arguments = list(arguments) + (["--disable-gpu-compositing"] if software_compositing else [])
        self.driver = None

    @staticmethod
    def missing():
        return MISSING_MODULES + [name for name in ("chromium", "chromedriver") if not shutil.which(name)]

    def __enter__(self):
        self.profile = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-chromium-"))
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        arguments = ["--headless=new", "--window-size=900,700", f"--force-device-scale-factor={self.scale}",
                     "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-extensions",
                     f"--user-data-dir={self.profile}"] + self.arguments
        if not self.webgl:
            arguments += ["--disable-webgl", "--disable-3d-apis"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
        devtools = ports.free_port()
        if devtools:
            arguments.append(f"--remote-debugging-port={devtools}")
        for argument in arguments:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # The driver and its browser in a session of their own, ending with the check.
        self.service = Service(shutil.which("chromedriver"), port=ports.free_port(),
                               popen_kw={"start_new_session": True, "preexec_fn": children.dying_with_us()})
        self.driver = webdriver.Chrome(service=self.service, options=options)
        children.adopt(self.service.process)
        self.driver.set_script_timeout(120)
        return self

    def __exit__(self, *exc):
        if self.driver is not None:
            self.driver.quit()
            children.stop(self.service.process)
        children.remove(self.profile)
        return False

    def driver_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)


class WebKit(Selenium):
    """WebKitGTK's MiniBrowser, driven by WebKitWebDriver, on a virtual display of our own."""

    def __init__(self):
        self.driver = None
        self.service = None
        self.display = None

    @staticmethod
    def missing():
        return MISSING_MODULES + [path for path in ("/usr/bin/WebKitWebDriver", WEBKIT_BROWSER, shutil.which("Xvfb") or "Xvfb")
                                  if not os.path.exists(path)]

    def __enter__(self):
        self.display = VirtualDisplay(1280, 1024).__enter__()
        options = webdriver.WebKitGTKOptions()
        options.binary_location = WEBKIT_BROWSER
        options.add_argument("--automation")
        # What webdriver.WebKitGTK does, with the driver and its browser on our
        # display, in a session of their own, ending with the check.
        self.service = WebKitService("/usr/bin/WebKitWebDriver", port=ports.free_port(), env=self.display.env(),
                                     popen_kw={"start_new_session": True, "preexec_fn": children.dying_with_us()})
        self.service.start()
        children.adopt(self.service.process)
        self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
        self.driver.set_window_rect(0, 0, 1000, 800)
        self.driver.set_script_timeout(120)
        return self

    def screenshot(self, selector):
        # Its element screenshot paints a WebGL canvas anew, with only the
        # last draw in it; the window's own is what is shown.
        left, top, width, height = self.js("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                                           "return [r.left, r.top, r.width, r.height]", selector)
        window = PilImage.open(io.BytesIO(self.driver.get_screenshot_as_png()))
        out = io.BytesIO()
        window.crop((round(left), round(top), round(left + width), round(top + height))).save(out, "PNG")
        return out.getvalue()

    def __exit__(self, *exc):
        if self.driver is not None:
            self.driver.quit()
        if self.service is not None:
            self.service.stop()
            children.stop(self.service.process)
        if self.display is not None:
            self.display.__exit__(None, None, None)
        return False


class Firefox(Engine):
    """A headless Firefox of puppeteer's, with WebGL forced on (firefox/bridge.mjs)."""

    def __init__(self, modules):
        self.modules = modules
        self.process = None

    @staticmethod
    def missing(modules):
        return [what for what, found in (("node", NODE), (FIREFOX, os.path.exists(FIREFOX)),
                                         ("puppeteer-core (npm ci)", os.path.isdir(os.path.join(modules, "puppeteer-core"))))
                if not found]

    def __enter__(self):
        self.process = children.popen([NODE, os.path.join(HERE, "firefox", "bridge.mjs"), self.modules, FIREFOX, "900", "700",
                                       str(ports.free_port())],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        return self

    def __exit__(self, *exc):
        if self.process is not None:
            try:
                self.command("close")
            except (OSError, RuntimeError, ValueError):
                pass
            children.stop(self.process)
        return False

    def command(self, op, **arguments):
        self.process.stdin.write(json.dumps(dict(arguments, op=op)) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f"Firefox's bridge ended during {op}")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"{op}: {answer['error']}")
        return answer["value"]

    def get(self, url):
        self.command("goto", url=url)

    def js(self, script, *args):
        return self.command("eval", script=script, args=list(args))

    def screenshot(self, selector):
        return base64.b64decode(self.command("screenshot", selector=selector))

    def pointer(self, action, x=0, y=0, button="left"):
        self.command("mouse", action=action, x=x, y=y, button=button)

    def keys(self, *names, held=()):
        self.command("key", keys=list(names), held=list(held))

    def driver_errors(self):
        return self.command("errors")
