#!/usr/bin/env python3
"""Draws the program's logo, a table-tennis paddle and a ball, as a 64x64 PNG
with transparency. Standard library only, so it runs anywhere Python does.

Run it once after changing the drawing and commit the results:
    python3 resources/make_logo.py resources/logo.png resources/logo.rgba

logo.rgba holds the same pixels uncompressed (straight RGBA, row by row): the
window icon is made from it, so no image reader runs at start-up.

The Windows build draws the program's icon file with it at build time, each
size drawn anew rather than scaled from the PNG, so small icons stay sharp:
    python3 resources/make_logo.py --ico scoreboard.ico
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


def pixel(px, py, scale=1.0):
    """Averages the samples of one pixel into straight (non-premultiplied) RGBA.

    scale: drawing units per pixel (the drawing is SIZE units wide)."""
    r = g = b = covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = shape_colour((px + (sx + 0.5) / SAMPLES) * scale,
                             (py + (sy + 0.5) / SAMPLES) * scale)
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


def render_png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # filter: none
        for x in range(size):
            rows.extend(pixel(x, y, SIZE / size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + png_chunk(b"IEND", b""))


# The sizes Windows asks for: title bar and taskbar at 100-200 %, Explorer's
# views. Entries hold PNG data, which Windows reads since Vista.
ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def render_ico():
    images = [render_png(size) for size in ICON_SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))  # reserved, type icon, count
    offset = 6 + 16 * len(images)
    for size, image in zip(ICON_SIZES, images):
        # Width and height 0 stand for 256; no palette; 1 plane, 32 bits.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def render_rgba():
    raw = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            raw.extend(pixel(x, y, 1))
    return bytes(raw)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--ico":
        outputs = {sys.argv[2]: render_ico()}
    elif len(sys.argv) == 3:
        outputs = {sys.argv[1]: render_png(SIZE), sys.argv[2]: render_rgba()}
    else:
        sys.exit("usage: make_logo.py OUTPUT.png OUTPUT.rgba | make_logo.py --ico OUTPUT.ico")
    for path, data in outputs.items():
        with open(path, "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
