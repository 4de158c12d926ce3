#!/usr/bin/env python3
"""Regenerates the binary resources in src/resources/.

    miharuka.ico        the application icon: 字 in yellow with a grey shadow
    settings.ico        the settings dialog's icon: a grey spanner
    TrueTypeIcon.bmp    16 x 16, 4 bpp: two overlapping letters T
    DeviceTypeIcon.bmp  16 x 16, 4 bpp: a small printer

The files are committed; the build only reads them. Run this script after
changing a picture here and commit its output:

    python3 scripts/make_resources.py [--preview DIR]

--preview writes every image enlarged (nearest neighbour) as a PNG into DIR,
shown over a light and a dark checkerboard, to look at them.

Only the Python standard library and ImageMagick (to rasterise the glyph 字
from an installed Japanese font) are used. All container formats (ICO, BMP,
PNG) are written here byte by byte, so their layout is exactly what Windows
expects: an ICO image is a BITMAPINFOHEADER with double height, its colour
bits bottom-up, then the 1-bit AND mask; the true-colour images (20 x 20
and more) are stored as PNG.
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "src", "resources")

# The standard 16-colour VGA palette in the Windows order, as (R, G, B).
VGA16 = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver
    (0x80, 0x80, 0x80),  # 8 grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
]
BLACK, SILVER, GREY, YELLOW, AQUA, WHITE = 0, 7, 8, 11, 14, 15

# The true-colour icon images (20 pixels and up) are stored as PNG, which
# Windows reads at any size since Vista: a fifth to a tenth of the bitmap's
# bytes. The 16-pixel images of 256 and 16 colours, and the spanner's
# 16-colour 32-pixel image, stay bitmaps: the palette forms that every
# reader of icons knows.

GLYPH = "字"
GLYPH_YELLOW = (255, 255, 0)
BOLD = 24  # extra stroke width, in units of the 1024-point master
SHADOW_GREY = (128, 128, 128)
FONT_CANDIDATES = [
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
]


# --------------------------------------------------------------------------
# Images are lists of rows; a pixel is (r, g, b, a) with 0..255 components.

def blank(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def over(top, bottom):
    """Porter-Duff 'over' of two straight-alpha pixels."""
    ta = top[3] / 255.0
    ba = bottom[3] / 255.0
    oa = ta + ba * (1.0 - ta)
    if oa <= 0.0:
        return (0, 0, 0, 0)
    rgb = tuple(
        int(round((top[i] * ta + bottom[i] * ba * (1.0 - ta)) / oa))
        for i in range(3))
    return rgb + (int(round(oa * 255.0)),)


# --------------------------------------------------------------------------
# Container formats.

def png_filtered_row(kind, line, prior):
    """One scanline with PNG filter `kind` (0 none .. 4 Paeth), 4 bytes a
    pixel; `prior` is the unfiltered line above (zeros for the first)."""
    out = bytearray(len(line))
    for i, x in enumerate(line):
        a = line[i - 4] if i >= 4 else 0
        b = prior[i]
        c = prior[i - 4] if i >= 4 else 0
        if kind == 0:
            pred = 0
        elif kind == 1:
            pred = a
        elif kind == 2:
            pred = b
        elif kind == 3:
            pred = (a + b) // 2
        else:
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
            pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
        out[i] = (x - pred) & 0xFF
    return out


def png_bytes(img):
    h = len(img)
    w = len(img[0])
    lines = [bytes(v for p in row for v in p) for row in img]
    priors = [bytes(4 * w)] + lines[:-1]
    filtered = [[png_filtered_row(k, line, prior) for k in range(5)]
                for line, prior in zip(lines, priors)]

    def stream(kinds):
        raw = bytearray()
        for kind, rows in zip(kinds, filtered):
            raw.append(kind)
            raw.extend(rows[kind])
        return zlib.compress(bytes(raw), 9)

    # One filter for every row, or per row the one whose bytes, read as
    # signed, sum smallest in magnitude (libpng's rule): whichever deflates
    # smallest.
    def residue(data):
        return sum(v if v < 128 else 256 - v for v in data)

    candidates = [[k] * h for k in range(5)]
    candidates.append([min(range(5), key=lambda k: residue(rows[k]))
                       for rows in filtered])
    idat = min((stream(kinds) for kinds in candidates), key=len)

    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", idat)
            + chunk(b"IEND", b""))


def row_stride(width, bpp):
    return ((width * bpp + 31) // 32) * 4


def pack_rows_bottom_up(rows, width, bpp):
    """Packs rows of integer pixel values (indices or 0/1 mask bits)."""
    out = bytearray()
    stride = row_stride(width, bpp)
    for row in reversed(rows):
        line = bytearray(stride)
        for x, v in enumerate(row):
            bit = x * bpp
            shift = 8 - bpp - (bit % 8)
            line[bit // 8] |= (v & ((1 << bpp) - 1)) << shift
        out.extend(line)
    return out


def bitmap_info_header(w, h, bpp, size_image, colours_used):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, size_image,
                       0, 0, colours_used, 0)


def palette_bytes(palette, count):
    data = bytearray()
    for r, g, b in palette:
        data.extend((b, g, r, 0))
    data.extend(b"\0" * (4 * (count - len(palette))))
    return data


def and_mask(transparent_rows, w):
    return pack_rows_bottom_up(
        [[1 if t else 0 for t in row] for row in transparent_rows], w, 1)


def ico_image_indexed(indices, transparent, palette, bpp):
    """A palette icon image. Transparent pixels must use a black entry:
    Windows draws the AND mask first, then XORs the colour bits."""
    h = len(indices)
    w = len(indices[0])
    count = 1 << bpp
    xor = pack_rows_bottom_up(indices, w, bpp)
    mask = and_mask(transparent, w)
    header = bitmap_info_header(w, 2 * h, bpp, len(xor) + len(mask), 0)
    data = header + palette_bytes(palette, count) + xor + mask
    return dict(w=w, h=h, colours=count if count < 256 else 0, bpp=bpp,
                data=data)


def ico_image_png(img):
    return dict(w=len(img[0]), h=len(img), colours=0, bpp=32,
                data=png_bytes(img))


def ico_file(images):
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for im in images:
        out.extend(struct.pack("<BBBBHHII", im["w"] & 0xFF, im["h"] & 0xFF,
                               im["colours"], 0, 1, im["bpp"],
                               len(im["data"]), offset))
        offset += len(im["data"])
    for im in images:
        out.extend(im["data"])
    return bytes(out)


def bmp4_file(indices):
    """A 4-bit BMP with the VGA palette, BITMAPINFOHEADER, rows bottom-up."""
    h = len(indices)
    w = len(indices[0])
    bits = pack_rows_bottom_up(indices, w, 4)
    info = bitmap_info_header(w, h, 4, len(bits), 16)
    pal = palette_bytes(VGA16, 16)
    off = 14 + len(info) + len(pal)
    head = struct.pack("<2sIHHI", b"BM", off + len(bits), 0, 0, off)
    return head + info + pal + bits


# --------------------------------------------------------------------------
# Pixel art: one character per pixel.

def parse_art(text, legend):
    rows = [line.strip() for line in text.strip().splitlines()]
    width = len(rows[0])
    for r in rows:
        if len(r) != width:
            raise ValueError("ragged pixel art row: %r" % r)
    return [[legend[c] for c in r] for r in rows]


# 字 for the small sizes, drawn by hand so that it stays crisp: Y is the
# glyph; the shadow is added by GLYPH_ART_SHIFT pixels down and right.
GLYPH_ART = {
    16: """
.......Y........
.......Y........
YYYYYYYYYYYYYYY.
Y.............Y.
Y.............Y.
..YYYYYYYYYY....
.........YYY....
........YY......
.......YY.......
YYYYYYYYYYYYYYY.
.......Y........
.......Y........
.......Y........
.......Y........
....YYYY........
................
""",
    20: """
........YY..........
........YY..........
YYYYYYYYYYYYYYYYYYY.
YYYYYYYYYYYYYYYYYYY.
YY...............YY.
YY...............YY.
...YYYYYYYYYYYY.....
...YYYYYYYYYYYY.....
...........YYY......
.........YYYY.......
........YYY.........
YYYYYYYYYYYYYYYYYYY.
YYYYYYYYYYYYYYYYYYY.
........YY..........
........YY..........
........YY..........
........YY..........
......YYYY..........
.....YYYY...........
....................
""",
    24: """
..........YY............
..........YY............
..........YY............
YYYYYYYYYYYYYYYYYYYYYY..
YYYYYYYYYYYYYYYYYYYYYY..
YY..................YY..
YY..................YY..
YY..................YY..
...YYYYYYYYYYYYYY.......
...YYYYYYYYYYYYYY.......
.............YYY........
...........YYYY.........
..........YYY...........
..........YY............
YYYYYYYYYYYYYYYYYYYYYY..
YYYYYYYYYYYYYYYYYYYYYY..
..........YY............
..........YY............
..........YY............
..........YY............
........YYYY............
......YYYYY.............
........................
........................
""",
}
GLYPH_ART_SHIFT = {16: 1, 20: 1, 24: 2}

# The device icon: a printer with a sheet of paper and one aqua lamp.
DEVICE_ART = """
................
....WWWWWWW.....
....W.....W.....
....W.GGG.W.....
....W.....W.....
..GGWWWWWWWGG...
.GWWWWWWWWWWWG..
.GWWWWWWWWWAWG..
.GWWWWWWWWWWWG..
.GGGGGGGGGGGGG..
.GG.........GG..
.GGGGGGGGGGGGG..
................
................
................
................
"""

# The TrueType icon: a grey T behind, a white T in front.
TRUETYPE_ART = """
................
GGGGGGGGGG......
G...GG...G......
....GG..........
....GG..........
....GWWWWWWWWWW.
....GW...WW...W.
....GG...WW.....
...GGGG..WW.....
.........WW.....
.........WW.....
.........WW.....
.........WW.....
........WWWW....
................
................
"""


# --------------------------------------------------------------------------
# The application icon.

def find_imagemagick():
    # Prefer the versioned binary names of the Debian package.
    for name in ("convert-im6.q16", "convert-im6", "magick", "convert"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("ImageMagick is needed (Debian package imagemagick)")


def find_font():
    for path in FONT_CANDIDATES:
        if os.path.exists(path):
            return path
    sys.exit("a Japanese font is needed (Debian package fonts-ipaexfont-gothic)")


class GlyphRenderer:
    """Rasterises 字 with ImageMagick at several times the target size and
    area-averages it here, shifted by the fraction of a pixel that puts the
    most stroke edges on pixel boundaries (a simple form of hinting)."""

    def __init__(self):
        self.convert = find_imagemagick()
        self.font = find_font()

    def master(self, box, scale, bold):
        side = box * scale
        out = subprocess.run(
            [self.convert, "-background", "black", "-fill", "white",
             "-stroke", "white", "-strokewidth", str(bold),
             "-font", self.font, "-pointsize", "1024", "label:" + GLYPH,
             "-trim", "+repage", "-resize", "%dx%d" % (side, side),
             "-gravity", "center", "-extent", "%dx%d" % (side, side),
             "-colorspace", "gray", "-depth", "8", "gray:-"],
            check=True, capture_output=True).stdout
        if len(out) != side * side:
            raise RuntimeError("unexpected ImageMagick output size")
        # Summed-area table with one row and column of zeros in front.
        table = [[0] * (side + 1)]
        for y in range(side):
            run = 0
            above = table[-1]
            row = [0]
            base = y * side
            for x in range(side):
                run += out[base + x]
                row.append(above[x + 1] + run)
            table.append(row)
        return table, side

    @staticmethod
    def sample(table, side, scale, canvas, dx, dy):
        """Coverage 0..1 of each canvas pixel when the master's origin lies
        at (dx, dy) master samples inside the canvas."""
        norm = 255.0 * scale * scale

        def clamp(v):
            return 0 if v < 0 else side if v > side else v

        cov = []
        for y in range(canvas):
            y0 = clamp(y * scale - dy)
            y1 = clamp(y * scale + scale - dy)
            row = []
            for x in range(canvas):
                x0 = clamp(x * scale - dx)
                x1 = clamp(x * scale + scale - dx)
                s = (table[y1][x1] - table[y0][x1] - table[y1][x0]
                     + table[y0][x0])
                row.append(s / norm)
            cov.append(row)
        return cov

    def coverage(self, box, canvas, left, top, bold, hint):
        scale = 8 if box <= 64 else 4
        table, side = self.master(box, scale, bold)
        best = None
        steps = range(scale) if hint else (0,)
        for fy in steps:
            for fx in steps:
                cov = self.sample(table, side, scale, canvas,
                                  left * scale + fx, top * scale + fy)
                blur = sum(c * (1.0 - c) for row in cov for c in row)
                if best is None or blur < best[0]:
                    best = (blur, cov)
        return best[1]


def glyph_with_shadow(cov, size, shift):
    img = blank(size, size)
    for y in range(size):
        for x in range(size):
            g = cov[y][x]
            sy, sx = y - shift, x - shift
            s = cov[sy][sx] if sy >= 0 and sx >= 0 else 0.0
            top = GLYPH_YELLOW + (int(round(g * 255)),)
            bottom = SHADOW_GREY + (int(round(s * 255)),)
            img[y][x] = over(top, bottom)
    return img


def app_icon_drawn(size):
    art = parse_art(GLYPH_ART[size], {".": 0.0, "Y": 1.0})
    if len(art) != size or len(art[0]) != size:
        raise ValueError("the %d-pixel glyph art has the wrong size" % size)
    return glyph_with_shadow(art, size, GLYPH_ART_SHIFT[size])


def app_icon_rendered(renderer, size):
    shift = max(1, round(size / 16))
    margin = max(1, size // 32)
    hint = size <= 64
    box = size - shift - 2 * margin - (1 if hint else 0)
    # Thicker strokes than the font's regular weight read better small.
    cov = renderer.coverage(box, size, margin, margin, BOLD, hint)
    return glyph_with_shadow(cov, size, shift)


def indexed_from_rgba(img):
    """Maps a few-colour image with binary alpha to a 256-entry palette."""
    palette = [(0, 0, 0)]
    indices = []
    transparent = []
    for row in img:
        irow, trow = [], []
        for r, g, b, a in row:
            if a < 128:
                irow.append(0)
                trow.append(True)
                continue
            c = (r, g, b)
            if c not in palette:
                palette.append(c)
            irow.append(palette.index(c))
            trow.append(False)
        indices.append(irow)
        transparent.append(trow)
    if len(palette) > 256:
        raise ValueError("too many colours for a 256-colour icon")
    return indices, transparent, palette


# --------------------------------------------------------------------------
# The spanner, from simple shapes as signed distances (negative inside) in
# units of the icon's side.

# Proportions of the spanner: handle radius, head centre and radius, tail
# centre and radius, where the jaw's opening starts and its half width.
# Small images need a stouter spanner to keep the jaw open and the head round.
SPANNER_SLENDER = (0.10, 0.34, 0.24, -0.50, 0.12, 0.30, 0.10)
SPANNER_STOUT = (0.07, 0.30, 0.28, -0.50, 0.10, 0.30, 0.10)


def spanner_distance(px, py, shape):
    handle_r, head_t, head_r, tail_t, tail_r, jaw_t, jaw_half = shape
    # Work along the spanner's axis, which runs from the bottom left to the
    # top right: t along the axis, s across it.
    dx, dy = px - 0.5, py - 0.5
    t = (dx - dy) / math.sqrt(2.0)
    s = (-dx - dy) / math.sqrt(2.0)

    tt = min(max(t, tail_t), head_t)
    handle = math.hypot(t - tt, s) - handle_r
    head = math.hypot(t - head_t, s) - head_r
    tail = math.hypot(t - tail_t, s) - tail_r
    body = min(handle, head, tail)
    # The jaw's opening: a band from jaw_t outwards with a round bottom.
    if t >= jaw_t:
        jaw = abs(s) - jaw_half
    else:
        jaw = math.hypot(t - jaw_t, s) - jaw_half
    return max(body, -jaw), s


def spanner_shape(size):
    return SPANNER_STOUT if size < 32 else SPANNER_SLENDER


def render_spanner(size, samples=6):
    """Anti-aliased spanner: silver body lit from the top left, darker rim."""
    img = blank(size, size)
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            cover = 0
            for j in range(samples):
                for i in range(samples):
                    u = (x + (i + 0.5) / samples) / size
                    v = (y + (j + 0.5) / samples) / size
                    d, s = spanner_distance(u, v, spanner_shape(size))
                    if d >= 0:
                        continue
                    cover += 1
                    depth = -d * size  # pixels from the edge
                    if depth < 1.0:
                        c = 96.0
                    else:
                        # lighter on the upper-left side of the axis
                        c = 170.0 + 60.0 * max(-1.0, min(1.0, s / 0.09))
                        c = max(128.0, min(224.0, c))
                    for k in range(3):
                        acc[k] += c
            if cover:
                rgb = tuple(int(round(a / cover)) for a in acc)
                img[y][x] = rgb + (int(round(255 * cover / samples ** 2)),)
    return img


def spanner_mask(size):
    """Which pixels the spanner covers at least half of."""
    n = 4
    inside = [[False] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            hits = 0
            for j in range(n):
                for i in range(n):
                    d, _ = spanner_distance((x + (i + 0.5) / n) / size,
                                            (y + (j + 0.5) / n) / size,
                                            spanner_shape(size))
                    hits += d < 0
            inside[y][x] = hits * 2 >= n * n
    return inside


def spanner_shaded(inside):
    """Colours a binary spanner: silver inside a grey outline, which keeps
    it visible on light and dark title bars alike. Returns VGA palette
    indices, with None for transparent pixels."""
    size = len(inside)

    def at(x, y):
        return 0 <= x < size and 0 <= y < size and inside[y][x]

    out = [[None] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if inside[y][x]:
                edge = not (at(x - 1, y) and at(x + 1, y)
                            and at(x, y - 1) and at(x, y + 1))
                out[y][x] = GREY if edge else SILVER
    return out


# The 16 x 16 spanner, drawn by hand; its colours come from spanner_shaded.
SPANNER_ART_16 = """
..........###...
........####....
.......####.....
.......###.....#
.......###....##
.......###...###
.......########.
.......########.
......########..
.....###........
....###.........
...###..........
.####...........
.###............
.###............
................
"""


def spanner_4bit(size):
    if size == 16:
        mask = parse_art(SPANNER_ART_16, {".": False, "#": True})
    else:
        mask = spanner_mask(size)
    shaded = spanner_shaded(mask)
    indices = [[BLACK if c is None else c for c in row] for row in shaded]
    transparent = [[c is None for c in row] for row in shaded]
    return indices, transparent


def indexed_to_rgba(indices, transparent, palette):
    return [[(0, 0, 0, 0) if t else palette[i] + (255,)
             for i, t in zip(irow, trow)]
            for irow, trow in zip(indices, transparent)]


# --------------------------------------------------------------------------
# Previews.

def preview(img, scale):
    h = len(img)
    w = len(img[0])
    out = []
    for bg in ((236, 236, 236), (40, 40, 48)):
        for y in range(h * scale):
            row = []
            for x in range(w * scale):
                check = ((x // 8) + (y // 8)) % 2
                b = tuple(min(255, c + 16 * check) for c in bg) + (255,)
                row.append(over(img[y // scale][x // scale], b))
            out.append(row)
        out.append([(255, 0, 255, 255)] * (w * scale))
    return out


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (os.path.relpath(path, ROOT), len(data)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR",
                        help="also write enlarged PNGs of every image here")
    parser.add_argument("--out", metavar="DIR", default=OUT_DIR,
                        help="where to write the resources")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    previews = {}

    renderer = GlyphRenderer()
    images = []
    img16 = app_icon_drawn(16)
    idx, tr, pal = indexed_from_rgba(img16)
    images.append(ico_image_indexed(idx, tr, pal, 8))
    previews["miharuka-16"] = indexed_to_rgba(idx, tr, pal)
    for size in (20, 24, 32, 40, 48, 64, 256):
        if size in GLYPH_ART:
            img = app_icon_drawn(size)
        else:
            img = app_icon_rendered(renderer, size)
        previews["miharuka-%d" % size] = img
        images.append(ico_image_png(img))
    write(os.path.join(args.out, "miharuka.ico"), ico_file(images))

    images = []
    for size in (16, 32):
        idx, tr = spanner_4bit(size)
        images.append(ico_image_indexed(idx, tr, VGA16, 4))
        previews["settings-%d" % size] = indexed_to_rgba(idx, tr, VGA16)
    for size in (20, 24, 40, 48, 64):
        if size < 32:
            # Crisp like the 16-colour images, with softer greys.
            greys = {GREY: (104, 104, 104), SILVER: (196, 196, 196)}
            shaded = spanner_shaded(spanner_mask(size))
            img = [[(0, 0, 0, 0) if c is None else greys[c] + (255,)
                    for c in row] for row in shaded]
        else:
            img = render_spanner(size)
        previews["settings-%d" % size] = img
        images.append(ico_image_png(img))
    write(os.path.join(args.out, "settings.ico"), ico_file(images))

    legend = {".": BLACK, "G": GREY, "W": WHITE, "A": AQUA}
    for name, art in (("TrueTypeIcon", TRUETYPE_ART),
                      ("DeviceTypeIcon", DEVICE_ART)):
        idx = parse_art(art, legend)
        if len(idx) != 16 or len(idx[0]) != 16:
            raise ValueError(name + " must be 16 x 16")
        write(os.path.join(args.out, name + ".bmp"), bmp4_file(idx))
        previews[name] = [[VGA16[i] + (255,) for i in row] for row in idx]

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for name, img in previews.items():
            scale = max(1, 256 // len(img))
            with open(os.path.join(args.preview, name + ".png"), "wb") as f:
                f.write(png_bytes(preview(img, scale)))
        print("previews in %s" % args.preview)


if __name__ == "__main__":
    main()
