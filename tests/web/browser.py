"""Headless Chromium driven through chromedriver's WebDriver HTTP interface
(no client library needed), and the site served from a local server in a
thread. Used by the browser tests and the web benchmarks."""
import base64
import contextlib
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# WebDriver's codes for keys without a character.
KEYS = {
    "Enter": "\ue007", "Esc": "\ue00c", "Backspace": "\ue003", "Tab": "\ue004",
    "Up": "\ue013", "Down": "\ue015", "Left": "\ue012", "Right": "\ue014",
    "Home": "\ue011", "End": "\ue010", "PgUp": "\ue00e", "PgDn": "\ue00f",
    "Ins": "\ue016", "Del": "\ue017", "Ctrl": "\ue009",
    **{f"F{n}": chr(0xE031 + n - 1) for n in range(1, 11)},
}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Site:
    """The site directory on http://127.0.0.1:PORT/, recording every request."""

    def __init__(self, root):
        self.requests = []
        site = self

        # The server of `make serve`, as it is.
        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                site.requests.append(self.path)

        handler = functools.partial(Handler, directory=root)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class WebDriverError(RuntimeError):
    pass


class Browser:
    def __init__(self, downloads=None):
        self.profile = tempfile.mkdtemp(prefix="dots-chromium-")
        self.downloads = downloads or os.path.join(self.profile, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                f"--user-data-dir={self.profile}", "--window-size=1280,900",
                "--autoplay-policy=no-user-gesture-required"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": CHROMIUM, "args": args},
            "goog:loggingPrefs": {"browser": "ALL", "performance": "ALL"},
        }}}
        # With the other browser tests running at once, a free port may be
        # taken before chromedriver binds it, or a start may fail under load:
        # a fresh chromedriver on another port then tries again.
        for attempt in range(3):
            try:
                self._start_driver()
                self.session = self._call("POST", "/session", caps)["sessionId"]
                break
            except (OSError, WebDriverError):
                self.driver.terminate()
                try:
                    self.driver.wait(10)
                except subprocess.TimeoutExpired:
                    self.driver.kill()
                    self.driver.wait()
                if attempt == 2:
                    raise
        self.cdp("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def _start_driver(self):
        port = free_port()
        self.driver = subprocess.Popen([CHROMEDRIVER, f"--port={port}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{port}"
        deadline = time.time() + 20
        while True:
            try:
                self._call("GET", "/status")
                return
            except OSError:
                if self.driver.poll() is not None or time.time() > deadline:
                    raise
                time.sleep(0.1)

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise WebDriverError(e.read().decode(errors="replace")) from None

    def call(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def cdp(self, command, params=None):
        return self.call("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def open(self, url):
        self.call("POST", "/url", {"url": url})

    # Tabs of the one browser: same origin, same storage.
    def tab(self):
        """The current tab's handle."""
        return self.call("GET", "/window")

    def new_tab(self):
        """Opens a tab and makes it the current one; its handle."""
        handle = self.call("POST", "/window/new", {"type": "tab"})["handle"]
        self.switch_to(handle)
        return handle

    def switch_to(self, handle):
        self.call("POST", "/window", {"handle": handle})

    def close_tab(self):
        """Closes the current tab; there is none current until switch_to."""
        self.call("DELETE", "/window")

    def js(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def js_async(self, script, *args):
        """`script` ends by calling arguments[arguments.length - 1](result)."""
        return self.call("POST", "/execute/async", {"script": script, "args": list(args)})

    def wait_for(self, expression, timeout=20, what=None):
        deadline = time.time() + timeout
        while True:
            value = self.js(f"return {expression};")
            if value:
                return value
            if time.time() > deadline:
                raise AssertionError(f"timed out waiting for {what or expression}")
            time.sleep(0.05)

    def keys(self, text):
        """Types `text`: characters, and {Name} for the keys in KEYS."""
        actions = []
        i = 0
        while i < len(text):
            if text[i] == "{":
                end = text.index("}", i)
                key = KEYS[text[i + 1:end]]
                i = end + 1
            else:
                key = text[i]
                i += 1
            actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        self.call("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def chord(self, *names):
        """Holds the keys `names` of KEYS down together, in order, then lets them go."""
        codes = [KEYS[name] for name in names]
        actions = [{"type": "keyDown", "value": c} for c in codes] + [{"type": "keyUp", "value": c} for c in reversed(codes)]
        self.call("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def click(self, css):
        element = self.call("POST", "/element", {"using": "css selector", "value": css})
        eid = next(iter(element.values()))
        self.call("POST", f"/element/{eid}/click", {})

    def log(self, kind):
        return self.call("POST", "/se/log", {"type": kind})

    def close(self):
        with contextlib.suppress(Exception):
            self.call("DELETE", "")
        self.driver.terminate()
        with contextlib.suppress(subprocess.TimeoutExpired):
            self.driver.wait(10)
        shutil.rmtree(self.profile, ignore_errors=True)

    # --- the page --------------------------------------------------------------
    def canvas(self, with_time=False, first=""):
        """The canvas's picture: (width, height, RGBA bytes), and with_time
        the PC's time (ms) at which the picture was shown; `first`, a
        statement run just before in the same task."""
        r = self.js(first + """
            const c = document.getElementById('monitor');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = ''; for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
            return [c.width, c.height, btoa(s), window.dots.state.paintedAt];""")
        picture = (r[0], r[1], base64.b64decode(r[2]))
        return (*picture, r[3]) if with_time else picture
