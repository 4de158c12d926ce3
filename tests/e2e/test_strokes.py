"""Playing the strokes: the tray item and F5 put a canvas in place of the
box that draws the text's characters the way they are written, stroke by
stroke; its keys; Esc back to the text; the item greyed without the data;
and the same in English. Screenshots: 鬱 half drawn, finished with its
numbers, 薔薇 side by side."""
import os
import shutil

import harness
from harness import Program, Shot, wait_for

STROKES = os.path.join(os.path.dirname(harness.EXE), "strokes.dat")
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
# Back=blue, Fore=yellow (BGR numbers in set.ini).
LOOK = "[Color]\nBack=16711680\nFore=65535\n"


def program(name, strokes=True, env=None, title=harness.MAIN_TITLE):
    ini = f"[Jotyu]\nis=0\n[Size]\nX=700\nY=330\n[Pos]\nX=40\nY=40\n[MostTop]\nis=1\n{LOOK}"
    p = Program(name, ini=ini, env=env, title=title)
    if strokes:
        shutil.copy(STROKES, p.dir)
    return p


def canvas(env=None, prefix=harness.MAIN_TITLE):
    states = [s for s in harness.window_states(prefix, env=env) if s["visible"]]
    return states and states[0]["canvas"]


def canvas_text(env=None, prefix=harness.MAIN_TITLE):
    c = canvas(env, prefix)
    return c and c["visible"] and c["text"]


def canvas_on_screen(state):
    x, y, w, h = state["rect"]
    cw, ch = state["client"]
    side = (w - cw) // 2
    cx, cy = x + side, y + h - side - ch
    bx, by, bw, bh = state["canvas"]["rect"]
    return cx + bx, cy + by, cx + bx + bw, cy + by + bh


def press(key):
    """A key on the canvas, which has the focus while it shows."""
    harness.key(key)


def test_f5_plays_the_strokes_and_the_keys_step_pause_and_go_back_to_the_text():
    p = program("strokes").start()
    wid = p.main_window()
    harness.paste_text("鬱", wid)
    wait_for(lambda: harness.display_text() == "鬱", what="鬱 in the box")
    harness.key("F5", window=wid)
    wait_for(lambda: (t := canvas_text()) and t.startswith("鬱 ") and t.endswith("/29"), what="the canvas playing 鬱")
    state = harness.display_state()
    assert not state["edit_visible"], state
    rect = canvas_on_screen(state)
    # It grows by itself, stroke by stroke.
    wait_for(lambda: int(canvas_text().split(" ")[1].split("/")[0]) >= 3, what="three strokes begun")
    press("Home")
    wait_for(lambda: canvas_text() == "鬱 0/29", what="Home: no strokes")
    blank = Shot("strokes-home")
    assert blank.count(rect, YELLOW, tolerance=60) == 0, "after Home nothing is inked"
    for _ in range(14):
        press("Right")
    wait_for(lambda: canvas_text() == "鬱 14/29", what="14 strokes after → fourteen times")
    half = Shot("strokes-half")
    half_ink = half.count(rect, YELLOW, tolerance=60)
    assert half_ink > 300, half_ink
    press("Left")
    wait_for(lambda: canvas_text() == "鬱 13/29", what="← takes one back")
    press("End")
    wait_for(lambda: canvas_text() == "鬱 29/29", what="End: every stroke")
    full = Shot("strokes-finished")
    assert full.count(rect, YELLOW, tolerance=60) > 1.5 * half_ink
    # Space once finished plays again from the start; Space again pauses.
    press("space")
    wait_for(lambda: canvas_text() not in ("鬱 29/29", None), what="played again")
    press("space")
    paused = canvas_text()
    harness.wait_for(lambda: canvas_text() == paused, what="paused")
    # Esc: back to the text as it was; the window stays.
    press("Escape")
    wait_for(lambda: not canvas_text(), what="the canvas put away")
    state = harness.display_state()
    assert state["visible"] and state["edit_visible"] and state["edit"] == "鬱", state
    # Typing on the canvas goes back to the text, and the letter is kept.
    harness.key("F5", window=wid)
    wait_for(lambda: canvas_text(), what="the canvas again")
    harness.type_text("a", wid)
    wait_for(lambda: harness.display_text() == "鬱a", what="the typed letter after the text")
    assert not canvas_text()
    assert p.running()


def test_the_tray_item_plays_two_characters_side_by_side():
    p = program("strokes-pair").start()
    wid = p.main_window()
    harness.paste_text("薔薇", wid)
    wait_for(lambda: harness.display_text() == "薔薇", what="薔薇 in the box")
    harness.menu_keys(p, "p")
    wait_for(lambda: (canvas_text() or "").startswith("薔薇 "), what="the canvas playing 薔薇")
    press("End")
    wait_for(lambda: canvas_text() == "薔薇 32/32", what="both characters whole")
    state = harness.display_state()
    x0, y0, x1, y1 = canvas_on_screen(state)
    side = y1 - y0
    shot = Shot("strokes-bara")
    left = shot.count((x0, y0, x0 + side, y1), YELLOW, tolerance=60)
    right = shot.count((x0 + side, y0, min(x0 + 2 * side, x1), y1), YELLOW, tolerance=60)
    assert left > 300 and right > 300, (left, right)


def test_without_the_data_the_item_is_greyed_and_says_so():
    p = program("strokes-none", strokes=False).start()
    wid = p.main_window()
    harness.paste_text("鬱", wid)
    harness.open_tray_menu(p)
    menus = [[i["text"] for i in e["menu"] if not i["separator"]]
             for e in harness.read_inside("ミハルカ") if "menu" in e]
    Shot("strokes-greyed-item")
    harness.key("Escape")
    assert menus and "書き順を再生(&P)（データがありません）" in menus[0], menus
    assert menus[0].index("書き順を再生(&P)（データがありません）") == menus[0].index("筆順(&O)") + 1
    harness.key("F5", window=wid)
    harness.wait_for(lambda: harness.display_text() == "鬱", what="the box stays")
    assert not canvas_text()


def test_in_english_the_item_and_the_canvas():
    env = harness.english_system()
    title = "Miharuka — many-stroke kanji, crisp and clear"
    p = program("strokes-en", env=env, title=title).start()
    wid = p.main_window()
    harness.paste_text("一あ", wid)
    wait_for(lambda: any(s["edit"] == "一あ" for s in harness.window_states("Miharuka", env=env)),
             what="一あ in the box")
    harness.open_tray_menu(p)
    menus = [[i["text"] for i in e["menu"] if not i["separator"]]
             for e in harness.read_inside("Miharuka", env=env) if "menu" in e]
    Shot("strokes-en-menu")
    assert menus and "&Play the strokes\tF5" in menus[0], menus
    harness.key("p")
    shown = lambda: canvas_text(env, "Miharuka")  # noqa: E731
    wait_for(lambda: shown() in ("一あ 0/4", "一あ 1/4", "一あ 2/4", "一あ 3/4", "一あ 4/4"),
             what="the canvas playing 一あ")
    wait_for(lambda: shown() == "一あ 4/4", timeout=20, what="the play to end by itself")
    Shot("strokes-en-finished")


def test_fitting_the_whole_phrase_the_play_shows_every_character():
    ini = f"[Jotyu]\nis=0\n[Size]\nX=300\nY=200\n[Pos]\nX=40\nY=40\n[Fit]\nis=1\n{LOOK}"
    p = Program("strokes-fitted", ini=ini)
    shutil.copy(STROKES, p.dir)
    p.start()
    wid = p.main_window()
    harness.paste_text("一二三十", wid)
    wait_for(lambda: harness.display_text() == "一二三十", what="一二三十 in the box")
    harness.key("F5", window=wid)
    wait_for(lambda: (canvas_text() or "").startswith("一二三十 "), what="the canvas playing 一二三十")
    press("End")
    wait_for(lambda: canvas_text() == "一二三十 8/8", what="End: all eight strokes")
    # Four squares side by side in the width, not four as tall as the canvas:
    # every stroke lies in the top quarter-width rows, and 十 in the last quarter.
    x0, y0, x1, y1 = canvas_on_screen(harness.display_state())
    side = (x1 - x0) // 4
    assert y1 - y0 > side + 20, (x0, y0, x1, y1)
    shot = Shot("strokes-fitted")
    yellow = (255, 255, 0)
    assert shot.count((x0 + 3 * side, y0, x1, y0 + side), yellow) > 50, "十 in the fourth square"
    assert shot.count((x0, y0 + side + 2, x1, y1), yellow) == 0, "nothing below the squares"
