"""The editor in the page shows what the native editor shows headless for
the same keys: the banner, the start screen, a built and turned object,
the help screen; the speaker's tone at 100 dots; its end leaves its line
on the page's terminal; the monitor's screenshot and record buttons; a
screenshot is the native snapshot of the same picture."""
import os
import shutil
import struct
import time
import unittest

from gif import pictures
from native import NativeRun, decode_png, read_png, rgb_of_rgba
from page_test import NATIVE_BUILD, PageTest

# Build three dots and move them apart: create, move, create, move.
BUILD = "c6666c8888c++++"


class EditorPictures(PageTest):
    def native(self, keys):
        run = NativeRun(NATIVE_BUILD, "talmorix", keys + "{snap end}")
        return run.snap("end")

    def test_screens_equal_the_native_ones(self):
        self.open("editor")
        self.wait_for_picture(self.native(""), what="the banner")
        self.browser.keys(" ")
        self.wait_for_picture(self.native(" "), what="the start screen")
        self.browser.keys(BUILD)
        self.wait_for_picture(self.native(" " + BUILD), what="the built object")
        # Rotation about x for exactly one frame: one key is handled per frame.
        turned = self.native(" " + BUILD + "xX")
        for _ in range(3):
            self.browser.keys("xX")
            try:
                self.wait_for_picture(turned, timeout=2, what="the turned object")
                break
            except AssertionError:
                self.browser.keys("r")  # the keys fell into two frames: angles back, again
        else:
            self.fail("the turned object never matched")
        self.browser.keys("?")
        self.wait_for_picture(self.native(" " + BUILD + "xX?"), what="the help screen")

    def test_speaker_sounds_a_second_at_a_hundred_dots(self):
        self.open("editor")
        self.browser.keys(" ")
        time.sleep(0.3)
        for _ in range(11):  # 99 dots more, a few at a time: the PC keeps 15 keys
            self.browser.keys("c" * 9)
            time.sleep(1)  # 9 frames, with room for a busy machine
        self.assertEqual(self.state("speaker.log.length"), 0)
        self.browser.keys("c")
        self.browser.wait_for("window.dots.state.speaker.sounding", timeout=5, what="the tone to start")
        self.browser.wait_for("!window.dots.state.speaker.sounding", timeout=5, what="the tone to stop")
        tone = self.state("speaker.log[0]")
        self.assertAlmostEqual(tone["end"] - tone["start"], 1000, delta=150)
        self.assertIsNotNone(self.state("speaker.nodeStarted"))
        self.browser.keys("q")
        self.browser.wait_for("window.dots.state.exitStatus === 0", what="the editor to end")
        self.assertEqual(self.browser.js("return document.getElementById('terminal').textContent;"),
                         "TALMORIX  successfully terminated")


class MonitorButtons(PageTest):
    def test_screenshot_and_recording_of_what_is_shown(self):
        self.open("editor")
        self.browser.wait_for("window.dots.state.paintedAt > 0")
        self.browser.click("#record")  # from the banner, in text mode, on into the graphics
        time.sleep(0.3)
        self.browser.keys(" xyz")
        time.sleep(1)
        at_stop = []
        # The canvas read in the task that stops the recording: the picture the GIF ends with.
        stop = "document.getElementById('record').click();"
        gif, = self.downloads(lambda: at_stop.append(self.browser.canvas(first=stop)), "talmorix-001.gif")
        width, height, shown = pictures(gif)
        self.assertEqual((width, height), (640, 480), "laid out as DOSVGA_RECORD does")
        self.assertGreater(len(shown), 10, "a frame a refresh while the object turns")
        self.assertTrue(all(a != b for (_, a), (_, b) in zip(shown, shown[1:])), "a picture shown again is one frame")
        self.assertTrue(all(delay >= 2 for delay, _ in shown), "no frame shorter than browsers play")
        w, h, rgba = at_stop[0]
        rgb = rgb_of_rgba(rgba)
        doubled = b"".join(row + row for row in (b"".join(rgb[i:i + 3] * 2 for i in range(y * w * 3, (y + 1) * w * 3, 3))
                                                  for y in range(h)))
        self.assertEqual((w, h), (320, 240))
        self.assertEqual(shown[-1][1], doubled, "the GIF ends with the picture on the canvas, doubled")
        png = self.download("talmorix-001.png", click="#screenshot")
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(struct.unpack(">II", png[16:24]), (320, 240))

# Native snapshots half a cursor blink apart (8 refreshes at 70 Hz) over two
# character blinks: every look the text screen has while nothing is typed.
BLINK_SNAPS = 9
BLINKING = "".join(f"{{snap p{i}}}{{wait 57ms}}" for i in range(BLINK_SNAPS))


class Screenshots(PageTest):
    def test_a_screenshot_is_the_native_snapshot(self):
        """Same size, indices and palette as the native snapshot of the same
        blink phase; in text mode its text beside it."""
        self.open("editor")
        take = {"button": lambda: self.browser.click("#screenshot"), "Ctrl+F5": lambda: self.browser.chord("Ctrl", "F5")}
        typed = ""
        for number, (keys, how, size, with_text) in enumerate([
                ("", "button", (720, 400), True),           # the banner, in text mode
                (" " + BUILD, "Ctrl+F5", (320, 240), False),  # a built object, in the graphics mode
        ], start=1):
            with self.subTest(keys=keys, how=how):
                typed += keys
                native = NativeRun(NATIVE_BUILD, "talmorix", typed + BLINKING)
                self.browser.keys(keys)
                self.wait_for_picture(native.snap("p0"), what=f"the picture after {typed!r}")
                name = f"talmorix-{number:03d}"
                files = self.downloads(take[how], f"{name}.png", *([f"{name}.txt"] if with_text else []))
                actual = decode_png(files[0], f"{name}.png")
                phases = [read_png(native.snap_path(f"p{i}.png")) for i in range(BLINK_SNAPS)]
                if actual not in phases:
                    self.write_png_mismatch(name, files[0], native.snap_path("p0.png"))
                self.assertEqual(actual[:2], size)
                self.assertEqual(len(actual[3]), 256, "every colour register in the palette")
                self.assertIn(actual, phases, f"{name}.png is no native snapshot (in {self.mismatch_dir()})")
                if with_text:
                    with open(native.snap_path("p0.txt"), "rb") as f:
                        self.assertEqual(files[1].decode(), f.read().decode())

    def write_png_mismatch(self, name, actual, expected_path):
        os.makedirs(self.mismatch_dir(), exist_ok=True)
        with open(os.path.join(self.mismatch_dir(), f"{name}.actual.png"), "wb") as f:
            f.write(actual)
        shutil.copy(expected_path, os.path.join(self.mismatch_dir(), f"{name}.expected.png"))


if __name__ == "__main__":
    unittest.main()
