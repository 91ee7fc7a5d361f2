#!/usr/bin/env python3
"""Draws the 32 x 32 window icon, a sheet of clauses with one struck out, as
a PNG with a palette of at most 16 colours. Run it from the project root to
make window/qt/quarnelle.png anew."""
import struct
import sys
import zlib

SIZE = 32
PALETTE = [
    (0, 0, 0),        # 0 transparent
    (60, 60, 70),     # 1 sheet border
    (255, 252, 235),  # 2 sheet
    (30, 70, 160),    # 3 clause
    (200, 30, 30),    # 4 strike
    (170, 190, 230),  # 5 folded corner
]


def draw():
    pixels = [[0] * SIZE for _ in range(SIZE)]
    # The sheet, with a folded top-right corner.
    for y in range(2, 30):
        for x in range(5, 27):
            if x - 19 > y - 2:
                continue
            border = x in (5, 26) or y in (2, 29) or x - 19 == y - 2
            pixels[y][x] = 1 if border else 2
    for y in range(3, 9):
        for x in range(20, 26):
            if x - 19 <= y - 2 and pixels[y][x] == 2:
                pixels[y][x] = 5
    # Four clauses: braces around a bar.
    for row, y in enumerate((9, 14, 19, 24)):
        for dy in (-1, 0, 1):
            pixels[y + dy][8] = 3
            pixels[y + dy][23] = 3
        pixels[y][7] = 3
        pixels[y][24] = 3
        length = (12, 9, 13, 7)[row]
        for x in range(10, 10 + length):
            pixels[y][x] = 3
    # The struck clause: a red line rising across the second one.
    for x in range(6, 27):
        y = 17 - (x - 6) * 6 // 20
        pixels[y][x] = 4
        pixels[y - 1][x] = 4
    return pixels


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixels):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0)  # 4-bit palette
    palette = b"".join(struct.pack("BBB", *colour) for colour in PALETTE)
    alpha = bytes([0] + [255] * (len(PALETTE) - 1))
    rows = b""
    for row in pixels:
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2))
        rows += b"\x00" + packed
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette) +
            chunk(b"tRNS", alpha) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "window/qt/quarnelle.png"
    with open(target, "wb") as out:
        out.write(png(draw()))
