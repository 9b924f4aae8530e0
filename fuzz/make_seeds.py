#!/usr/bin/env python3
"""Writes the fuzzers' seed inputs into fuzz/corpus/<target>/ (run once; the
files are committed)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- PCX: header, run-length pixel data, 0x0C and a 768-byte palette ------
def header():
    h = bytearray(128)
    h[0:4] = b"\x0a\x05\x01\x08"
    struct.pack_into("<4h", h, 4, 0, 0, 319, 199)
    h[65] = 1
    struct.pack_into("<h", h, 66, 320)
    return bytes(h)


def encode(pixels):
    out = bytearray()
    i = 0
    while i < len(pixels):
        v = pixels[i]
        n = 1
        while i + n < len(pixels) and pixels[i + n] == v and n < 63:
            n += 1
        if n > 1 or v >= 0xC0:
            out += bytes([0xC0 | n, v])
        else:
            out.append(v)
        i += n
    return bytes(out)


palette = b"\x0c" + bytes((i * 7) & 0xFF for i in range(768))
solid = [5] * 64000
put("fuzz_pcx", "solid", header() + encode(solid) + palette)
bands = [(y // 8) * 9 & 0xFF for y in range(200) for _ in range(320)]
put("fuzz_pcx", "bands", header() + encode(bands) + palette)
# Literals and short runs across the first 5120-byte block, then long runs.
busy = [(x * 3 + y) % 0xC0 if y < 24 else 0xC7 for y in range(200) for x in range(320)]
put("fuzz_pcx", "busy_then_runs", header() + encode(busy) + palette)
put("fuzz_pcx", "cut_in_pair", header() + encode(solid)[:600] + b"\xff")
put("fuzz_pcx", "empty_runs", header() + b"\xc0\x01" * 8 + encode(solid) + palette)
put("fuzz_pcx", "short", header()[:40])

# --- dot files: count, then x y z per dot ---------------------------------
def dots(points, count=None, tail=b""):
    n = len(points) if count is None else count
    return struct.pack("<h", n) + b"".join(struct.pack("<3h", *p) for p in points) + tail


cube = [(x, y, z) for x in (-100, 100) for y in (-100, 100) for z in (-100, 100)]
put("fuzz_editor_dotfile", "origin", dots([(0, 0, 0)]))
put("fuzz_editor_dotfile", "cube", dots(cube))
put("fuzz_editor_dotfile", "cube_turned", dots(cube, tail=struct.pack("<3h", 90, 360, 719)))
put("fuzz_editor_dotfile", "extremes", dots([(32767, -32768, 32767), (-32767, 1023, -1024), (0, 1024, 0)]))
put("fuzz_editor_dotfile", "hundred", dots([(i * 8 - 400, (i * 37) % 801 - 400, (i * 91) % 801 - 400) for i in range(100)]))
put("fuzz_editor_dotfile", "count_101", dots([(1, 2, 3)] * 101))
put("fuzz_editor_dotfile", "count_minus_1", dots([(1, 2, 3)], count=-1))
put("fuzz_editor_dotfile", "cut_short", dots([(1, 2, 3)] * 3, count=4))

# The viewer takes the same files; an empty file and a count of 0 are an
# object without balls there, and it refuses points 1024 or more from the
# centre.
for name in ("origin", "cube", "cube_turned", "hundred", "count_minus_1", "cut_short"):
    with open(os.path.join(HERE, "corpus", "fuzz_editor_dotfile", name), "rb") as f:
        put("fuzz_viewer_dotfile", name, f.read())
put("fuzz_viewer_dotfile", "empty", b"")
put("fuzz_viewer_dotfile", "count_0", dots([]))
put("fuzz_viewer_dotfile", "near_the_eye", dots([(1023, 0, 0), (0, -1023, 0), (0, 0, 1023), (591, 591, 590)]))
put("fuzz_viewer_dotfile", "at_the_eye", dots([(0, 0, 1024)]))
put("fuzz_viewer_dotfile", "edges", dots([(400, 400, 400), (-400, -400, -400), (600, -300, 0), (-700, 200, 100)]))

# --- key scripts -----------------------------------------------------------
scripts = {
    "readme": "{snap start}x{wait 2s}{snap turned}q",
    "named": "{Enter}{Esc}{Backspace}{Tab}{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}{F1}{F10}",
    "braces": "{{x}}",
    "waits": "{wait 250ms}{wait 1.5s}{wait 0ms}",
    "cp437": "\u00e9\u2500\u2591",
    "save": "kSobj.dot{Enter}{snap saved}kq",
    "bad_item": "{jump 3}",
}
for name, text in scripts.items():
    put("fuzz_key_script", name, text.encode())

# --- binary PLY and STL for dotshape's own readers (first byte: 0 PLY, 1 STL)
def binary_ply(big_endian=False, faces_first=False, extra=False):
    e = ">" if big_endian else "<"
    corners = [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1)]
    triangles = [(0, 1, 2), (0, 1, 3), (0, 2, 3), (1, 2, 3)]
    vertex = "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
    vertex += "property uchar red\n" if extra else ""
    face = "element face 4\n" + ("property int flags\n" if extra else "") + "property list uchar int vertex_indices\n"
    vertices = b"".join(struct.pack(e + "3f", *c) + (b"\x07" if extra else b"") for c in corners)
    faces = b"".join((struct.pack(e + "i", 9) if extra else b"") + struct.pack(e + "B3i", 3, *t) for t in triangles)
    header = "ply\nformat binary_%s_endian 1.0\n" % ("big" if big_endian else "little")
    header += (face + vertex if faces_first else vertex + face) + "end_header\n"
    return header.encode() + (faces + vertices if faces_first else vertices + faces)


def binary_stl(count=None):
    triangles = [((0, 0, 0), (1, 0, 0), (0, 1, 0)), ((1, 0, 0), (1, 1, 0), (0, 1, 0))]
    out = b"binary seed".ljust(80, b"\0") + struct.pack("<I", len(triangles) if count is None else count)
    for t in triangles:
        out += struct.pack("<3f", 0, 0, 1) + b"".join(struct.pack("<3f", *c) for c in t) + b"\0\0"
    return out


put("fuzz_shape_straight", "ply", b"\0" + binary_ply())
put("fuzz_shape_straight", "ply_big_endian", b"\0" + binary_ply(big_endian=True))
put("fuzz_shape_straight", "ply_faces_first_extra", b"\0" + binary_ply(faces_first=True, extra=True))
put("fuzz_shape_straight", "stl", b"\1" + binary_stl())
put("fuzz_shape_straight", "stl_count_0", b"\1" + binary_stl(count=0))
