#!/usr/bin/env python3
"""Compiles EDICT into dictionary.dat, the words' readings and meanings the
facts strip reads beside the program.

    python3 scripts/compile_edict.py EDICT OUTPUT [--only HEADWORDS]

EDICT is the Japanese-English dictionary file (Debian package edict puts
it at /usr/share/edict/edict): EUC-JP, one line per headword and reading,

    憂鬱 [ゆううつ] /(n,adj-na) depression/melancholy/dejection/(P)/
    ばらばら /(adj-na,adv-to) scattered/in pieces/
    薔薇 [ばら] /(gikun) (n) (uk) rose/(P)/

the headword (kanji or kana), its reading in brackets (none for a kana
headword), then the glosses between slashes, each led by tags in
parentheses: parts of speech, sense numbers, usage marks; (P) marks a
common word. A reading whose first sense carries a usage mark (fem, male,
arch, col, a dialect such as ksb:, old kana ok, ...) is marked, so that the
strip can give the readings a learner needs before the others. Lines of the
same headword and reading become one entry (marked when each line is); a
headword's entries keep the file's order, common ones first. A word
usually written in kana, (uk), is found under its reading as well. A line
that cannot be read (not EUC-JP, no glosses) is left out and counted.
--only keeps just the listed headwords (separated by spaces), for tests.

The layout is described once, for the reader, in src/core/dictionary.h;
this script writes exactly that, in the frame of scripts/data_file.py
(magic "MHDICT\\0\\0", with a pool). All numbers are little-endian:

    index    entry count x u32: where each headword's record starts in the
             records, in the headwords' order (UTF-16 code units), so a
             lookup is a binary search
    records  u32 number of kind sets, the sets (u32 word_class bits each);
             u32 number of words, per word u32 its offset in the pool;
             u32 size of the glosses, the glosses; then per headword: u8
             kind set, u8 length, the headword (UTF-16), u8 entries, per
             entry u8 flags (1: common, 2: marked), u8 length, the reading (UTF-16,
             none for a kana headword), u24 offset of its glosses
    pool     NUL-terminated UTF-8 strings: the words

A headword's glosses are one run of bytes ending with a NUL, the glosses
separated by "/"; within it a byte from 0x80 to 0xBF (never the start of
a UTF-8 character) and the byte after it (1 to 255) stand for word
(b - 0x80) * 255 + (next - 1) of the pool, any other byte is UTF-8 as it
is. Glosses shared by several headwords (each spelling of a word) are
stored once. The common English words and that sharing take the glosses
from 10 MB to about 3.5 MB.

Only the Python standard library is used.
"""

import re
import struct
import sys
from collections import Counter

from data_file import DataError, Main, Sections

MAGIC = b"MHDICT\0\0"
VERSION = 2
LIMIT = 12 * 1024 * 1024  # the program's budget for the whole file
LICENCE_URL = "http://www.edrdg.org/edrdg/licence.html"
HEADER_WORD = "\u3000？？？"
MAX_WORDS = 64 * 255
COMMON = 1
MARKED = 2

# EDICT's part-of-speech tags that decide how a word inflects, as the
# finder's kinds of word (src/core/word_lookup.h); every other tag of a
# line is any other kind.
KINDS = {
    "v1": 1 << 0, "v5u": 1 << 1, "v5k": 1 << 2, "v5k-s": 1 << 3, "v5g": 1 << 4, "v5s": 1 << 5,
    "v5t": 1 << 6, "v5n": 1 << 7, "v5b": 1 << 8, "v5m": 1 << 9, "v5r": 1 << 10, "v5r-i": 1 << 11,
    "v5aru": 1 << 12, "vs": 1 << 13, "vs-i": 1 << 14, "vs-s": 1 << 14, "vk": 1 << 15,
    "adj-i": 1 << 16, "adj-ix": 1 << 17,
}
OTHER = 1 << 31
# Not a kind: some entry of the headword is common, (P); the finder prefers
# such a verb where two fit a form as well.
COMMON_WORD = 1 << 18

# The tags EDICT writes in parentheses before a gloss: parts of speech,
# fields, usage and dialects. A group of only these (or a sense number) is
# dropped from the gloss; any other parenthesis is part of the meaning.
POS_TAGS = set("""
adj-f adj-i adj-ix adj-kari adj-ku adj-na adj-nari adj-no adj-pn adj-shiku adj-t adv adv-to aux aux-adj
aux-v conj cop ctr exp int n n-adv n-pref n-suf n-t num pn pref prt suf unc v-unspec v1 v1-s v2a-s v2b-k
v2b-s v2d-k v2d-s v2g-k v2g-s v2h-k v2h-s v2k-k v2k-s v2m-k v2m-s v2n-s v2r-k v2r-s v2s-s v2t-k v2t-s
v2w-s v2y-k v2y-s v2z-s v4b v4g v4h v4k v4m v4n v4r v4s v4t v5aru v5b v5g v5k v5k-s v5m v5n v5r v5r-i
v5s v5t v5u v5u-s v5uru vi vk vn vr vs vs-c vs-i vs-s vt vz
""".split())
OTHER_TAGS = set("""
P uk uK abbr arch ateji col derog eK fam fem gikun hon hum iK id ik io joc ke m-sl male male-sl oK obs
obsc oik ok on-mim poet pol proverb quote rare rK sens sl vulg yoji dated hist litf net-sl X
anat archit astron baseb biol bot Buddh bus chem Christn comp econ engr finc food geol geom law ling MA
mahj math med mil music physics Shinto shogi sports sumo zool hanaf tradem
kyb: osb: ksb: ktb: tsb: thb: tsug: kyu: rkb: nab: hob:
""".split())
# Usage marks: a reading said by some speakers only, in some places, in old
# or rough speech, or written with old or irregular kana. A reading whose
# first sense has one comes after the readings without.
USAGE_MARKS = set("""
arch obs obsc dated hist rare col fam sl m-sl male-sl net-sl vulg derog sens X joc poet litf fem male hon hum
pol ok ik oik io
kyb: osb: ksb: ktb: tsb: thb: tsug: kyu: rkb: nab: hob:
""".split())
# Say how a verb takes its object, not what kind of word it is.
TRANSITIVITY = {"vi", "vt"}
LEADING_GROUP = re.compile(r"^\(([^()]*)\)\s*")
LINE = re.compile(r"^(\S+)(?: \[([^\]\s]+)\])? /(.*)/$")
WORD = re.compile(r"[A-Za-z]+ ?")


def IsTag(token):
    return token in POS_TAGS or token in OTHER_TAGS or token.isdigit()


def SplitGloss(gloss):
    """The gloss without its leading tags, and the tags."""
    tags = []
    while True:
        match = LEADING_GROUP.match(gloss)
        if not match:
            return gloss.strip(), tags
        tokens = match.group(1).split(",")
        if not all(IsTag(t) for t in tokens):
            return gloss.strip(), tags
        tags.extend(tokens)
        gloss = gloss[match.end():]


def Attribution(created):
    edition = f" (edition of {created})" if created else ""
    return (
        f"Word readings and meanings from EDICT{edition}, the property of the Electronic "
        "Dictionary Research and Development Group, used in conformance with the "
        "Group's licence, Creative Commons Attribution-ShareAlike 4.0 (CC BY-SA 4.0): "
        f"{LICENCE_URL} . This file keeps each entry's headword, readings, kinds of "
        "word, glosses and common-word mark, and is shared under the same licence."
    )


class Entry:
    def __init__(self, reading):
        self.reading = reading
        self.common = False
        self.marked = True  # until a line of it is not
        self.glosses = []


def ReadLines(path, only):
    """The headwords in the file's order, each with its kinds and entries,
    the file's edition date and the number of lines left out."""
    headwords = {}
    created = ""
    skipped = 0
    with open(path, "rb") as stream:
        raw_lines = stream.read().split(b"\n")
    for raw in raw_lines:
        if not raw.strip():
            continue
        try:
            line = raw.decode("euc_jp")
        except UnicodeDecodeError:
            skipped += 1
            continue
        line = line.rstrip("\r")
        if line.startswith(HEADER_WORD + " /"):
            for field in line.split("/"):
                if field.startswith("Created: "):
                    created = field[len("Created: "):]
            continue
        match = LINE.match(line)
        if not match:
            skipped += 1
            continue
        headword, reading, fields = match.group(1), match.group(2) or "", match.group(3)
        glosses, tags = [], []
        marked = False
        first_sense = True
        for field in fields.split("/"):
            gloss, gloss_tags = SplitGloss(field)
            tags.extend(gloss_tags)
            # Sense numbers (2), (3), ... begin the senses after the first.
            first_sense = first_sense and not any(t.isdigit() and t != "1" for t in gloss_tags)
            marked = marked or (first_sense and any(t in USAGE_MARKS for t in gloss_tags))
            if gloss and gloss != "(P)":
                glosses.append(gloss)
            elif gloss == "(P)":
                tags.append("P")
        if not glosses or len(headword) > 255 or len(reading) > 255 or "\0" in line:
            skipped += 1
            continue
        kinds = 0
        for tag in tags:
            kinds |= KINDS.get(tag, 0)
            if tag in POS_TAGS and tag not in KINDS and tag not in TRANSITIVITY:
                kinds |= OTHER
        if not kinds:
            kinds = OTHER
        common = "P" in tags
        if common:
            kinds |= COMMON_WORD
        places = [(headword, reading, "")]
        if "uk" in tags and reading:
            # Written in kana, the word is found under its reading too.
            places.append((reading, "", headword))
        for written, said, origin in places:
            if only is not None and written not in only:
                continue
            record = headwords.setdefault(written, {"kinds": 0, "entries": {}})
            record["kinds"] |= kinds
            entry = record["entries"].get((said, origin))
            if entry is None:
                entry = record["entries"][(said, origin)] = Entry(said)
            entry.common = entry.common or common
            entry.marked = entry.marked and marked
            entry.glosses.extend(g for g in glosses if g not in entry.glosses)
    return headwords, created, skipped


def Utf16Units(text):
    return text.encode("utf-16-le")


def Shared(headwords):
    """Each headword's entries, in order, with the kana spellings of one
    kanji word given once (several kanji spellings of a word usually
    written in kana carry the same glosses)."""
    result = {}
    for headword, record in headwords.items():
        entries = list(record["entries"].values())
        seen = set()
        kept = []
        for entry in entries:
            key = (entry.reading, "/".join(entry.glosses))
            if key in seen:
                continue
            seen.add(key)
            kept.append(entry)
        # Stable: the file's order within the common and the rest.
        kept.sort(key=lambda e: not e.common)
        if len(kept) > 255:
            raise DataError(f"{headword}: more than 255 entries")
        result[headword] = (record["kinds"], kept)
    return result


def ChooseWords(blocks):
    counts = Counter()
    for block in blocks:
        counts.update(WORD.findall(block))
    scored = [(count * (len(word.encode()) - 2), word) for word, count in counts.items()
              if len(word) >= 3 and count > 1]
    scored.sort(key=lambda s: (-s[0], s[1]))
    return [word for _, word in scored[:MAX_WORDS]]


def EncodeBlock(block, codes):
    out = bytearray()
    at = 0
    for match in WORD.finditer(block):
        out += block[at:match.start()].encode()
        word = match.group(0)
        if word in codes:
            out += codes[word]
        elif word.endswith(" ") and word[:-1] in codes:
            out += codes[word[:-1]] + b" "
        else:
            out += word.encode()
        at = match.end()
    out += block[at:].encode()
    return bytes(out) + b"\0"


def Build(headwords, attribution, skipped):
    table = Shared(headwords)
    # By code unit: big-endian bytes sort as their units do.
    order = sorted(table, key=lambda headword: headword.encode("utf-16-be"))
    blocks = {}
    for headword in order:
        for entry in table[headword][1]:
            blocks.setdefault("/".join(entry.glosses), None)
    words = ChooseWords(blocks)
    pool = bytearray()
    word_offsets = []
    codes = {}
    for number, word in enumerate(words):
        word_offsets.append(len(pool))
        pool += word.encode() + b"\0"
        codes[word] = bytes([0x80 + number // 255, 1 + number % 255])
    glosses = bytearray()
    for block in blocks:
        blocks[block] = len(glosses)
        glosses += EncodeBlock(block, codes)
    if len(glosses) >= 1 << 24:
        raise DataError("the glosses do not fit 24-bit offsets")

    kind_sets = sorted({table[h][0] for h in order})
    if len(kind_sets) > 256:
        raise DataError(f"{len(kind_sets)} sets of kinds of word, more than a byte numbers")
    kind_number = {kinds: n for n, kinds in enumerate(kind_sets)}

    records = bytearray(struct.pack("<I", len(kind_sets)))
    for kinds in kind_sets:
        records += struct.pack("<I", kinds)
    records += struct.pack("<I", len(word_offsets))
    for offset in word_offsets:
        records += struct.pack("<I", offset)
    records += struct.pack("<I", len(glosses)) + glosses
    index = bytearray()
    for headword in order:
        kinds, entries = table[headword]
        units = Utf16Units(headword)
        index += struct.pack("<I", len(records))
        records += bytes([kind_number[kinds], len(units) // 2]) + units + bytes([len(entries)])
        for entry in entries:
            reading = Utf16Units(entry.reading)
            flags = (COMMON if entry.common else 0) | (MARKED if entry.marked else 0)
            records += bytes([flags, len(reading) // 2]) + reading
            records += struct.pack("<I", blocks["/".join(entry.glosses)])[:3]
    summary = f"{len(order)} headwords, {sum(len(table[h][1]) for h in order)} entries"
    if skipped:
        summary += f", {skipped} lines left out"
    return Sections(attribution, len(order), index, records, pool, summary=summary)


def Compile(path, only):
    headwords, created, skipped = ReadLines(path, set(only.split()) if only is not None else None)
    return Build(headwords, Attribution(created), skipped)


if __name__ == "__main__":
    sys.exit(Main("compile_edict", __doc__, MAGIC, VERSION, Compile,
                  source_help="the EDICT file (EUC-JP)",
                  output_help="the file to write (dictionary.dat)",
                  only_help="keep only these headwords (separated by spaces)",
                  limit=LIMIT))
