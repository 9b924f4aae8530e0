"""The converter in the page's console: an uploaded PCX and the five answers
typed there give the C file the native converter writes for them."""
import subprocess
import tempfile
import os
import struct
import unittest

from page_test import NATIVE_BUILD, PageTest

WIDTH, HEIGHT = 320, 200


def pcx(pixel, palette):
    """A 320x200 256-colour PCX, run-length encoded as the format has it."""
    header = struct.pack("<BBBBHHHHHH48sBBHH58s", 10, 5, 1, 8, 0, 0, WIDTH - 1, HEIGHT - 1, 72, 72,
                         bytes(48), 0, 1, WIDTH, 1, bytes(58))
    data = bytearray()
    for y in range(HEIGHT):
        row = [pixel(x, y) for x in range(WIDTH)]
        x = 0
        while x < WIDTH:
            run = 1
            while x + run < WIDTH and run < 63 and row[x + run] == row[x]:
                run += 1
            if run > 1 or row[x] >= 0xC0:
                data += bytes([0xC0 | run, row[x]])
            else:
                data.append(row[x])
            x += run
    return header + bytes(data) + b"\x0c" + bytes(palette)


PICTURE = pcx(lambda x, y: (x * 7 + y * 3 + (x * y >> 5)) & 255, [(i * 5) & 255 for i in range(768)])
# Source, target, the Mode X bitmap, the corners.
ANSWERS = ["pic.pcx", "pic.c", "X", "8 4", "39", "23"]


class Converter(PageTest):
    def native(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "pic.pcx"), "wb") as f:
                f.write(PICTURE)
            subprocess.run([os.path.join(NATIVE_BUILD, "bin", "brentavo")], cwd=d, check=True, timeout=60,
                           input="".join(f"{a}\n" for a in ANSWERS).encode(), capture_output=True)
            with open(os.path.join(d, "pic.c"), "rb") as f:
                return f.read()

    def test_the_five_answers_give_the_native_c_file(self):
        expected = self.native()
        self.open("converter")
        self.upload("pic.pcx", PICTURE)
        self.browser.wait_for("document.getElementById('console-screen').textContent.includes('(filename.ext) : ')")
        self.browser.click("#console-line")
        for answer in ANSWERS:
            # The bitmap's kind is one key, taken at once as at a terminal.
            self.browser.keys(answer if answer == "X" else answer + "{Enter}")
        self.browser.wait_for("window.dots.state.exitStatus === 0", timeout=20, what="the converter to end")
        self.wait_for_listed("pic.c")
        self.assertEqual(self.download("pic.c"), expected)
        text = self.browser.js("return document.getElementById('console-screen').textContent;")
        self.assertIn("Enter bottom right Y coordinate of bitmap : ", text)
        self.assertIn("[X/L] : X\n", text, "the key echoed once, by the converter")


if __name__ == "__main__":
    unittest.main()
