"""On a Windows that is not Japanese (here US English: code page 1252, an
English user interface language) the program speaks English, and a face
whose names are all Japanese, picked in the settings dialog, is kept: set.ini
turns UTF-16 and the next start selects the face again and draws with it.

Menus and fonts are read from inside the program's process (read_inside),
since Wine keeps them per process. A practice sheet draws its Japanese
with a face that has it, on the screen and on paper."""
import glob
import os
import shutil

import harness
from harness import JAPANESE_NAMED_FACE, Program, Shot, wait_for

TITLE = "Miharuka"
DISPLAY_TITLE = "Miharuka — many-stroke kanji, crisp and clear"

TRAY_MENU = ["&Show", "S&ettings", "&Words", "Stud&y", "Show &clipboard\tCtrl+Alt+K", "&Draw to find (no data)",
             "Always on &top",
             "&Fit the whole text", "Stroke &order", "&Play the strokes (no data)", "Character &info",
             "P&rint a practice sheet...", "&Manual",
             "&About", "E&xit"]
WORDS_MENU = ["&Add the word shown", "&Delete the word shown"]


def english_program(name, **kw):
    return Program(name, env=harness.english_system(), title=DISPLAY_TITLE, **kw)


def winpath(path):
    return "Z:" + path.replace("/", "\\")


def open_menus(program):
    """Item texts of each open menu, outermost first; separators left out."""
    return [[item["text"] for item in entry["menu"] if not item["separator"]]
            for entry in harness.read_inside(TITLE, env=program.env) if "menu" in entry]


def menus_read(program, count):
    return wait_for(lambda: (lambda menus: len(menus) == count and menus)(open_menus(program)),
                    what=f"{count} open menu(s)")


def close_menus():
    harness.key("Escape")
    harness.key("Escape")


def settings_dialog(program):
    """The read_inside view of the shown settings dialog."""
    def shown():
        return next((w for w in harness.read_inside(TITLE, env=program.env)
                     if w.get("window") == "Settings" and w["visible"]), None)
    return wait_for(shown, what="the settings dialog")


def open_settings(program):
    harness.menu_keys(program, "e")
    return settings_dialog(program)


def child(dialog, cls, text=None):
    return next(c for c in dialog["children"] if c["class"] == cls and (text is None or c["text"] == text))


def click_child(program, control):
    """Clicks the middle of a dialog control that the spy places in client coordinates."""
    state = wait_for(lambda: next((s for s in harness.window_states("Settings", env=program.env) if s["visible"]),
                                  None), what="the dialog's place")
    x0, y0, x1, y1 = control["rect"]
    harness.click_at(*harness.client_point(state, (x0 + x1) // 2, (y0 + y1) // 2))


def test_the_tray_menu_and_its_words_submenu_read_in_english():
    p = english_program("en-menus", words=harness.utf16_words("薔薇")).start()
    harness.open_tray_menu(p)
    assert menus_read(p, 1) == [TRAY_MENU]
    Shot("en-tray-menu")
    harness.key("w")
    menus = menus_read(p, 2)
    assert menus[0] == WORDS_MENU + ["薔薇"], menus
    Shot("en-words-menu")
    close_menus()
    wait_for(lambda: not open_menus(p), what="the menus to close")

    # Shown, the first item hides; the window has the English caption.
    p.tray_click()
    p.main_window()
    assert [s["title"] for s in harness.window_states(TITLE, env=p.env) if s["visible"]] == [DISPLAY_TITLE]
    harness.open_tray_menu(p)
    assert menus_read(p, 1)[0][0] == "&Hide"
    close_menus()


def test_the_settings_dialog_reads_in_english_and_fits_its_texts_at_96_and_144_dpi():
    env = harness.english_system()
    try:
        for dpi in (96, 144):
            harness.set_system_dpi(env, dpi)
            p = english_program(f"en-dialog-{dpi}").start()
            dialog = open_settings(p)
            texts = {(c["class"], c["text"]) for c in dialog["children"] if c["text"]}
            # The colour panels are buttons drawn by the program, read as buttons by their captions.
            for expected in (("Button", "Background"), ("Button", "Text colour"), ("Button", "OK"),
                             ("Button", "Cancel"), ("Button", "&Stay in the tray (from next start)"),
                             ("Static", "&Hotkey")):
                assert expected in texts, (dpi, expected, texts)
            scale = dpi / 96
            for cls, text, taken in (("Button", "Background", 4), ("Button", "Text colour", 4),
                                     ("Button", "OK", 4), ("Button", "Cancel", 4),
                                     # the box and the gap before the caption, as Wine draws them
                                     ("Button", "&Stay in the tray (from next start)", 22),
                                     ("Static", "&Hotkey", 0)):
                control = child(dialog, cls, text)
                width = control["rect"][2] - control["rect"][0]
                assert control["extent"][0] + taken * scale <= width, (dpi, text, control["extent"], width)
            # The Japanese design's height, scaled: the dialog is laid out for the density.
            ok = child(dialog, "Button", "OK")
            assert abs((ok["rect"][3] - ok["rect"][1]) - 33 * scale) <= 1, (dpi, ok["rect"])
            Shot(f"en-settings-{dpi}dpi")
            harness.key("Escape")
            wait_for(lambda: not any(w.get("window") == "Settings" and w["visible"]
                                     for w in harness.read_inside(TITLE, env=p.env)), what="the dialog to close")
            p.stop()
    finally:
        harness.set_system_dpi(env, 96)


def test_the_version_box_and_a_refused_write_read_in_english():
    p = english_program("en-boxes", ini="[Jotyu]\nis=0\n", words=b"\xff\xfe")
    p.make_immutable(p.ini_path)
    p.start()
    window = p.main_window()
    harness.key("Escape", window=window)
    caption, text, buttons = harness.wait_message_box(timeout=30, env=p.env)
    assert (caption, text, buttons) == (TITLE, f"Cannot write {winpath(p.ini_path)}.", "OK")
    Shot("en-refused-write")
    harness.press_ok_on_box(TITLE, env=p.env)
    p.wait_exit()
    p.release_holds()

    p = english_program("en-version").start()
    harness.menu_keys(p, "a")
    caption, text, buttons = harness.wait_message_box(env=p.env)
    Shot("en-version-box")
    lines = text.split("|")
    assert caption == TITLE and buttons == "OK" and lines[0] == TITLE, (caption, text, buttons)
    assert lines[1].startswith("Miharuka developers (version ") and lines[3].startswith("Character info: KANJIDIC2")
    harness.press_ok_on_box(TITLE, env=p.env)

    harness.menu_keys(p, "m")
    caption, text, buttons = harness.wait_message_box(env=p.env)
    assert (caption, text, buttons) == (TITLE, "The manual readme-en.txt is missing.", "OK")
    harness.press_ok_on_box(TITLE, env=p.env)


def display_font(program):
    display = next(w for w in harness.read_inside(TITLE, env=program.env) if w.get("window") == DISPLAY_TITLE)
    return child(display, "Edit")["font"]


def test_a_face_with_japanese_names_only_is_stored_whole_and_used_after_a_restart():
    p = english_program("en-japanese-face").start()
    dialog = open_settings(p)
    combo = child(dialog, "ComboBox")
    assert JAPANESE_NAMED_FACE in combo["items"], combo["items"]
    index = combo["items"].index(JAPANESE_NAMED_FACE)
    # Picked as a user does with the keyboard: the list opened, then down to the face.
    click_child(p, combo)
    harness.key("Home")
    if index:
        harness.run(["xdotool", "key", "--repeat", str(index), "--delay", "20", "Down"])
    harness.key("Return")
    wait_for(lambda: child(settings_dialog(p), "ComboBox")["selected"] == index, what="the face selected")
    Shot("en-japanese-face-picked")
    click_child(p, child(dialog, "Button", "OK"))
    wait_for(lambda: p.ini_values().get(("font", "name")) == JAPANESE_NAMED_FACE, what="the face stored")
    raw = open(p.ini_path, "rb").read()
    assert raw.startswith(b"\xff\xfe"), raw[:16]
    assert b"?" not in raw[2:].decode("utf-16-le").encode("utf-8"), raw
    for key in (("color", "back"), ("color", "fore"), ("jotyu", "is")):
        assert key in p.ini_values(), (key, p.ini_values())

    harness.menu_keys(p, "x")
    p.wait_exit()
    assert open(p.ini_path, "rb").read().startswith(b"\xff\xfe")

    p.start(args=("薔薇",))  # a word on the command line shows the display with it
    p.main_window()
    font = wait_for(lambda: display_font(p), what="the display's font")
    assert font["face"] == JAPANESE_NAMED_FACE and font["drawn"] == JAPANESE_NAMED_FACE, font
    Shot("en-japanese-face-display")
    dialog = open_settings(p)
    combo = child(dialog, "ComboBox")
    assert combo["items"][combo["selected"]] == JAPANESE_NAMED_FACE, (combo["selected"], combo["items"])
    harness.key("Escape")



def ink_halves_differ(grey, x0, y0, x1, y1):
    """The two halves of the ink within a rectangle (two characters of a
    title side by side), as black and white: the share of their pixels that
    differ. Two empty boxes drawn for missing glyphs are the same picture."""
    dark = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if grey(x, y) < 128]
    assert dark, f"no ink at all in {x0},{y0} to {x1},{y1}"
    left, right = min(x for x, _ in dark), max(x for x, _ in dark) + 1
    top, bottom = min(y for _, y in dark), max(y for _, y in dark) + 1
    half = (right - left) // 2
    assert half >= 4, f"the ink is {right - left} pixels wide: not two characters"
    differ = sum((grey(left + dx, y) < 128) != (grey(left + half + dx, y) < 128)
                 for y in range(top, bottom) for dx in range(half))
    return differ / (half * (bottom - top))


def glyph_pictures(grey, x0, y0, x1, y1):
    """The pictures (black and white) of the glyphs of a line of text within
    a rectangle, cut where a column has no ink."""
    columns = [any(grey(x, y) < 140 for y in range(y0, y1)) for x in range(x0, x1)]
    pictures, start = [], None
    for i, inked in enumerate(columns + [False]):
        if inked and start is None:
            start = i
        elif not inked and start is not None:
            if i - start >= 3:
                pictures.append(tuple(tuple(grey(x0 + x, y) < 140 for x in range(start, i)) for y in range(y0, y1)))
            start = None
    return pictures


def test_a_sheet_on_an_english_system_draws_its_japanese_not_empty_boxes():
    """The header's title and the readings under each model, in the
    preview and on paper: a face missing on an English system falls back to
    one with Japanese."""
    import test_sheets
    if not test_sheets.printer_ready():
        raise harness.Skip("no CUPS PDF printer as the default (scripts/print-service.sh) or no poppler-utils")
    ini = "[Info]\nis=1\n[MostTop]\nis=0\n[Sheet]\nX=0\nY=0\nW=620\nH=790\n"
    p = english_program("en-sheet", ini=ini)
    shutil.copy(harness.KANJIDIC, p.dir)
    shutil.copy(test_sheets.STROKES, p.dir)
    p.start(args=("薔薇",))
    p.main_window()
    harness.menu_keys(p, "r")  # P&rint a practice sheet...
    wid = test_sheets.sheet_window("Practice sheet 1/1")

    # The preview: the paper is the white page on the grey desk.
    x, y, width, height, _ = harness.window_geometry(wid)
    desk = (128, 128, 128)

    def paper_found():
        shot = Shot()
        middle = y + height // 2
        row = [shot.pixel(i, middle) != desk for i in range(x, x + width)]
        if not any(row) or all(row):
            return None
        left = x + row.index(True, row.index(False))
        right = x + len(row) - row[::-1].index(True, row[::-1].index(False))
        column = [shot.pixel((left + right) // 2, j) == desk for j in range(y, y + height)]
        if True not in column:
            return None
        top = y + column.index(False, column.index(True))
        return shot, left, right, top
    shot, left, right, top = wait_for(paper_found, what="the preview's paper")
    Shot("en-sheet-preview")
    dots = (right - left) / 210

    def preview_grey(px, py):
        return sum(shot.pixel(px, py)) // 3
    # A4: the title from 15 mm, its foot at 20 mm from the top, 5 mm high.
    title = (left + round(14 * dots), top + round(13.5 * dots), left + round(60 * dots), top + round(20.5 * dots))
    assert ink_halves_differ(preview_grey, *title) > 0.15, "the preview's title 薔薇 drawn as two empty boxes"

    # On paper, read back from the PDF.
    before = set(glob.glob(os.path.join(test_sheets.PDF_DIR, "*.pdf")))
    harness.key("Return", window=wid)  # &Print..., the default button
    dialog = wait_for(lambda: [w for w in harness.program_windows()
                               if (harness.window_name(w) or "") == "Print"], timeout=30, what="the print dialog")[0]
    harness.key("Return", window=dialog)
    pdf = wait_for(lambda: test_sheets.new_pdf(before), timeout=60, interval=0.5, what="the sheet's PDF")
    page = test_sheets.Page(pdf, 1, "en-sheet-printed-page1")
    shutil.copy(page.path, os.path.join(harness.SHOTS, "en-sheet-printed-page1.png"))

    def paper_grey(px, py):
        return page.grey[py * page.width + px]

    def mm(value):
        return round(value * test_sheets.DPMM)
    assert ink_halves_differ(paper_grey, mm(14), mm(13.5), mm(60), mm(20.5)) > 0.15, \
        "the printed title 薔薇 drawn as two empty boxes"
    # The readings of 薔, the first row's: its model 24 to 42 mm from the
    # top, the readings' line under it (the frame's line left out). Empty
    # boxes are one picture again and again; kana are many.
    glyphs = glyph_pictures(paper_grey, mm(15), mm(42.4), mm(195), mm(45.5))
    assert len(glyphs) >= 6, f"{len(glyphs)} glyphs in the readings' line"
    most = max(glyphs.count(g) for g in glyphs)
    assert most <= len(glyphs) // 3, f"one picture {most} times of {len(glyphs)}: the readings are empty boxes"


def test_a_review_reads_in_english_and_its_answers_are_the_logs_lines():
    """The review on an English system: the item, the caption `Review: N
    left`, the choices line `1 Again 10m · 2 Hard …`, and the answers read
    back from reviews.csv."""
    import time
    import test_review
    long_ago = int((time.time() - 3 * 365 * 86400) * 1000)
    base = "[Size]\nX=900\nY=360\n[Pos]\nX=60\nY=40\n[MostTop]\nis=1\n"
    p = english_program("en-review", ini=base)
    shutil.copy(harness.KANJIDIC, p.dir)
    shutil.copy(harness.FEW_WORDS, os.path.join(p.dir, "dictionary.dat"))
    harness.write_file(os.path.join(p.dir, "reviews.csv"), test_review.HEADER + f"r:日,{long_ago},4,0,2000\r\n".encode())
    p.start()
    harness.menu_keys(p, "y", "r")  # Stud&y, &Review

    def shown(caption, text, head=None):
        def seen():
            s = next((s for s in harness.window_states(caption, env=p.env) if s["visible"]), None)
            if not s or s["edit"] != text:
                return None
            strip = s["strip"]["text"].splitlines()[0] if s["strip"] and s["strip"]["visible"] else None
            return s if (head is None) == (strip is None) and (head is None or strip.startswith(head)) else None
        return wait_for(seen, what=f"{caption!r} with {text!r}" + (f" and the choices {head!r}" if head else ""))

    shown("Review: 11 left", "日")
    wid = wait_for(lambda: harness.search_windows("--onlyvisible", "--name", "^Review: "), timeout=5,
                   what="the review's X window")[0]
    harness.key("space", window=wid)
    s = shown("Review: 11 left", "日", "1 Again 10m · 2 Hard ")
    head = s["strip"]["text"].splitlines()[0]
    assert " · 3 Good " in head and " · 4 Easy " in head and head.endswith("d"), head
    Shot("en-review-answer")
    harness.key("space", window=wid)  # Good
    shown("Review: 10 left", test_review.FIRST_CARDS[1])
    harness.key("space", window=wid)
    harness.key("1", window=wid)  # Again
    shown("Review: 10 left", test_review.FIRST_CARDS[2])
    harness.key("BackSpace", window=wid)
    wait_for(lambda: next((s for s in harness.window_states(DISPLAY_TITLE, env=p.env) if s["visible"]), None),
             what="the usual caption once the review ends")
    lines = harness.read_bytes(os.path.join(p.dir, "reviews.csv")).split(b"\r\n")
    assert len(lines) == 5 and lines[-1] == b"", lines  # header, the written line, two answers
    assert lines[2].startswith("r:日,".encode()) and b",3,2," in lines[2], lines
    assert lines[3].startswith(f"r:{test_review.FIRST_CARDS[1]},".encode()) and b",1,0," in lines[3], lines
    harness.menu_keys(p, "x")  # E&xit
    p.wait_exit()
