#!/usr/bin/env python3
"""Draws the program's pictures and writes them as PNG files beside this script.

The button faces, the try lamps and the pointing-hand cursor are drawn here from shapes with
anti-aliased edges (signed distance fields), using the standard library only, so that anyone can
change a colour and run the script again. The faces and lamps are drawn twice, at their size and
at twice it ("name@2x.png"), the shapes being the same, so that they stay sharp on a screen of
more pixels or in a larger window:

    python3 src/gui/resources/make_pictures.py

It also writes zunta_gui.qrc, which lists them for the program's resources.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------------------------------------
# A tiny canvas: straight-alpha RGBA in floats, shapes composited with "over".


class Canvas:
    """A picture of `width` x `height` design pixels drawn at `scale` pixels to each: shapes are
    given in design pixels, their edges smoothed over one pixel of the picture."""

    def __init__(self, width, height, scale=1):
        self.width = width
        self.height = height
        self.scale = scale
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * (width * scale) for _ in range(height * scale)]

    def blend(self, x, y, colour, coverage):
        r, g, b, a = colour
        a *= coverage
        if a <= 0.0:
            return
        dr, dg, db, da = self.pixels[y][x]
        out_a = a + da * (1.0 - a)
        if out_a <= 0.0:
            return
        mix = lambda s, d: (s * a + d * da * (1.0 - a)) / out_a
        self.pixels[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), out_a)

    def fill(self, distance, paint):
        """Fills the shape whose signed distance (pixels, negative inside) is `distance(x, y)`
        with `paint(x, y)`, an (r, g, b, a) colour in 0..1, anti-aliased over one pixel."""
        s = self.scale
        for y in range(self.height * s):
            for x in range(self.width * s):
                px, py = (x + 0.5) / s, (y + 0.5) / s
                d = distance(px, py) * s
                coverage = min(1.0, max(0.0, 0.5 - d))
                if coverage > 0.0:
                    self.blend(x, y, paint(px, py), coverage)

    def write_png(self, name):
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)
            for r, g, b, a in row:
                raw.extend(
                    int(round(min(1.0, max(0.0, c)) * 255)) for c in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(
                ">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width * self.scale, self.height * self.scale,
                             8, 6, 0, 0, 0)
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
               chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png)


# ---------------------------------------------------------------------------------------------
# Shapes as signed distance functions and paints.


def rounded_rect(left, top, right, bottom, radius):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return distance


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def ellipse(cx, cy, rx, ry):
    # Not exact, but smooth and close enough for highlights.
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * min(rx, ry)


def ring(shape, width):
    """The band of `width` pixels just inside the edge of `shape`."""
    return lambda x, y: max(shape(x, y), -(shape(x, y) + width))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def segment(x1, y1, x2, y2, half_width):
    def distance(x, y):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x1 + t * dx), y - (y1 + t * dy)) - half_width

    return distance


def union(*shapes):
    return lambda x, y: min(shape(x, y) for shape in shapes)


def polygon(points):
    def distance(x, y):
        best = float("inf")
        inside = False
        count = len(points)
        for i in range(count):
            ax, ay = points[i]
            bx, by = points[(i + 1) % count]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - (ax + t * dx), y - (ay + t * dy)))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best

    return distance


def rgb(r, g, b, a=1.0):
    return (r / 255.0, g / 255.0, b / 255.0, a)


def solid(colour):
    return lambda x, y: colour


def lerp(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def gradient(stops, along):
    """A paint varying with `along(x, y)` in 0..1 through (position, colour) stops."""

    def paint(x, y):
        t = min(1.0, max(0.0, along(x, y)))
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1:
                return lerp(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
        return stops[-1][1]

    return paint


def vertical(top, bottom):
    return lambda x, y: (y - top) / (bottom - top)


def radial(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) / radius


# ---------------------------------------------------------------------------------------------
# Button faces: a rounded plate with a soft vertical shading, a gloss over the upper half and a
# one-pixel outline. Inactive is silver, active is lit with a warm glow, pressed sinks in blue.

FACE_STYLES = {
    "inactive": {
        "border": rgb(112, 118, 134),
        "fill": [(0.0, rgb(255, 255, 255)), (0.48, rgb(240, 238, 233)),
                 (0.52, rgb(230, 227, 220)), (1.0, rgb(208, 204, 195))],
        "gloss": 0.55,
        "inner": rgb(255, 255, 255, 0.9),
        "glow": None,
    },
    "active": {
        "border": rgb(52, 104, 188),
        "fill": [(0.0, rgb(255, 255, 255)), (0.48, rgb(236, 244, 253)),
                 (0.52, rgb(218, 233, 250)), (1.0, rgb(186, 210, 242))],
        "gloss": 0.6,
        "inner": rgb(255, 255, 255, 0.95),
        "glow": rgb(255, 184, 64, 0.85),
    },
    "pressed": {
        "border": rgb(36, 72, 140),
        "fill": [(0.0, rgb(160, 184, 220)), (0.5, rgb(188, 206, 234)),
                 (1.0, rgb(214, 226, 244))],
        "gloss": 0.0,
        "inner": rgb(70, 96, 140, 0.45),
        "glow": None,
    },
}

CLOSE_STYLES = {
    "inactive": {
        "border": rgb(120, 28, 20),
        "fill": [(0.0, rgb(236, 138, 118)), (0.5, rgb(214, 86, 64)),
                 (1.0, rgb(176, 44, 28))],
        "gloss": 0.45,
        "inner": rgb(255, 220, 210, 0.7),
        "glow": None,
    },
    "active": {
        "border": rgb(130, 30, 16),
        "fill": [(0.0, rgb(255, 168, 140)), (0.5, rgb(240, 104, 72)),
                 (1.0, rgb(206, 56, 32))],
        "gloss": 0.5,
        "inner": rgb(255, 236, 226, 0.85),
        "glow": rgb(255, 214, 120, 0.8),
    },
    "pressed": {
        "border": rgb(96, 18, 10),
        "fill": [(0.0, rgb(150, 34, 20)), (0.5, rgb(176, 52, 34)),
                 (1.0, rgb(200, 76, 56))],
        "gloss": 0.0,
        "inner": rgb(70, 10, 4, 0.5),
        "glow": None,
    },
}


def draw_plate(canvas, style, radius):
    w, h = canvas.width, canvas.height
    outer = rounded_rect(0.0, 0.0, w, h, radius)
    body = rounded_rect(1.0, 1.0, w - 1.0, h - 1.0, radius - 1.0)
    canvas.fill(outer, solid(style["border"]))
    canvas.fill(body, gradient(style["fill"], vertical(1.0, h - 1.0)))
    if style["glow"] is not None:
        glow = style["glow"]
        canvas.fill(ring(body, 1.0), solid(glow))
        canvas.fill(ring(body, 2.0), solid(glow[:3] + (glow[3] * 0.35,)))
    if style["gloss"] > 0.0:
        top_half = intersect(rounded_rect(2.0, 2.0, w - 2.0, h - 2.0, radius - 2.0),
                             lambda x, y: y - h * 0.5)
        gloss = style["gloss"]
        canvas.fill(top_half, gradient(
            [(0.0, rgb(255, 255, 255, gloss)), (1.0, rgb(255, 255, 255, gloss * 0.15))],
            vertical(2.0, h * 0.5)))
    # A one-pixel line just inside the outline: light on raised faces, a shadow on pressed ones.
    inner = style["inner"]
    top_edge = intersect(ring(body, 1.0), lambda x, y: y - h * 0.55)
    canvas.fill(top_edge, gradient([(0.0, inner), (1.0, inner[:3] + (0.0,))],
                                   vertical(1.0, h * 0.55)))


def draw_arrow(canvas, pointing_left, pressed):
    w, h = canvas.width, canvas.height
    cx = w / 2 + (0.5 if pressed else 0.0)
    cy = h / 2 + (0.5 if pressed else 0.0)
    half_height, depth = 6.0, 7.0
    tip = cx - depth / 2 if pointing_left else cx + depth / 2
    back = cx + depth / 2 if pointing_left else cx - depth / 2
    points = [(tip, cy), (back, cy - half_height), (back, cy + half_height)]
    shadow = polygon([(x, y + 1.0) for x, y in points])
    canvas.fill(shadow, solid(rgb(255, 255, 255, 0.8)))
    canvas.fill(polygon(points), gradient(
        [(0.0, rgb(74, 90, 122)), (1.0, rgb(30, 42, 70))],
        vertical(cy - half_height, cy + half_height)))


def draw_cross(canvas, pressed):
    w, h = canvas.width, canvas.height
    shift = 0.5 if pressed else 0.0
    c = w / 2 + shift
    m = h / 2 + shift
    arm = 4.0
    cross = union(segment(c - arm, m - arm, c + arm, m + arm, 1.1),
                  segment(c - arm, m + arm, c + arm, m - arm, 1.1))
    canvas.fill(lambda x, y: cross(x, y - 0.8), solid(rgb(90, 10, 0, 0.45)))
    canvas.fill(cross, solid(rgb(255, 255, 255)))


FACE_SETS = [
    # name, width, height, corner radius, glyph
    ("normal", 89, 31, 5.0, None),
    ("wide", 101, 31, 5.0, None),
    ("small", 38, 31, 5.0, None),
    ("previous", 38, 31, 5.0, "left"),
    ("next", 38, 31, 5.0, "right"),
    ("compact", 81, 21, 4.0, None),
    ("tiny", 35, 21, 4.0, None),
    ("close", 21, 21, 4.0, "cross"),
]


SCALES = [(1, ""), (2, "@2x")]


def make_buttons():
    for name, width, height, radius, glyph in FACE_SETS:
        styles = CLOSE_STYLES if glyph == "cross" else FACE_STYLES
        for state in ("inactive", "active", "pressed"):
            for scale, suffix in SCALES:
                canvas = Canvas(width, height, scale)
                draw_plate(canvas, styles[state], radius)
                pressed = state == "pressed"
                if glyph in ("left", "right"):
                    draw_arrow(canvas, glyph == "left", pressed)
                elif glyph == "cross":
                    draw_cross(canvas, pressed)
                canvas.write_png("buttons/%s_%s%s.png" % (name, state, suffix))


# ---------------------------------------------------------------------------------------------
# Try lamps: a glass dome in a steel bezel. Off is dark glass; on glows green, used amber and
# failed red.

LAMP_GLASS = {
    "off": [(0.0, rgb(150, 158, 152)), (0.55, rgb(92, 100, 96)), (1.0, rgb(44, 50, 48))],
    "on": [(0.0, rgb(236, 255, 214)), (0.35, rgb(112, 230, 84)), (0.8, rgb(24, 160, 44)),
           (1.0, rgb(8, 100, 24))],
    "used": [(0.0, rgb(255, 248, 204)), (0.35, rgb(255, 208, 72)), (0.8, rgb(222, 140, 8)),
             (1.0, rgb(150, 84, 0))],
    "failed": [(0.0, rgb(255, 214, 200)), (0.35, rgb(246, 92, 64)), (0.8, rgb(190, 24, 16)),
               (1.0, rgb(110, 6, 4))],
}

LAMP_HALO = {"on": rgb(120, 255, 100, 0.35), "used": rgb(255, 210, 80, 0.35),
             "failed": rgb(255, 90, 60, 0.35)}


def make_lamps():
    size = 31
    c = size / 2
    for (state, glass), (scale, suffix) in [(g, s) for g in LAMP_GLASS.items() for s in SCALES]:
        canvas = Canvas(size, size, scale)
        bezel = circle(c, c, 15.0)
        canvas.fill(bezel, gradient(
            [(0.0, rgb(255, 255, 255)), (0.5, rgb(196, 198, 200)), (1.0, rgb(104, 108, 114))],
            lambda x, y: ((x - 1.0) + (y - 1.0)) / (2 * (size - 2.0))))
        canvas.fill(ring(bezel, 1.0), solid(rgb(70, 74, 80, 0.9)))
        recess = circle(c, c, 12.0)
        canvas.fill(recess, gradient(
            [(0.0, rgb(60, 62, 66)), (1.0, rgb(200, 202, 206))],
            lambda x, y: ((x - 4.0) + (y - 4.0)) / (2 * (size - 8.0))))
        glass_shape = circle(c, c, 10.5)
        canvas.fill(glass_shape, gradient(glass, radial(c - 2.0, c - 2.5, 12.5)))
        if state in LAMP_HALO:
            canvas.fill(ring(glass_shape, 2.5), solid(LAMP_HALO[state]))
        canvas.fill(ellipse(c - 2.5, c - 4.5, 5.5, 3.2), gradient(
            [(0.0, rgb(255, 255, 255, 0.85)), (1.0, rgb(255, 255, 255, 0.0))],
            radial(c - 2.5, c - 5.5, 5.5)))
        canvas.fill(ellipse(c + 3.5, c + 5.5, 3.0, 1.6), solid(rgb(255, 255, 255, 0.22)))
        canvas.write_png("lamps/lamp_%s%s.png" % (state, suffix))


# ---------------------------------------------------------------------------------------------
# The pointing hand: 32 x 32, black outline, white inside, the tip of the index finger at (13, 9).

HAND = [
    "     ##        ",
    "    #..#       ",
    "    #..#       ",
    "    #..#       ",
    "    #..#       ",
    "    #..###     ",
    "    #..#..###  ",
    "    #..#..#..##",
    "    #..#..#..#.#",
    " ## #..#..#..#..#",
    "#..##........#..#",
    "#...#...........#",
    " #..............#",
    "  #.............#",
    "  #............#",
    "   #...........#",
    "   #..........#",
    "    #.........#",
    "    #.........#",
    "     #########",
]
HAND_LEFT, HAND_TOP = 8, 9


def make_cursor():
    canvas = Canvas(32, 32)
    for row, line in enumerate(HAND):
        for column, mark in enumerate(line):
            colour = {"#": rgb(0, 0, 0), ".": rgb(255, 255, 255)}.get(mark)
            if colour is not None:
                canvas.pixels[HAND_TOP + row][HAND_LEFT + column] = colour
    canvas.write_png("cursors/hand.png")


def write_resource_list():
    names = []
    for folder in ("buttons", "lamps", "cursors"):
        names += sorted(folder + "/" + name for name in os.listdir(os.path.join(HERE, folder))
                        if name.endswith(".png"))
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '  <qresource prefix="/zunta">']
    lines += ["    <file>%s</file>" % name for name in names]
    lines += ["  </qresource>", "</RCC>", ""]
    with open(os.path.join(HERE, "zunta_gui.qrc"), "w") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    make_buttons()
    make_lamps()
    make_cursor()
    write_resource_list()
