#!/usr/bin/env python3
"""Draws the program icon, a lit signal lamp on navy, as blinkora.svg and a 32x32 blinkora.png.

Both pictures come from the one geometry below, so they match. Only the standard library is
used (the PNG is written by hand). Run it from anywhere; it writes next to itself.
"""

import math
import pathlib
import struct
import zlib

SIZE = 32
NAVY = (0, 0, 128)
YELLOW = (255, 255, 0)
OUTLINE = (0, 0, 0)
CORNER = 6.0
CENTRE = 16.0
LAMP_RADIUS = 8.5
OUTLINE_WIDTH = 1.5
RAY_INNER, RAY_OUTER, RAY_WIDTH = 11.0, 14.5, 2.0
RAY_ANGLES = [i * 45.0 for i in range(8)]
SUPERSAMPLING = 4


def rays():
    """The eight beams around the lamp as (x1, y1, x2, y2) segments."""
    out = []
    for angle in RAY_ANGLES:
        dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        out.append((CENTRE + RAY_INNER * dx, CENTRE + RAY_INNER * dy,
                    CENTRE + RAY_OUTER * dx, CENTRE + RAY_OUTER * dy))
    return out


def in_rounded_square(x, y):
    cx = min(max(x, CORNER), SIZE - CORNER)
    cy = min(max(y, CORNER), SIZE - CORNER)
    return (x - cx) ** 2 + (y - cy) ** 2 <= CORNER ** 2


def segment_distance(x, y, seg):
    x1, y1, x2, y2 = seg
    vx, vy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * vx + (y - y1) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - (x1 + t * vx), y - (y1 + t * vy))


def colour_at(x, y, beams):
    """Colour of one sub-sample point, or None outside the icon (transparent)."""
    if not in_rounded_square(x, y):
        return None
    r = math.hypot(x - CENTRE, y - CENTRE)
    if r <= LAMP_RADIUS - OUTLINE_WIDTH / 2:
        return YELLOW
    if r <= LAMP_RADIUS + OUTLINE_WIDTH / 2:
        return OUTLINE
    if any(segment_distance(x, y, seg) <= RAY_WIDTH / 2 for seg in beams):
        return YELLOW
    return NAVY


def pixel(px, py, beams):
    n = SUPERSAMPLING
    total = [0, 0, 0]
    covered = 0
    for sy in range(n):
        for sx in range(n):
            c = colour_at(px + (sx + 0.5) / n, py + (sy + 0.5) / n, beams)
            if c is not None:
                covered += 1
                total = [t + v for t, v in zip(total, c)]
    if covered == 0:
        return (0, 0, 0, 0)
    rgb = tuple(round(t / covered) for t in total)
    return rgb + (round(255 * covered / (n * n)),)


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def svg():
    beams = "\n".join(
        '    <line x1="%.3f" y1="%.3f" x2="%.3f" y2="%.3f"/>' % seg for seg in rays())
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <title>Blinkora</title>
  <rect width="{SIZE}" height="{SIZE}" rx="{CORNER}" fill="{hex_colour(NAVY)}"/>
  <g stroke="{hex_colour(YELLOW)}" stroke-width="{RAY_WIDTH}" stroke-linecap="round">
{beams}
  </g>
  <circle cx="{CENTRE}" cy="{CENTRE}" r="{LAMP_RADIUS}" fill="{hex_colour(YELLOW)}" \
stroke="{hex_colour(OUTLINE)}" stroke-width="{OUTLINE_WIDTH}"/>
</svg>
"""


def main():
    here = pathlib.Path(__file__).resolve().parent
    beams = rays()
    rows = [[pixel(x, y, beams) for x in range(SIZE)] for y in range(SIZE)]
    (here / "blinkora.png").write_bytes(png(rows))
    (here / "blinkora.svg").write_text(svg())


if __name__ == "__main__":
    main()
