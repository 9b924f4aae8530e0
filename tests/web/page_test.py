"""What every browser test shares: the site on a local server, one headless
Chromium for the test class, the page opened fresh, and the check that no
request left the local server and that the console has no errors."""
import base64
import contextlib
import json
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from browser import Browser, Site  # noqa: E402
from native import rgb_of_rgba  # noqa: E402

SITE_DIR = os.environ.get("WEB_SITE_DIR", "")
NATIVE_BUILD = os.environ.get("DOTS_NATIVE_BUILD", "")


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(SITE_DIR, "index.html")):
            raise RuntimeError(f"no site in {SITE_DIR!r}: build it with make web")
        cls.site = Site(SITE_DIR)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    def tearDown(self):
        self.check_requests_stayed_local()
        self.check_console_clean()

    def open(self, view="editor"):
        self.browser.open("about:blank")  # a new page even when only the view differs
        self.browser.open(f"{self.site.url}#{view}")
        # The viewer waits for an object to be chosen; the others start at once.
        ready = "window.dots.state.view" if view == "viewer" else "window.dots.state.running"
        self.browser.wait_for(f"window.dots && {ready}", what=f"the {view} view")

    def state(self, key):
        return self.browser.js(f"return window.dots.state.{key};")

    def check_requests_stayed_local(self):
        for entry in self.browser.log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] != "Network.requestWillBeSent":
                continue
            url = message["params"]["request"]["url"]
            # The page's own data and blobs, and the browser's built-in pages (its new tab).
            if not url.startswith(("http:", "https:", "ws:", "wss:", "ftp:")):
                continue
            self.assertTrue(url.startswith(self.site.url), f"a request left the local server: {url}")

    def check_console_clean(self):
        errors = [e["message"] for e in self.browser.log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [], "errors in the browser's console")

    def upload(self, name, data):
        """Gives the page's upload field a file, as choosing it does."""
        self.browser.js("""
            const bytes = Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0));
            const transfer = new DataTransfer();
            transfer.items.add(new File([bytes], arguments[0]));
            const input = document.getElementById('upload');
            input.files = transfer.files;
            input.dispatchEvent(new Event('change'));""", name, base64.b64encode(data).decode())
        self.wait_for_listed(name)

    def drop(self, name, data):
        """Drops a file on the page."""
        self.browser.js("""
            const bytes = Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0));
            const transfer = new DataTransfer();
            transfer.items.add(new File([bytes], arguments[0]));
            document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));""",
                        name, base64.b64encode(data).decode())
        self.wait_for_listed(name)

    def listed(self):
        return self.browser.js("return [...document.querySelectorAll('#files a')].map((a) => a.dataset.file);")

    def wait_for_listed(self, name, timeout=10):
        self.browser.wait_for(f"[...document.querySelectorAll('#files a')].some((a) => a.dataset.file === {name!r})",
                              timeout=timeout, what=f"{name} in the folder's list")

    def download(self, name, timeout=10, click=None):
        """Clicks the folder's link for `name` (or the element `click`); the bytes the browser saved."""
        return self.downloads(lambda: self.browser.click(click or f"#files a[data-file={json.dumps(name)}]"),
                              name, timeout=timeout)[0]

    def downloads(self, action, *names, timeout=10):
        """Does `action`; the bytes of each of the files `names` the browser saved for it."""
        for name in names:
            with contextlib.suppress(FileNotFoundError):
                os.remove(os.path.join(self.browser.downloads, name))
        action()
        return [self.downloaded(name, timeout) for name in names]

    def downloaded(self, name, timeout):
        path = os.path.join(self.browser.downloads, name)
        deadline = time.time() + timeout
        while not os.path.exists(path):
            if time.time() > deadline:
                self.fail(f"{name} was not downloaded")
            time.sleep(0.05)
        time.sleep(0.2)  # the file is complete once it has its name
        with open(path, "rb") as f:
            return f.read()

    def canvas_rgb(self):
        width, height, rgba = self.browser.canvas()
        return width, height, rgb_of_rgba(rgba)

    def wait_for_picture(self, expected, timeout=10, what="the picture"):
        """Waits until the canvas shows `expected` (width, height, RGB); on a
        mismatch writes both pictures beside each other as PPM files."""
        deadline = time.time() + timeout
        while True:
            actual = self.canvas_rgb()
            if actual == expected:
                return
            if time.time() > deadline:
                self.write_mismatch(what, actual, expected)
                self.fail(f"the canvas does not show {what} (written to {self.mismatch_dir()})")
            time.sleep(0.1)

    def mismatch_dir(self):
        return os.path.join(os.environ.get("WEB_TEST_OUTPUT", "/tmp"), "web-test-mismatch")

    def write_mismatch(self, what, actual, expected):
        os.makedirs(self.mismatch_dir(), exist_ok=True)
        stem = "".join(c if c.isalnum() else "-" for c in what)
        for suffix, (w, h, rgb) in (("actual", actual), ("expected", expected)):
            with open(os.path.join(self.mismatch_dir(), f"{stem}.{suffix}.ppm"), "wb") as f:
                f.write(b"P6 %d %d 255\n" % (w, h) + rgb)
