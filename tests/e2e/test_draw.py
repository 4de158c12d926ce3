"""The handwriting pad, driven as a person draws: the mouse dragged in the
drawing area stroke by stroke, the candidates read from the list box, a
number key choosing one into the display (木 then 目: 木目), Backspace
taking a stroke back and the candidates with it; a screenshot of 鬱 half
drawn with its candidates; and the English pad."""
import os
import shutil
import sys

import harness
from harness import Program, Shot, wait_for

STROKES = os.path.join(os.path.dirname(harness.EXE), "strokes.dat")
KANJIDIC = os.path.join(os.path.dirname(harness.EXE), "kanjidic.dat")
ARCHIVE = os.path.join(harness.ROOT, "data", "kanjivg", "kanjivg-20260513-main.tar.xz")
PAD_TITLE = "手書きで探す"
# Back=blue, Fore=yellow, as the display has them.
LOOK = "[Color]\nBack=16711680\nFore=65535\n"

# Strokes as a hand draws them: shares of the area's side, in writing order
# (not taken from the references the program matches against).
KI = [[(0.14, 0.36), (0.86, 0.34)],
      [(0.50, 0.10), (0.50, 0.52), (0.51, 0.92)],
      [(0.48, 0.38), (0.36, 0.56), (0.14, 0.76)],
      [(0.53, 0.40), (0.68, 0.56), (0.88, 0.74)]]
ME = [[(0.28, 0.12), (0.28, 0.50), (0.28, 0.90)],
      [(0.28, 0.12), (0.72, 0.12), (0.72, 0.50), (0.72, 0.90)],
      [(0.30, 0.38), (0.70, 0.38)],
      [(0.30, 0.63), (0.70, 0.63)],
      [(0.30, 0.88), (0.70, 0.88)]]


def program(name, env=None, title=harness.MAIN_TITLE):
    ini = f"[Size]\nX=600\nY=200\n[Pos]\nX=20\nY=20\n[Draw]\nLeft=660\nTop=20\nWidth=380\nHeight=560\n{LOOK}"
    p = Program(name, ini=ini, env=env, title=title)
    shutil.copy(STROKES, p.dir)
    shutil.copy(KANJIDIC, p.dir)
    return p


def pad(env=None, title=PAD_TITLE):
    """The spy's view of the shown pad once its area is laid out (the spy
    reads a window's rectangle before it asks the program for its children's
    texts, which waits for the program: a pad still being made can show
    through as placed nowhere)."""
    return next((s for s in harness.window_states(title, env=env)
                 if s["visible"] and s["area"] and s["area"]["visible"] and s["area"]["rect"][2] > 0), None)


def candidates(env=None, title=PAD_TITLE):
    state = pad(env, title)
    return state and state["list"]


def square(state):
    """The drawing area's square on the screen: left, top, side."""
    x, y, w, h = state["area"]["rect"]
    side = min(w, h)
    left, top = harness.client_point(state, x + (w - side) // 2, y + (h - side) // 2)
    return left, top, side


def draw(state, strokes, steps=6):
    """Each stroke a press, moves along it in small steps as a hand makes
    them, and a release; one xdotool command a stroke, so its events stay in
    order and close together."""
    left, top, side = square(state)
    for stroke in strokes:
        points = []
        for (x0, y0), (x1, y1) in zip(stroke, stroke[1:]):
            points += [(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps) for i in range(steps)]
        points.append(stroke[-1])
        screen = [(left + round(x * side), top + round(y * side)) for x, y in points]
        command = ["xdotool", "mousemove", str(screen[0][0]), str(screen[0][1]), "mousedown", "1"]
        for x, y in screen[1:]:
            command += ["sleep", "0.01", "mousemove", str(x), str(y)]
        command += ["mouseup", "1"]
        harness.run(command)


def choose(character, env=None, title=PAD_TITLE, timeout=20):
    """The number key of `character` once the list offers it among the first nine."""
    items = wait_for(lambda: (c := candidates(env, title)) and character in c[:9] and c, timeout=timeout,
                     what=f"{character} among the first nine candidates")
    harness.key(str(items.index(character) + 1))


def test_draw_ki_and_me_choose_each_and_undo_a_stroke():
    p = program("draw").start()
    harness.menu_keys(p, "d")
    state = wait_for(lambda: (s := pad()) and s["rect"] == [660, 20, 380, 560] and s, what="the pad at its kept place")
    assert state["area"]["text"] == "手書き欄" and state["owned"], state
    draw(state, KI)
    choose("木")
    wait_for(lambda: harness.display_text() == "木", what="木 in the display")
    wait_for(lambda: candidates() == [], what="the pad cleared")
    draw(state, ME)
    choose("目")
    wait_for(lambda: harness.display_text() == "木目", what="木目 in the display")

    # One stroke back: the candidates of the three strokes again.
    wait_for(lambda: candidates() == [], what="the pad cleared")
    draw(state, KI[:3])
    three = wait_for(lambda: candidates(), what="candidates for three strokes")
    wait_for(lambda: candidates() == three, what="the candidates to settle")
    draw(state, KI[3:])
    wait_for(lambda: (c := candidates()) and c != three and "木" in c[:3], what="木 after the fourth stroke")
    harness.key("BackSpace")
    wait_for(lambda: candidates() == three, what="the candidates of three strokes after Backspace")

    # 鬱 half drawn (its first 14 strokes, as KanjiVG writes them), with its candidates.
    harness.key("Delete")
    wait_for(lambda: candidates() == [], what="the pad cleared by Delete")
    sys.path.insert(0, os.path.join(harness.ROOT, "scripts"))
    import compile_strokes
    utsu = compile_strokes.ReadArchive(ARCHIVE, "鬱")[ord("鬱")]

    def sampled(stroke):
        start, _, segments = stroke
        points, at = [], start
        for c1, c2, end in segments:
            for i in range(1, 5):
                t = i / 4
                points.append(tuple((1 - t) ** 3 * a + 3 * (1 - t) ** 2 * t * b + 3 * (1 - t) * t * t * c + t ** 3 * d
                                    for a, b, c, d in zip(at, c1, c2, end)))
            at = end
        return [(start[0] / 109, start[1] / 109)] + [(x / 109, y / 109) for x, y in points]
    draw(state, [sampled(s) for s in utsu[:14]], steps=2)
    wait_for(lambda: candidates(), what="candidates for half of 鬱")
    shot = Shot("draw-utsu-half")
    left, top, side = square(pad())
    # The ink in the display's colour on its paper.
    assert shot.count((left, top, left + side, top + side), (255, 255, 0), tolerance=60) > side * 4
    harness.key("Escape")
    wait_for(lambda: pad() is None, what="Esc to hide the pad")
    assert "[Draw]" in p.ini_text()


def test_in_english_the_item_the_pad_and_its_names():
    env = harness.english_system()
    title = "Miharuka — many-stroke kanji, crisp and clear"
    p = program("draw-en", env=env, title=title).start()
    harness.open_tray_menu(p)
    menus = [[i["text"] for i in e["menu"] if not i["separator"]]
             for e in harness.read_inside("Miharuka", env=env) if "menu" in e]
    assert menus and "&Draw to find...\tF6" in menus[0], menus
    clipboard = next(i for i, text in enumerate(menus[0]) if text.startswith("Show &clipboard"))
    assert menus[0].index("&Draw to find...\tF6") == clipboard + 1, menus
    harness.key("d")
    state = wait_for(lambda: pad(env, "Draw to find"), what="the English pad")
    assert state["title"] == "Draw to find" and state["area"]["text"] == "Drawing area", state
    draw(state, ME[2:3])
    wait_for(lambda: "一" in (candidates(env, "Draw to find") or [])[:5], what="一 among the candidates")
    Shot("draw-en")
