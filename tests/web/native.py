"""The native build's programs run headless, and their PNG snapshots read
back (8-bit palettized, as the emulated PC writes them), so that the page's
pictures and files can be held against them."""
import os
import struct
import subprocess
import tempfile
import zlib


def read_png(path):
    """(width, height, indices bytes, palette [(r, g, b)]) of a palettized 8-bit PNG file."""
    with open(path, "rb") as f:
        return decode_png(f.read(), path)


def decode_png(data, what="the PNG"):
    """The same of a PNG's bytes."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", what
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 3), f"{what}: a palettized 8-bit PNG, not depth {depth} colour type {colour}"
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    rows, prev, stride = [], bytearray(width), width + 1
    for y in range(height):
        kind, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for x in range(width if kind else 0):  # libpng leaves palettized rows unfiltered
            a = line[x - 1] if x else 0
            b, c = prev[x], prev[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, b"".join(rows), palette


def rgb_of_png(path):
    """(width, height, RGB bytes) of a snapshot: its indices through its palette."""
    width, height, indices, palette = read_png(path)
    table = [bytes(p) for p in palette] + [b"\0\0\0"] * (256 - len(palette))
    return width, height, b"".join(table[i] for i in indices)


def rgb_of_rgba(rgba):
    return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)


class NativeRun:
    """A program of the native build run headless on a DOSVGA_KEYS script, in
    a directory of its own; snapshots go to DIR/snaps."""

    def __init__(self, native_build, program, keys, args=(), files=None, idle_limit="2"):
        self.dir = tempfile.mkdtemp(prefix=f"dots-native-{program}-")
        self.snaps = os.path.join(self.dir, "snaps")
        for name, data in (files or {}).items():
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(data)
        env = dict(os.environ, DOSVGA_DISPLAY="headless", DOSVGA_KEYS=keys,
                   DOSVGA_SNAPSHOT=self.snaps, DOSVGA_IDLE_LIMIT=idle_limit)
        self.result = subprocess.run([os.path.join(native_build, "bin", program), *args], cwd=self.dir,
                                     env=env, capture_output=True, timeout=120)

    def snap(self, name):
        return rgb_of_png(self.snap_path(f"{name}.png"))

    def snap_path(self, file_name):
        return os.path.join(self.snaps, file_name)

    def file(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()
