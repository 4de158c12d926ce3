#!/usr/bin/env python3
"""Compiles KANJIDIC2 into kanjidic.dat, the table the character's facts
strip reads beside the program.

    python3 scripts/compile_kanjidic.py KANJIDIC2_XML OUTPUT [--only CHARS]

KANJIDIC2_XML is kanjidic2.xml or kanjidic2.xml.gz (Debian package
kanjidic-xml puts it at /usr/share/edict/kanjidic2.xml.gz). Every entry of the
file is kept (JIS X 0208, 0212 and 0213), with only what the strip shows: the
code point, the stroke counts (the first is the accepted count, the others
common miscounts), the on readings (ja_on), the kun readings (ja_kun), the
grade, the old JLPT level, the frequency rank among newspaper characters and
the English meanings (a meaning without m_lang is English). --only
keeps just the listed characters, to make small tables for tests and seeds.

The layout is described once, for the reader, in src/core/kanji_info.h; this
script writes exactly that, in the frame of scripts/data_file.py (magic
"MHKANJI\\0", with a pool). All numbers are little-endian:

    index    entry count x (u32 code point, u32 record offset), sorted by
             code point, so a lookup is a binary search
    records  per entry: u8 grade, u8 old JLPT level (0 none, 1-4), u16
             frequency rank (0 none, 1 the most used), u8 stroke counts,
             u8 on readings, u8 kun readings, u8 meanings, the stroke counts
             (u8 each), then a u32 pool offset per reading and meaning, in
             that order
    pool     NUL-terminated UTF-8 strings, each stored once

UTF-8 and not UTF-16 in the pool: three quarters of the text is English
meanings, which take one byte per letter instead of two; the reader turns the
few strings of one lookup into UTF-16. Sharing repeated strings (ショウ,
"ditto") takes the pool from about 560 KB to about 220 KB.

Only the Python standard library is used.
"""

import gzip
import struct
import sys
import xml.etree.ElementTree as ET

from data_file import DataError, Main, Sections

MAGIC = b"MHKANJI\0"
VERSION = 2
INDEX_ENTRY = struct.Struct("<II")
# KANJIDIC2's grades: 1-6 school grade, 8 jouyou taught after primary
# school, 9 jinmeiyou, 10 jinmeiyou variant of a jouyou kanji; 0 is ours
# for "none given". A grade outside these means the data changed meaning,
# which deserves a look rather than a silent guess.
GRADES = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}
# The old (pre-2010) JLPT levels 4 (easiest) to 1; 0 is ours for none.
JLPT_LEVELS = {0, 1, 2, 3, 4}
# KANJIDIC2 ranks the 2,501 characters most used in newspapers; 0 is ours
# for unranked.
MAX_FREQ = 0xFFFF

LICENCE_URL = "http://www.edrdg.org/edrdg/licence.html"


def OpenXml(path):
    with open(path, "rb") as probe:
        gzipped = probe.read(2) == b"\x1f\x8b"
    return gzip.open(path, "rb") if gzipped else open(path, "rb")


def Attribution(database_version):
    version = f" (database version {database_version})" if database_version else ""
    return (
        f"Kanji data from KANJIDIC2{version}, the property of the Electronic "
        "Dictionary Research and Development Group, used in conformance with "
        "the Group's licence, Creative Commons Attribution-ShareAlike 4.0 "
        f"(CC BY-SA 4.0): {LICENCE_URL} . This file keeps only the code point, "
        "stroke counts, on and kun readings, grade, JLPT level, frequency rank "
        "and English meanings of "
        "each entry, and is shared under the same licence."
    )


def ReadEntries(path, only):
    """The entries as (code point, grade, jlpt, freq, strokes, on, kun,
    meanings), and
    the file's database version (for the attribution)."""
    entries = []
    database_version = ""
    with OpenXml(path) as stream:
        for _, element in ET.iterparse(stream, events=("end",)):
            if element.tag == "database_version":
                database_version = (element.text or "").strip()
            if element.tag != "character":
                continue
            literal = element.findtext("literal") or ""
            ucs = [v.text for v in element.iter("cp_value") if v.get("cp_type") == "ucs"]
            if len(literal) != 1 or not ucs or int(ucs[0], 16) != ord(literal):
                raise DataError(f"entry {literal!r}: its literal and its ucs code point disagree")
            code_point = ord(literal)
            if only is not None and literal not in only:
                element.clear()
                continue
            grade = int(element.findtext("misc/grade") or 0)
            jlpt = int(element.findtext("misc/jlpt") or 0)
            freq = int(element.findtext("misc/freq") or 0)
            strokes = [int(s.text) for s in element.findall("misc/stroke_count")]
            on, kun, meanings = [], [], []
            for group in element.findall("reading_meaning/rmgroup"):
                for reading in group.findall("reading"):
                    kind = reading.get("r_type")
                    if kind == "ja_on":
                        on.append(reading.text or "")
                    elif kind == "ja_kun":
                        kun.append(reading.text or "")
                for meaning in group.findall("meaning"):
                    if meaning.get("m_lang") in (None, "en"):
                        meanings.append(meaning.text or "")
            entries.append((code_point, grade, jlpt, freq, strokes, on, kun, meanings))
            # Keeps memory flat over the 15 MB file.
            element.clear()
    return entries, database_version


def Check(entry):
    code_point, grade, jlpt, freq, strokes, on, kun, meanings = entry
    name = f"U+{code_point:04X}"
    if grade not in GRADES:
        raise DataError(f"{name}: grade {grade} is none this table knows")
    if jlpt not in JLPT_LEVELS:
        raise DataError(f"{name}: JLPT level {jlpt} is none this table knows")
    if not 0 <= freq <= MAX_FREQ:
        raise DataError(f"{name}: frequency rank {freq} does not fit")
    if not strokes or not all(1 <= s <= 255 for s in strokes):
        raise DataError(f"{name}: stroke counts {strokes} do not fit")
    for field in (strokes, on, kun, meanings):
        if len(field) > 255:
            raise DataError(f"{name}: more than 255 values in one field")
    for text in on + kun + meanings:
        if not text or "\0" in text:
            raise DataError(f"{name}: an empty text or one holding U+0000")


def Build(entries, attribution):
    entries.sort(key=lambda e: e[0])
    for before, after in zip(entries, entries[1:]):
        if before[0] == after[0]:
            raise DataError(f"U+{before[0]:04X} has two entries")
    pool = bytearray()
    pool_offsets = {}

    def Intern(text):
        if text not in pool_offsets:
            pool_offsets[text] = len(pool)
            pool.extend(text.encode("utf-8") + b"\0")
        return pool_offsets[text]

    index = bytearray()
    records = bytearray()
    for entry in entries:
        Check(entry)
        code_point, grade, jlpt, freq, strokes, on, kun, meanings = entry
        index += INDEX_ENTRY.pack(code_point, len(records))
        records += struct.pack("<BBH", grade, jlpt, freq)
        records += bytes([len(strokes), len(on), len(kun), len(meanings)])
        records += bytes(strokes)
        for text in on + kun + meanings:
            records += struct.pack("<I", Intern(text))
    return Sections(attribution, len(entries), index, records, pool, summary=f"{len(entries)} entries")


def Compile(xml, only):
    try:
        entries, database_version = ReadEntries(xml, set(only) if only is not None else None)
    except ET.ParseError as error:
        raise DataError(error) from error
    return Build(entries, Attribution(database_version))


if __name__ == "__main__":
    sys.exit(Main("compile_kanjidic", __doc__, MAGIC, VERSION, Compile,
                  source_help="kanjidic2.xml or kanjidic2.xml.gz",
                  output_help="the table to write (kanjidic.dat)",
                  only_help="keep only these characters"))
