#!/usr/bin/env python3
"""Compiles KanjiVG into strokes.dat, the stroke paths the display plays
stroke by stroke, read beside the program.

    python3 scripts/compile_strokes.py KANJIVG_ARCHIVE OUTPUT [--only CHARS]

KANJIVG_ARCHIVE is the release archive kept in data/kanjivg/ (a .tar.xz of
kanji/XXXXX.svg, one file per character, and COPYING). Each SVG draws its
character in a 109 x 109 box: its StrokePaths group holds one path per
stroke in writing order, its StrokeNumbers group one text per stroke, placed
where the stroke's number is drawn. --only keeps just the listed characters,
to make small files for tests and seeds.

The layout is described once, for the reader, in src/core/stroke_data.h;
this script writes exactly that, in the frame of scripts/data_file.py
(magic "MHSTROK\\0", no pool). All numbers are little-endian:

    index        entry count x (u32 code point, u32 record offset), sorted
                 by code point; the records follow one another in this order
    records      per character: u8 stroke count, then per stroke: u8 segment
                 count, the start, the number's place, and three points per
                 cubic Bezier segment (its two control points and its end)

Every point is a pair of signed numbers in eighths of the box's unit (a
1/872 of the square: under a pixel at any size a screen shows), each stored
as the difference from the point before it, zig-zag LEB128 (most take one
byte). A stroke's start follows the previous stroke's end (the first the
box's corner), its number's place follows its start, and the segments' points
follow one another from the start. Differences rather than places take the
file from about 2.4 MB to 1.8 MB.

Paths use only M m C c S s (an S's first control point is the reflection of
the previous segment's second one); anything else stops the build, as does a
stroke without its number. Only the Python standard library is used.
"""

import os
import re
import struct
import sys
import tarfile
import xml.etree.ElementTree as ET

from data_file import DataError, Main, Sections

MAGIC = b"MHSTROK\0"
VERSION = 1
INDEX_ENTRY = struct.Struct("<II")
QUANTUM = 8            # steps per unit of the 109-unit box
LIMIT = 2 * 1024 * 1024  # the program's budget for the whole file
SVG = "{http://www.w3.org/2000/svg}"
SITE = "https://kanjivg.tagaini.net"

TOKEN = re.compile(r"[A-Za-z]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
NUMBER_PLACE = re.compile(r"^\s*matrix\(\s*1\s+0\s+0\s+1\s+(\S+)\s+(\S+)\s*\)\s*$")
FILE_NAME = re.compile(r"^kanji/([0-9a-f]{5})\.svg$")


def Attribution(archive_name):
    return (
        "Stroke paths from KanjiVG (" + archive_name + "), copyright Ulrich Apel and "
        "contributors, " + SITE + " , licensed under Creative Commons "
        "Attribution-Share Alike 3.0 (CC BY-SA 3.0): "
        "http://creativecommons.org/licenses/by-sa/3.0/ . This file keeps each "
        "main character's strokes, in writing order, as cubic Bezier segments "
        "on a grid of 1/8 of the 109-unit box, with the place of each stroke's "
        "number, and is shared under the same licence."
    )


def ParsePath(d):
    """One stroke's path as (start, [(c1, c2, end), ...]) in absolute units."""
    tokens = TOKEN.findall(d)
    if not tokens or tokens[0] not in ("M", "m"):
        raise DataError(f"path {d[:40]!r} does not start with a move")
    at = 0
    command = None
    current = (0.0, 0.0)
    start = None
    last_control = None
    segments = []

    def Numbers(count):
        nonlocal at
        if at + count > len(tokens) or any(t.isalpha() for t in tokens[at:at + count]):
            raise DataError(f"path {d[:40]!r}: a command lacks its numbers")
        values = [float(t) for t in tokens[at:at + count]]
        at += count
        return values

    while at < len(tokens):
        if tokens[at].isalpha():
            command = tokens[at]
            at += 1
        if command in ("M", "m"):
            if start is not None:
                raise DataError(f"path {d[:40]!r} has more than one move")
            x, y = Numbers(2)
            current = start = (x, y)  # a first m is relative to the origin
            command = None  # further pairs would be lines, which no stroke has
        elif command in ("C", "c"):
            values = Numbers(6)
            if command == "c":
                values = [v + current[k % 2] for k, v in enumerate(values)]
            c1, c2, end = (values[0], values[1]), (values[2], values[3]), (values[4], values[5])
            segments.append((c1, c2, end))
            last_control, current = c2, end
        elif command in ("S", "s"):
            values = Numbers(4)
            if command == "s":
                values = [v + current[k % 2] for k, v in enumerate(values)]
            c1 = (2 * current[0] - last_control[0], 2 * current[1] - last_control[1]) if last_control else current
            c2, end = (values[0], values[1]), (values[2], values[3])
            segments.append((c1, c2, end))
            last_control, current = c2, end
        else:
            raise DataError(f"path {d[:40]!r}: command {command!r} is none a stroke uses")
    if not segments:
        raise DataError(f"path {d[:40]!r} draws nothing")
    return start, segments


def ReadCharacter(code_point, svg):
    """The strokes of one file: [(start, number place, segments), ...]."""
    root = ET.fromstring(svg)
    suffix = f"_{code_point:05x}"
    paths_group = numbers_group = None
    for group in root.iter(SVG + "g"):
        if group.get("id") == "kvg:StrokePaths" + suffix:
            paths_group = group
        elif group.get("id") == "kvg:StrokeNumbers" + suffix:
            numbers_group = group
    if paths_group is None or numbers_group is None:
        raise DataError("no StrokePaths or StrokeNumbers group")
    paths = list(paths_group.iter(SVG + "path"))
    texts = list(numbers_group.iter(SVG + "text"))
    if not paths or len(paths) != len(texts) or len(paths) > 255:
        raise DataError(f"{len(paths)} strokes and {len(texts)} numbers")
    strokes = []
    for number, (path, text) in enumerate(zip(paths, texts), start=1):
        if not (path.get("id") or "").endswith(f"-s{number}") or (text.text or "").strip() != str(number):
            raise DataError(f"stroke {number} is out of order")
        place = NUMBER_PLACE.match(text.get("transform") or "")
        if not place:
            raise DataError(f"stroke {number}'s number has no place")
        start, segments = ParsePath(path.get("d") or "")
        if len(segments) > 255:
            raise DataError(f"stroke {number} has more than 255 segments")
        strokes.append((start, (float(place.group(1)), float(place.group(2))), segments))
    return strokes


def ReadArchive(path, only):
    """{code point: strokes} from the archive's kanji/XXXXX.svg files."""
    characters = {}
    with tarfile.open(path, "r:xz") as archive:
        for member in archive:
            match = FILE_NAME.match(member.name)
            if not member.isfile() or not match:
                continue
            code_point = int(match.group(1), 16)
            if only is not None and chr(code_point) not in only:
                continue
            try:
                characters[code_point] = ReadCharacter(code_point, archive.extractfile(member).read())
            except (DataError, ET.ParseError, ValueError) as error:
                raise DataError(f"{member.name}: {error}") from None
    if only is not None and len(characters) != len(only):
        missing = "".join(sorted(c for c in only if ord(c) not in characters))
        raise DataError(f"the archive has no strokes for {missing}")
    return characters


def ZigZag(value):
    encoded = bytearray()
    z = (value << 1) if value >= 0 else ((-value << 1) - 1)
    while True:
        byte = z & 0x7F
        z >>= 7
        if z:
            encoded.append(byte | 0x80)
        else:
            encoded.append(byte)
            return bytes(encoded)


def Quantise(point):
    return (round(point[0] * QUANTUM), round(point[1] * QUANTUM))


def Record(strokes):
    record = bytearray([len(strokes)])
    pen = (0, 0)

    def Put(point, origin):
        nonlocal record
        x, y = Quantise(point)
        record += ZigZag(x - origin[0]) + ZigZag(y - origin[1])
        return (x, y)

    for start, place, segments in strokes:
        record.append(len(segments))
        start_q = Put(start, pen)
        Put(place, start_q)
        pen = start_q
        for segment in segments:
            for point in segment:
                pen = Put(point, pen)
    return bytes(record)


def Build(characters, attribution):
    index = bytearray()
    records = bytearray()
    for code_point in sorted(characters):
        index += INDEX_ENTRY.pack(code_point, len(records))
        records += Record(characters[code_point])
    return Sections(attribution, len(characters), index, records, summary=f"{len(characters)} characters")


def Compile(archive, only):
    characters = ReadArchive(archive, set(only) if only is not None else None)
    return Build(characters, Attribution(os.path.basename(archive)))


if __name__ == "__main__":
    sys.exit(Main("compile_strokes", __doc__, MAGIC, VERSION, Compile,
                  source_help="the KanjiVG release archive (.tar.xz)",
                  output_help="the file to write (strokes.dat)",
                  only_help="keep only these characters",
                  limit=LIMIT, errors=(tarfile.TarError,)))
