"""The frame every data-file compiler shares (compile_kanjidic.py,
compile_strokes.py, compile_edict.py): the common header, the attribution
carried in the file, the size budget, the command line and writing the file
whole or not at all. A compiler brings its format: a function that reads
its source and returns the sections.

Every file begins alike (the reader's side is src/core/data_file.h):

    header       8-byte magic, u32 version, u32 entry count,
                 u32 attribution size, u32 records size
                 [, u32 pool size: files with a pool of strings]
    attribution  UTF-8 text: the source, its licence and where to read it
    index        entry count x the format's index entry
    records      the format's records
    pool         the format's strings, when it has a pool

All numbers are little-endian.
"""

import argparse
import struct
import sys

from replace_file import WriteReplacing


class DataError(Exception):
    """The source is not what the compiler knows: the build stops."""


class Sections:
    """What a compiler returns: the file's parts, and a few words about
    them for the build's log."""

    def __init__(self, attribution, entry_count, index, records, pool=None, summary=""):
        self.attribution = attribution
        self.entry_count = entry_count
        self.index = bytes(index)
        self.records = bytes(records)
        self.pool = None if pool is None else bytes(pool)
        self.summary = summary


def Pack(magic, version, sections, limit=None):
    if len(magic) != 8:
        raise DataError(f"the magic {magic!r} is not 8 bytes")
    attribution = sections.attribution.encode("utf-8")
    sizes = [version, sections.entry_count, len(attribution), len(sections.records)]
    if sections.pool is not None:
        sizes.append(len(sections.pool))
    if any(size >= 1 << 32 for size in sizes):
        raise DataError("a section does not fit a u32 size")
    data = magic + struct.pack(f"<{len(sizes)}I", *sizes) + attribution + sections.index + sections.records
    if sections.pool is not None:
        data += sections.pool
    if limit is not None and len(data) > limit:
        raise DataError(f"{len(data)} bytes, over the program's budget of {limit}")
    return data


def Main(name, doc, magic, version, compile_source, source_help, output_help, only_help,
         limit=None, errors=()):
    """The command line of a compiler: SOURCE OUTPUT [--only ...].
    `compile_source(source, only)` returns the Sections; `only` is the set
    of what --only lists, or None. Returns the exit status."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("source", help=source_help)
    parser.add_argument("output", help=output_help)
    parser.add_argument("--only", help=only_help)
    args = parser.parse_args()

    try:
        sections = compile_source(args.source, args.only)
        data = Pack(magic, version, sections, limit)
    except (DataError, OSError, ValueError, EOFError) + tuple(errors) as error:
        print(f"{name}: {args.source}: {error}", file=sys.stderr)
        return 1

    stem = magic.rstrip(b"\0").decode("ascii").lower()
    WriteReplacing(args.output, data, prefix=f".{stem}-")
    print(f"{name}: {sections.summary}, {len(data)} bytes -> {args.output}")
    return 0
