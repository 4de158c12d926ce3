"""For people learning to write kanji: the stroke-order font (from the
system or a file beside the program), the strip of the characters' facts
under the big text, their menu items, and the data file gone or damaged."""
import os
import shutil

import harness
from harness import Program, Shot, wait_for, window_geometry

GREEN = (0, 255, 0)
BLACK = (0, 0, 0)
ON_DISPLAY = "鬱"
STROKES = os.path.join(os.path.dirname(harness.EXE), "strokes.dat")


def nonresident(name, extra="", size=(640, 330), pos=(60, 40), env=None):
    ini = (f"[Jotyu]\nis=0\n[Size]\nX={size[0]}\nY={size[1]}\n[Pos]\nX={pos[0]}\nY={pos[1]}\n"
           f"[Color]\nBack=0\nFore=65280\n[MostTop]\nis=1\n{extra}")
    return Program(name, ini=ini, env=env)


def with_facts(program):
    shutil.copy(harness.KANJIDIC, program.dir)
    shutil.copy(harness.FEW_WORDS, os.path.join(program.dir, "dictionary.dat"))
    return program


def debian_stroke_font():
    r = harness.run(["dpkg", "-L", "fonts-kanjistrokeorders"], check=False)
    fonts = [line for line in r.stdout.splitlines() if line.lower().endswith(".ttf")]
    if not fonts:
        raise harness.Skip("needs the font of the Debian package fonts-kanjistrokeorders")
    return fonts[0]


def client_origin(state):
    """The client area's top left on the screen: the frame is as wide on
    every side but the top, which has the caption too."""
    x, y, w, h = state["rect"]
    cw, ch = state["client"]
    side = (w - cw) // 2
    return x + side, y + h - side - ch


def box_on_screen(state):
    """The display's box (the big text's area) as a screen rectangle."""
    cx, cy = client_origin(state)
    bx, by, bw, bh = state["edit_rect"]
    return cx + bx, cy + by, cx + bx + bw, cy + by + bh


def ink(shot, rect, colour=GREEN):
    return shot.count(rect, colour, tolerance=60)


def ink_mask(shot, rect):
    """Where the text's colour is."""
    x0, y0, x1, y1 = rect
    return {(x, y) for y in range(y0, y1) for x in range(x0, x1)
            if all(abs(a - b) <= 60 for a, b in zip(shot.pixel(x, y), GREEN))}


def same_drawing(mask, shot, rect):
    """The same pixels inked as in `mask`, but for the caret: a blinking
    line as high as the box, which moves to the start at every resize."""
    caret = 2 * (rect[3] - rect[1])
    return len(mask ^ ink_mask(shot, rect)) <= caret


def replace_text(text, window):
    """Empties the box (one character on it) and pastes `text`."""
    g = window_geometry(window)
    harness.move_mouse(g[0] + g[2] // 2, g[1] + g[3] // 2)
    harness.key("End")
    harness.key("BackSpace")
    harness.paste_text(text, window)


def strip_text(env=None):
    state = harness.display_state(env)
    return state and state["strip"] and state["strip"]["visible"] and state["strip"]["text"]


def test_the_facts_strip_describes_the_characters_and_the_big_text_fills_the_rest():
    p = with_facts(nonresident("facts")).start()
    wid = p.main_window()
    state = harness.display_state()
    # Off, as on every first start: no strip, the box covers the client area.
    assert not (state["strip"] and state["strip"]["visible"]), state
    assert state["edit_rect"][3] == state["client"][1], state

    harness.menu_keys(p, "i")
    wait_for(lambda: p.ini_values().get(("info", "is")) == "1", what="Info is=1 stored at once")
    harness.paste_text(ON_DISPLAY, wid)
    text = wait_for(lambda: (t := strip_text()) and "U+9B31" in t and t, what="the facts of 鬱 in the strip")
    for part in ("鬱", "U+9B31", "29画", "ウツ", "gloom"):
        assert part in text, (part, text)
    assert "\n" not in text, text  # one character, one line

    state = harness.display_state()
    strip = state["strip"]["rect"]
    box = state["edit_rect"]
    client_w, client_h = state["client"]
    # The strip along the bottom, the box above it, nothing else between.
    assert box[:2] == [0, 0] and box[2] == client_w, state
    assert strip == [0, box[3], client_w, client_h - box[3]], state
    assert client_h // 6 <= strip[3] <= client_h // 2, state
    # The big character is as tall as the height left to it.
    rect = box_on_screen(state)
    shot = wait_for(lambda: (s := Shot()) and ink(s, rect) > 500 and s, what="鬱 drawn")
    Shot("kanji-facts")
    rows = shot.rows_with(rect, GREEN, tolerance=60)
    height = rows[-1] - rows[0] + 1
    assert 0.7 * box[3] <= height <= box[3], (height, box)
    # Its text is the display's colour on the display's background.
    sx, sy = client_origin(state)
    strip_rect = (sx, sy + strip[1], sx + strip[2], sy + strip[1] + strip[3])
    assert ink(shot, strip_rect) > 50, "the strip's text in the display's colour"
    assert shot.count(strip_rect, BLACK, tolerance=30) > 0.6 * strip[2] * strip[3], "on its background"

    replace_text("あ", wid)
    wait_for(lambda: strip_text() == "あ U+3042", what="only the code point of あ")

    # Both on: the stroke-order face above the strip (the machine's font,
    # when it has one).
    replace_text(ON_DISPLAY, wid)
    wait_for(lambda: "U+9B31" in (strip_text() or ""), what="鬱 again")
    full = wait_for(lambda: ink(Shot(), rect) > 500 and ink(Shot(), rect), what="鬱 drawn again")
    harness.open_tray_menu(p)
    Shot("tray-menu-kanji-help")
    if not harness.font_files("KanjiStrokeOrders"):
        harness.key("Escape")
        return
    harness.key("o")
    wait_for(lambda: p.ini_values().get(("strokeorder", "is")) == "1", what="StrokeOrder is=1 stored")
    wait_for(lambda: 100 < ink(Shot(), rect) < 0.75 * full, what="鬱 in the stroke-order face")
    Shot("kanji-facts-stroke-order")
    assert "29画" in strip_text(), "the strip stays"


def test_a_deleted_or_damaged_data_file_gives_one_short_line_and_the_program_goes_on():
    p = with_facts(nonresident("facts-deleted", extra="[Info]\nis=1\n")).start()
    wid = p.main_window()
    # Read only when first needed: deleted before that, it is missing.
    os.remove(os.path.join(p.dir, "kanjidic.dat"))
    harness.paste_text(ON_DISPLAY, wid)
    wait_for(lambda: strip_text() == "鬱 U+9B31\r\n文字の情報ファイルがありません",
             what="the code point and the missing file's line")
    Shot("kanji-facts-missing")
    replace_text("あ", wid)
    wait_for(lambda: strip_text() == "あ U+3042\r\n文字の情報ファイルがありません", what="the next character")
    assert p.running()
    harness.cleanup()

    damaged = nonresident("facts-damaged", extra="[Info]\nis=1\n")
    shutil.copy(harness.FEW_WORDS, os.path.join(damaged.dir, "dictionary.dat"))
    with open(harness.KANJIDIC, "rb") as f:
        whole = f.read()
    with open(os.path.join(damaged.dir, "kanjidic.dat"), "wb") as f:
        f.write(whole[: len(whole) // 2])  # cut, as by an interrupted copy
    damaged.start()
    harness.paste_text(ON_DISPLAY, damaged.main_window())
    wait_for(lambda: strip_text() == "鬱 U+9B31\r\n文字の情報ファイルが壊れています",
             what="the code point and the damaged file's line")
    assert damaged.running()


def test_stroke_order_from_a_font_beside_the_program_and_off_brings_the_chosen_face_back():
    font = debian_stroke_font()
    env = harness.prefix_without_font("KanjiStrokeOrders")
    p = nonresident("stroke-beside", size=(560, 360), env=env)
    shutil.copy(font, p.dir)  # as a portable user unzips it
    p.start()
    wid = p.main_window()
    harness.paste_text(ON_DISPLAY, wid)
    state = wait_for(lambda: harness.display_state(env), what="the window spy")
    rect = box_on_screen(state)
    before = wait_for(lambda: (s := Shot()) and ink(s, rect) > 500 and s, what="鬱 in the chosen face")
    Shot("stroke-order-off")
    before_mask = ink_mask(before, rect)

    harness.menu_keys(p, "o")
    wait_for(lambda: p.ini_values().get(("strokeorder", "is")) == "1", what="StrokeOrder is=1 stored at once")
    # The stroke-order face draws thin strokes and their numbers: far less
    # ink than the chosen face's 鬱.
    on = wait_for(lambda: (s := Shot()) and 100 < ink(s, rect) < 0.75 * ink(before, rect) and s,
                  what="鬱 in the stroke-order face")
    Shot("stroke-order-on")
    rows = on.rows_with(rect, GREEN, tolerance=60)
    # Nothing is cut off: the lowest stroke numbers end above the box's bottom.
    assert rows and rows[-1] < rect[3] - 3, (rows[-1] if rows else None, rect)
    assert not same_drawing(before_mask, on, rect)

    harness.menu_keys(p, "o")
    wait_for(lambda: p.ini_values().get(("strokeorder", "is")) == "0", what="StrokeOrder is=0 stored")
    wait_for(lambda: same_drawing(before_mask, Shot(), rect), what="the chosen face's 鬱 exactly as before")


def test_without_the_font_anywhere_the_item_is_greyed_and_says_so():
    env = harness.prefix_without_font("KanjiStrokeOrders")
    ini_extra = "[StrokeOrder]\nis=1\n"
    p = nonresident("stroke-none", extra=ini_extra, env=env)
    # A file of the right name that is no font counts for nothing.
    with open(os.path.join(p.dir, "KanjiStrokeOrders_broken.ttf"), "wb") as f:
        f.write(b"\0\1\0\0 this is not a font")
    # The strokes' data beside both programs, so that the item after this
    # one reads the same in both menus and only this one's caption differs.
    shutil.copy(STROKES, p.dir)
    ini_before = harness.read_bytes(p.ini_path)
    p.start()
    wid = p.main_window()
    harness.paste_text(ON_DISPLAY, wid)
    state = wait_for(lambda: harness.display_state(env), what="the window spy")
    rect = box_on_screen(state)
    shown = wait_for(lambda: (s := Shot()) and ink(s, rect) > 500 and s, what="鬱 in the chosen face")
    ink_shown = ink(shown, rect)
    windows_before = set(harness.program_windows())
    greyed = harness.open_tray_menu(p)
    Shot("tray-menu-no-stroke-font")
    # Its access key does nothing: a greyed item cannot be chosen. Wine
    # closes the menu; a menu left open is closed with Esc (an Esc too many
    # would reach the display window and end the program).
    harness.key("o")
    closed = lambda: set(harness.program_windows()) <= windows_before  # noqa: E731
    try:
        wait_for(closed, timeout=3, what="the menu to close")
    except AssertionError:
        harness.key("Escape")
        wait_for(closed, what="the menu to close on Esc")
    assert harness.read_bytes(p.ini_path) == ini_before, "nothing toggled, nothing written"
    after = Shot("stroke-none-after-menu")
    assert abs(ink(after, rect) - ink_shown) < 0.05 * ink_shown, ("still the chosen face", ink(after, rect), ink_shown)
    assert p.running()
    harness.cleanup()

    # The same with the font beside it: the item reads 筆順(&O) alone, which
    # makes the menu narrower than with the longer greyed caption.
    q = nonresident("stroke-found", extra=ini_extra, env=env)
    shutil.copy(debian_stroke_font(), q.dir)
    shutil.copy(STROKES, q.dir)
    q.start()
    q.main_window()
    found = harness.open_tray_menu(q)
    Shot("tray-menu-stroke-font")
    harness.key("Escape")
    assert greyed[2] > found[2] + 40, (greyed, found)
