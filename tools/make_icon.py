#!/usr/bin/python3
"""Draws the program's icon: packaging/olvanta.svg and packaging/olvanta-256.png.

Run from anywhere, with Debian's python3 and nothing else:

    /usr/bin/python3 tools/make_icon.py

Both files come from the one drawing below (a globe with its grid and a map
pin on a blue tile, on a 256 x 256 canvas): the SVG names the shapes, the PNG
paints the same shapes with anti-aliased edges from their signed distances.
The output is the same on every run.
"""

import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "packaging"
SIZE = 256

TILE = "#1d5f80"
GLOBE = "#eaf6fb"
GRID = "#1d5f80"
PIN = "#e2433b"
WHITE = "#ffffff"

# Geometry, in canvas pixels.
TILE_BOX = (16, 16, 240, 240)
TILE_RADIUS = 44
GLOBE_C = (116, 144)
GLOBE_R = 84
GRID_W = 6
PIN_C = (176, 84)
PIN_R = 40
PIN_TIP = (176, 172)
PIN_HOLE_R = 15
PIN_OUTLINE_W = 12


def parallel(dy):
    """The chord of the globe at dy below its centre: (x0, y, x1, y)."""
    half = math.sqrt(GLOBE_R ** 2 - dy ** 2)
    cx, cy = GLOBE_C
    return (cx - half, cy + dy, cx + half, cy + dy)


GRID_LINES = [
    parallel(-42),
    parallel(0),
    parallel(42),
    (GLOBE_C[0], GLOBE_C[1] - GLOBE_R, GLOBE_C[0], GLOBE_C[1] + GLOBE_R),
]
GRID_ELLIPSE = (GLOBE_C[0], GLOBE_C[1], 42, GLOBE_R)


def pin_tangents():
    """The points where the pin's sides touch its head."""
    cx, cy = PIN_C
    d = PIN_TIP[1] - cy
    theta = math.acos(PIN_R / d)
    dx, dy = PIN_R * math.sin(theta), PIN_R * math.cos(theta)
    return (cx - dx, cy + dy), (cx + dx, cy + dy)


# --- SVG ---------------------------------------------------------------------


def n(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg():
    (lx, ly), (rx, ry) = pin_tangents()
    x0, y0, x1, y1 = TILE_BOX
    pin = "M %s %s L %s %s A %s %s 0 1 1 %s %s Z" % (
        n(PIN_TIP[0]), n(PIN_TIP[1]), n(lx), n(ly), n(PIN_R), n(PIN_R), n(rx), n(ry))
    lines = "\n".join(
        '    <line x1="%s" y1="%s" x2="%s" y2="%s"/>' % tuple(n(v) for v in line) for line in GRID_LINES)
    ex, ey, erx, ery = GRID_ELLIPSE
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <title>Olvanta</title>
  <defs>
    <clipPath id="globe">
      <circle cx="{n(GLOBE_C[0])}" cy="{n(GLOBE_C[1])}" r="{n(GLOBE_R)}"/>
    </clipPath>
  </defs>
  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{TILE_RADIUS}" fill="{TILE}"/>
  <circle cx="{n(GLOBE_C[0])}" cy="{n(GLOBE_C[1])}" r="{n(GLOBE_R)}" fill="{GLOBE}"/>
  <g clip-path="url(#globe)" stroke="{GRID}" stroke-width="{GRID_W}" fill="none">
{lines}
    <ellipse cx="{n(ex)}" cy="{n(ey)}" rx="{n(erx)}" ry="{n(ery)}"/>
  </g>
  <path d="{pin}" fill="{WHITE}" stroke="{WHITE}" stroke-width="{PIN_OUTLINE_W}" stroke-linejoin="round"/>
  <path d="{pin}" fill="{PIN}"/>
  <circle cx="{n(PIN_C[0])}" cy="{n(PIN_C[1])}" r="{n(PIN_HOLE_R)}" fill="{WHITE}"/>
</svg>
"""


# --- PNG ---------------------------------------------------------------------
# Each shape is a signed distance: negative inside, positive outside, in pixels.


def sd_circle(c, r):
    return lambda x, y: math.hypot(x - c[0], y - c[1]) - r


def sd_round_box(box, radius):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius

    return f


def seg_dist(x, y, a, b):
    ax, ay = a
    bx, by = b
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - ax - t * vx, y - ay - t * vy)


def sd_polygon(points):
    def f(x, y):
        d = min(seg_dist(x, y, points[i], points[(i + 1) % len(points)]) for i in range(len(points)))
        inside = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return -d if inside else d

    return f


def sd_segment_stroke(line, width):
    a, b = (line[0], line[1]), (line[2], line[3])
    return lambda x, y: seg_dist(x, y, a, b) - width / 2


def sd_ellipse_stroke(e, width):
    cx, cy, rx, ry = e

    def f(x, y):
        dx, dy = x - cx, y - cy
        g = (dx / rx) ** 2 + (dy / ry) ** 2 - 1
        gx, gy = 2 * dx / rx ** 2, 2 * dy / ry ** 2
        grad = math.hypot(gx, gy) or 1e-9
        return abs(g) / grad - width / 2

    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def clip(f, by):
    return lambda x, y: max(f(x, y), by(x, y))


def grow(f, w):
    return lambda x, y: f(x, y) - w


def rgb(hexcolor):
    return tuple(int(hexcolor[i:i + 2], 16) / 255 for i in (1, 3, 5))


def layers():
    left, right = pin_tangents()
    globe = sd_circle(GLOBE_C, GLOBE_R)
    pin = union(sd_circle(PIN_C, PIN_R), sd_polygon([PIN_TIP, left, right]))
    grid = union(*[sd_segment_stroke(line, GRID_W) for line in GRID_LINES],
                 sd_ellipse_stroke(GRID_ELLIPSE, GRID_W))
    return [
        (TILE, sd_round_box(TILE_BOX, TILE_RADIUS)),
        (GLOBE, globe),
        (GRID, clip(grid, globe)),
        (WHITE, grow(pin, PIN_OUTLINE_W / 2)),
        (PIN, pin),
        (WHITE, sd_circle(PIN_C, PIN_HOLE_R)),
    ]


def png():
    shapes = [(rgb(color), f) for color, f in layers()]
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        y = py + 0.5
        for px in range(SIZE):
            x = px + 0.5
            r = g = b = a = 0.0  # premultiplied
            for (cr, cg, cb), f in shapes:
                cover = max(0.0, min(1.0, 0.5 - f(x, y)))
                if cover == 0.0:
                    continue
                r = cr * cover + r * (1 - cover)
                g = cg * cover + g * (1 - cover)
                b = cb * cover + b * (1 - cover)
                a = cover + a * (1 - cover)
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes(round(v * 255) for v in (r, g, b, a))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    OUT.mkdir(exist_ok=True)
    (OUT / "olvanta.svg").write_text(svg(), encoding="utf-8")
    (OUT / "olvanta-256.png").write_bytes(png())


if __name__ == "__main__":
    main()
