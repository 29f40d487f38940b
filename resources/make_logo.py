#!/usr/bin/env python3
"""Draws the program's logo, a table-tennis paddle and a ball, as a 64x64 PNG
with transparency. Standard library only, so it runs anywhere Python does.

Run it once after changing the drawing and commit the results:
    python3 resources/make_logo.py resources/logo.png resources/logo.rgba

logo.rgba holds the same pixels uncompressed (straight RGBA, row by row): the
window icon is made from it, so no image reader runs at start-up.
"""
import math
import struct
import sys
import zlib

SIZE = 64
SAMPLES = 4  # per axis; 16 samples a pixel smooth the edges

# Colours as (r, g, b).
RUBBER = (200, 32, 40)
RUBBER_EDGE = (110, 14, 20)
WOOD = (214, 160, 96)
WOOD_EDGE = (122, 80, 36)
BALL = (255, 152, 0)
BALL_EDGE = (170, 90, 0)
BALL_SHINE = (255, 236, 190)


def segment_distance(px, py, ax, ay, bx, by):
    """Distance from a point to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def shape_colour(x, y):
    """The colour of the topmost shape at (x, y), or None where all is clear.

    Painted from the top down: ball, blade, handle."""
    # The ball, down at the right, with a small highlight.
    d = math.hypot(x - 51.0, y - 51.0)
    if d <= 9.0:
        if math.hypot(x - 48.5, y - 48.0) <= 2.6:
            return BALL_SHINE
        return BALL_EDGE if d > 7.6 else BALL
    # The blade, tilted up to the right.
    d = math.hypot(x - 36.0, y - 25.0)
    if d <= 21.0:
        return RUBBER_EDGE if d > 19.2 else RUBBER
    # The handle, from under the blade down to the left.
    d = segment_distance(x, y, 24.0, 38.0, 10.0, 55.0)
    if d <= 5.5:
        return WOOD_EDGE if d > 4.0 else WOOD
    return None


def pixel(px, py):
    """Averages the samples of one pixel into straight (non-premultiplied) RGBA."""
    r = g = b = covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = shape_colour(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            if c is not None:
                r += c[0]
                g += c[1]
                b += c[2]
                covered += 1
    if covered == 0:
        return (0, 0, 0, 0)
    alpha = round(255 * covered / (SAMPLES * SAMPLES))
    return (round(r / covered), round(g / covered), round(b / covered), alpha)


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_logo.py OUTPUT.png OUTPUT.rgba")
    rows = bytearray()
    raw = bytearray()
    for y in range(SIZE):
        rows.append(0)  # filter: none
        for x in range(SIZE):
            rows.extend(pixel(x, y))
            raw.extend(pixel(x, y))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
           + png_chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + png_chunk(b"IEND", b""))
    with open(sys.argv[1], "wb") as out:
        out.write(png)
    with open(sys.argv[2], "wb") as out:
        out.write(raw)


if __name__ == "__main__":
    main()
