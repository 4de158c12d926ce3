"""Makes a test font whose names are all Japanese: a copy of IPA明朝 (a free
Japanese font) renamed ミハルカ試験明朝, with no Macintosh name records and
no name in English. Windows programs read a face's family name from the
Windows name records; the Japanese one is kept, and the slot a US-English
system reads holds the same Japanese text, as in fonts made for Japanese
users that carry no English name (Wine reads no slot but the user's
language and US English). Only the PostScript name stays ASCII, as its
format requires.

    /usr/bin/python3 japanese_names_font.py SOURCE.ttf OUTPUT.ttf

Run with Debian's Python, which has fontTools (python3-fonttools)."""
import sys

from fontTools.ttLib import TTFont

FAMILY = "ミハルカ試験明朝"
POSTSCRIPT = "MiharukaTestMincho"

WINDOWS, UNICODE_BMP, JAPANESE, US_ENGLISH = 3, 1, 0x411, 0x409
FAMILY_IDS = (1, 4, 16)  # family, full name, typographic family
SUBFAMILY_IDS = (2, 17)


def main(source, output):
    font = TTFont(source)
    table = font["name"]
    table.names = [r for r in table.names if r.platformID == WINDOWS and r.langID == JAPANESE]
    for record in table.names:
        if record.nameID in FAMILY_IDS:
            record.string = FAMILY
        elif record.nameID == 3:
            record.string = POSTSCRIPT + " 1.0"
        elif record.nameID == 6:
            record.string = POSTSCRIPT
    for name_id in FAMILY_IDS[:2]:
        table.setName(FAMILY, name_id, WINDOWS, UNICODE_BMP, US_ENGLISH)
    table.setName("標準", 2, WINDOWS, UNICODE_BMP, US_ENGLISH)
    table.setName(POSTSCRIPT, 6, WINDOWS, UNICODE_BMP, US_ENGLISH)
    font.save(output)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
