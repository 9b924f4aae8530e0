"""An animated GIF's pictures as a player shows them: each frame drawn over
the ones before (no disposal, as the recorders write them)."""
import struct


def lzw_decode(data, min_size, count):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = [bytes([i]) for i in range(clear)] + [b"", b""]
    size, out, previous = min_size + 1, bytearray(), None
    bits = nbits = 0
    for byte in data:
        bits |= byte << nbits
        nbits += 8
        while nbits >= size:
            code = bits & ((1 << size) - 1)
            bits >>= size
            nbits -= size
            if code == clear:
                table, size, previous = table[:end + 1], min_size + 1, None
                continue
            if code == end:
                return bytes(out[:count])
            if previous is None:
                entry = table[code]
            else:
                entry = table[code] if code < len(table) else previous + previous[:1]
                table.append(previous + entry[:1])
                if len(table) == 1 << size and size < 12:
                    size += 1
            out += entry
            previous = entry
    return bytes(out[:count])


def sub_blocks(gif, at):
    data = bytearray()
    while gif[at]:
        data += gif[at + 1:at + 1 + gif[at]]
        at += 1 + gif[at]
    return bytes(data), at + 1


def colour_table(gif, at, flags):
    size = 3 << ((flags & 7) + 1)
    return gif[at:at + size], at + size


def pictures(gif):
    """(width, height, [(delay in 1/100 s, RGB bytes of the picture shown), ...])."""
    assert gif[:6] == b"GIF89a", "not a GIF89a"
    width, height, flags = struct.unpack("<HHB", gif[6:11])
    at = 13
    global_table = None
    if flags & 0x80:
        global_table, at = colour_table(gif, at, flags)
    canvas = bytearray(width * height * 3)
    shown, delay = [], 0
    while True:
        kind = gif[at]
        if kind == 0x3B:
            return width, height, shown
        if kind == 0x21:
            label = gif[at + 1]
            block, at = sub_blocks(gif, at + 2)
            if label == 0xF9:
                delay = struct.unpack("<H", block[1:3])[0]
            continue
        assert kind == 0x2C, f"unknown block {kind:#x} at {at}"
        left, top, w, h, flags = struct.unpack("<HHHHB", gif[at + 1:at + 10])
        at += 10
        table = global_table
        if flags & 0x80:
            table, at = colour_table(gif, at, flags)
        assert not flags & 0x40, "interlaced"
        assert left + w <= width and top + h <= height, "a frame outside the canvas"
        min_size = gif[at]
        data, at = sub_blocks(gif, at + 1)
        indices = lzw_decode(data, min_size, w * h)
        assert len(indices) == w * h, "a frame's pixels cut short"
        for y in range(h):
            row = (top + y) * width + left
            canvas[row * 3:(row + w) * 3] = b"".join(table[i * 3:i * 3 + 3] for i in indices[y * w:(y + 1) * w])
        shown.append((delay, bytes(canvas)))
