"""The monitor's canvas is shown at the largest whole multiple of 320x240
that fits its box, nearest-neighbour, in the graphics mode and on a text
screen alike, for windows of several sizes and in fullscreen."""
import math
import unittest

from page_test import PageTest

SHOWN = """
    const canvas = document.getElementById('monitor'), box = document.getElementById('monitor-box');
    const c = canvas.getBoundingClientRect(), b = box.getBoundingClientRect();
    return {canvas: [c.width, c.height], box: [b.width, b.height],
            rendering: getComputedStyle(canvas).imageRendering};"""

# Layout settles once two frames have begun: the box's resize is seen in the first.
SETTLED = "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));"


class MonitorScale(PageTest):
    def shown(self):
        self.browser.js_async(SETTLED)
        return self.browser.js(SHOWN)

    def resize(self, width, height):
        self.browser.call("POST", "/window/rect", {"width": width, "height": height})
        self.browser.wait_for(f"outerWidth === {width} && outerHeight === {height}", what="the window's new size")

    def check_fits(self, what):
        shown = self.shown()
        box_w, box_h = shown["box"]
        k = max(1, math.floor(min(box_w / 320, box_h / 240)))
        self.assertEqual(shown["canvas"], [320 * k, 240 * k], f"{what}: the canvas in a {box_w}x{box_h} box")
        return k

    def test_largest_whole_multiple_that_fits(self):
        self.open("editor")
        self.resize(1280, 900)
        around = self.shown()["box"]
        # What the page takes around the box, so that each window gives the box meant.
        margin_w, margin_h = 1280 - around[0], 900 - around[1]
        windows = [
            # (width, height, scale): the box exactly 960 wide, and tall enough for 3
            (960 + math.ceil(margin_w), 1200, 3),
            # the box less than a pixel short of 480 high: 1, not 2
            (1280, math.ceil(480 + margin_h) - 1, 1),
            # the box room to spare for 2
            (1100, 880, 2),
        ]
        for screen, keys, mode in (("the banner, in text mode", "", 720), ("the start screen, in graphics", " ", 320)):
            self.browser.keys(keys)
            self.browser.wait_for(f"document.getElementById('monitor').width === {mode}", what=screen)
            self.assertEqual(self.shown()["rendering"], "pixelated", f"{screen}: nearest-neighbour")
            for width, height, scale in windows:
                with self.subTest(screen=screen, window=(width, height)):
                    self.resize(width, height)
                    self.assertEqual(self.check_fits(f"{screen}, window {width}x{height}"), scale,
                                     "the window gives the box the scale meant")
            with self.subTest(screen=screen, window="fullscreen"):
                self.browser.click("#fullscreen")
                self.browser.wait_for("document.fullscreenElement", what="fullscreen")
                shown = self.shown()
                self.assertEqual(shown["box"], self.browser.js("return [innerWidth, innerHeight];"),
                                 "the box fills the screen")
                self.check_fits(f"{screen}, fullscreen")
                self.browser.js("document.exitFullscreen();")
                self.browser.wait_for("!document.fullscreenElement", what="fullscreen to end")


if __name__ == "__main__":
    unittest.main()
