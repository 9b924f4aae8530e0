"""The folder: a save in the editor stays after a reload, is listed by the
load screen and loads; its download is the native save's bytes; uploads and
drops land in the folder; a second tab waits while the first has it."""
import os
import subprocess
import tempfile
import unittest

from native import NativeRun
from page_test import NATIVE_BUILD, PageTest

KEYS = " c6666S"
NAME = "mine.dot"


def examples():
    """The example objects, which the page puts in the folder on its first use."""
    folder = os.path.join(NATIVE_BUILD, "examples")
    found = {}
    for name in os.listdir(folder):
        if name.endswith(".dot"):
            with open(os.path.join(folder, name), "rb") as f:
                found[name] = f.read()
    return found


class Folder(PageTest):
    def test_a_save_stays_loads_and_downloads_as_the_native_one(self):
        saved = NativeRun(NATIVE_BUILD, "talmorix", f"{KEYS}{NAME}{{Enter}}").file(NAME)
        self.open("editor")
        self.browser.keys(KEYS)
        self.browser.keys(f"{NAME}{{Enter}}")
        self.wait_for_listed(NAME)
        self.browser.keys(" ")

        self.open("editor")  # the page anew: the folder comes from the browser's storage
        self.wait_for_listed(NAME)
        self.assertEqual(self.download(NAME), saved)
        files = {NAME: saved, **examples()}
        listing = NativeRun(NATIVE_BUILD, "talmorix", " L{snap end}", files=files).snap("end")
        loaded = NativeRun(NATIVE_BUILD, "talmorix", f" L{NAME}{{Enter}} {{snap end}}", files=files).snap("end")
        self.browser.keys(" L")
        self.wait_for_picture(listing, what="the load screen listing the saved object")
        self.browser.keys(f"{NAME}{{Enter}} ")
        self.wait_for_picture(loaded, what="the loaded object")

    def test_uploads_and_drops_are_kept(self):
        self.open("editor")
        self.upload("up.dot", b"\x01\x00\x0a\x00\x14\x00\x1e\x00")
        self.drop("drop.PCX", bytes(range(200)))
        self.browser.js("document.getElementById('upload').files = new DataTransfer().files;")
        self.open("editor")
        self.assertEqual(set(self.listed()) & {"up.dot", "drop.PCX"}, {"up.dot", "drop.PCX"})
        self.assertEqual(self.download("drop.PCX"), bytes(range(200)))

    def test_the_viewer_gets_a_folder_object_by_its_name(self):
        bad = b"\xc8\x00"  # a count of 200
        native = subprocess.run([os.path.join(NATIVE_BUILD, "bin", "kuglario"), "bad.dot"], capture_output=True,
                                cwd=self.native_dir(bad), timeout=60)
        self.open("viewer")
        self.upload("bad.dot", bad)
        self.browser.js("document.getElementById('viewer-object').value = 'bad.dot';")
        self.browser.click("#viewer-choice button")
        self.browser.wait_for("window.dots.state.exitStatus === 1", what="the viewer to refuse the object")
        self.assertEqual(native.returncode, 1)
        self.assertEqual(self.browser.js("return document.getElementById('terminal').textContent;"),
                         (native.stdout + native.stderr).decode().strip())

    def test_a_second_tab_waits_for_the_folder_and_no_save_is_lost(self):
        # Both tabs open before either saves, as when a tab that saved the
        # folder whole removed what the other had saved since. The tab that
        # waits is the test's own, which the browser's downloads are set up for.
        waiting = self.browser.tab()
        self.browser.open("about:blank")
        first = self.browser.new_tab()
        self.open("editor")
        self.browser.switch_to(waiting)
        self.browser.open(f"{self.site.url}#editor")
        self.browser.wait_for("window.dots && !document.getElementById('folder-busy').hidden",
                              what="the second tab to say that the folder is in use")
        self.assertFalse(self.state("running"))
        self.browser.switch_to(first)
        self.browser.keys(f"{KEYS}a.dot{{Enter}}")
        self.wait_for_listed("a.dot")
        self.browser.close_tab()
        self.browser.switch_to(waiting)
        self.browser.wait_for("window.dots.state.running", what="the second tab to go on once the first closed")
        self.wait_for_listed("a.dot")
        self.browser.keys(f"{KEYS}b.dot{{Enter}}")
        self.wait_for_listed("b.dot")
        self.open("editor")
        self.wait_for_listed("b.dot")
        self.assertIn("a.dot", self.listed())

    def native_dir(self, bad):
        d = tempfile.mkdtemp(prefix="dots-native-viewer-")
        with open(os.path.join(d, "bad.dot"), "wb") as f:
            f.write(bad)
        return d


if __name__ == "__main__":
    unittest.main()
