"""The viewer in the page on an example: the title's fades, the title and
the turning balls equal the native viewer's pictures of the same moment on
the PC's clock, within the frames the browser's timing allows; a key ends
it with the closing line. Recording it keeps the GIF, not the pictures."""
import os
import time
import unittest

from native import NativeRun, rgb_of_rgba
from page_test import NATIVE_BUILD, PageTest

# Moments (ms on the PC's clock) to compare: the title fading in, held and
# fading out, and the balls turning.
MOMENTS_MS = [700, 1800, 3300, 4800, 7500]
# The page's PC can only fall behind the native one: a refresh the browser
# misses (a busy main thread or machine, the test reading the canvas) is a
# frame of the animation drawn later. The native frames compared reach back
# that far.
BEFORE_MS, FRAMES = 1200, 100  # 1.4 s at 70 Hz, 1.7 s at 60 Hz


# A refresh that a late timer lets fall inside the program's drawing rather
# than in its wait for the retrace shows a frame torn, as a real monitor
# would: a few rows of one frame in the next. The rest must be exact.
TORN_PIXELS = 320 * 240 // 100
MB = 1 << 20


def pixels_differing(a, b):
    if a[:2] != b[:2]:
        return a[0] * a[1]
    return sum(1 for i in range(0, len(a[2]), 3) if a[2][i:i + 3] != b[2][i:i + 3])


class Viewer(PageTest):
    def native_frames(self, moment_ms):
        keys = f"{{wait {max(0, moment_ms - BEFORE_MS)}ms}}" + "".join(f"{{snap f{i:02}}}" for i in range(FRAMES)) + " "
        run = NativeRun(NATIVE_BUILD, "kuglario", keys, args=[os.path.join(NATIVE_BUILD, "examples", "torus.dot")])
        return [run.snap(f"f{i:02}") for i in range(FRAMES)]

    def sample_at(self, moment_ms):
        """The canvas once it shows the PC's picture of `moment_ms`, and the moment it was shown."""
        self.browser.wait_for(f"window.dots.state.paintedAt >= {moment_ms}", timeout=20)
        width, height, rgba, shown = self.browser.canvas(with_time=True)
        return (width, height, rgb_of_rgba(rgba)), shown

    def test_title_fades_and_balls_as_native_then_a_key_ends_it(self):
        self.open("viewer")
        self.browser.js("document.getElementById('viewer-object').value = 'examples/torus.dot';")
        self.browser.click("#viewer-choice button")
        self.browser.wait_for("window.dots.state.program === 'kuglario' && window.dots.state.running")
        samples = [(moment, *self.sample_at(moment)) for moment in MOMENTS_MS]
        for moment, picture, shown in samples:
            frames = self.native_frames(round(shown))
            if picture in frames:
                continue
            differing, nearest = min((pixels_differing(picture, frame), frame) for frame in frames)
            if differing > TORN_PIXELS:
                self.write_mismatch(f"viewer at {shown:.0f} ms", picture, nearest)
                self.fail(f"the viewer's picture shown at {shown:.0f} ms is none of the native ones near it "
                          f"({differing} pixels differ from the nearest)")
        distinct = {picture for _, picture, _ in samples}
        # Fading in, held, fading out, turning: the moments are not all one picture.
        self.assertGreaterEqual(len(distinct), 4, "the title's phases and the balls show different pictures")
        self.browser.keys(" ")
        self.browser.wait_for("window.dots.state.exitStatus === 0", timeout=10, what="the viewer to end")
        self.assertIn("We hope this has been a 'moving' experience.",
                      self.browser.js("return document.getElementById('terminal').textContent;"))

    def test_a_recording_holds_its_gif_not_the_pictures(self):
        self.open("viewer")
        self.browser.js("document.getElementById('viewer-object').value = 'examples/torus.dot';")
        self.browser.click("#viewer-choice button")
        self.browser.wait_for("window.dots.state.paintedAt >= 6000", timeout=20, what="the balls turning")
        before = self.held_bytes()
        self.browser.click("#record")
        time.sleep(3)  # some 200 pictures of 640x480, 60 MB as they are
        held = self.held_bytes() - before
        gif = self.download("kuglario-001.gif", click="#record")
        self.assertEqual(gif[:6], b"GIF89a")
        # The GIF so far (in a buffer that grows by at most twice), the
        # pictures it is encoded from and a little to spare.
        self.assertLess(held, 2 * len(gif) + 2 * MB, f"{held} bytes held for a GIF of {len(gif)}")

    def held_bytes(self):
        """The bytes of the page's arrays once garbage is collected (what a recording keeps is in them)."""
        self.browser.cdp("HeapProfiler.collectGarbage")
        return self.browser.cdp("Runtime.getHeapUsage")["backingStorageSize"]


if __name__ == "__main__":
    unittest.main()
