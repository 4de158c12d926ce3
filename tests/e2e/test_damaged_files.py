"""Damaged set.ini and words.txt: the program starts with each of them,
shows what it can read and the defaults where a value does not convert,
gives its error where one is due, and writes nothing it was not asked to
write (the files stay byte for byte, mtimes too, after the start and after
a show without a hide)."""
import os
import random

import harness
from harness import (MARK, Program, Shot, add_word, display_text, pick_last_word, set_display, utf16_words as utf16,
                     wait_for, winpath)
BLACK, RED, GREEN, WHITE = (0, 0, 0), (255, 0, 0), (0, 255, 0), (255, 255, 255)
DEFAULT_RECT = [320, 240, 442, 155]


def garbage(size, seed):
    """Random bytes without "[": no section can start in them."""
    rng = random.Random(seed)
    return bytes(b if b != 0x5B else 0x5C for b in rng.randbytes(size))


def snapshot(directory):
    """What is in the program's directory: name -> (kind, bytes, mtime)."""
    found = {}
    for name in os.listdir(directory):
        path = os.path.join(directory, name)
        st = os.stat(path)
        if os.path.isdir(path):
            found[name] = ("dir", tuple(sorted(os.listdir(path))), st.st_mtime_ns)
        else:
            found[name] = ("file", harness.read_bytes(path), st.st_mtime_ns)
    return found


def started(program):
    """Waits until the start-up has run to its end: the display's text cleared, the message loop answering."""
    wait_for(lambda: [s for s in harness.window_states() if s["edit"] == ""], timeout=30,
             what="the display window created")
    assert program.running()


def shown_state(program):
    program.tray_click()
    program.main_window()
    return wait_for(lambda: next((s for s in harness.window_states() if s["visible"]), None),
                    what="the shown window")


def client_colour_share(state, colour):
    """Share of a patch at the middle of the client area that has `colour`."""
    x, y, w, h = state["rect"]
    cw, ch = state["client"]
    border = (w - cw) // 2
    top = y + h - border - ch
    cx, cy = x + border + cw // 2, top + ch // 2
    patch = (cx - 20, cy - 8, cx + 20, cy + 8)
    return Shot().count(patch, colour) / (40 * 16)


def system_colour(name):
    """A system colour as the Wine prefix defines it (Control Panel\\Colors)."""
    r = harness.run([harness.WINE, "reg", "query", r"HKCU\Control Panel\Colors", "/v", name], check=False,
                    env=harness.wine_env())
    for line in r.stdout.splitlines():
        parts = line.split()
        if parts and parts[0] == name and len(parts) == 5:
            return tuple(int(v) for v in parts[2:5])
    raise harness.Skip(f"no system colour {name} in the Wine prefix")


def on_screen(rect):
    x, y, w, h = rect
    return 0 <= x and x + w <= 1280 and 0 <= y and y + h <= 800


# name, set.ini bytes, check of the shown window's rect, topmost, background colour (None: not looked at)
INI_ROWS = [
    ("binary-garbage", lambda: garbage(4096, 1),
     lambda r: r == DEFAULT_RECT, True, lambda: BLACK),
    ("garbage-around-valid-keys",
     lambda: garbage(2048, 2) + b"\r\n\r\n[Size]\r\nX=500\r\nY=200\r\n" + garbage(2048, 3) +
     b"\r\n\r\n[Color]\r\nBack=255\r\n",
     lambda r: r == [320, 240, 500, 200], True, lambda: RED),
    ("nul-byte",
     lambda: b"[Size]\r\nX=500\r\n\x00\r\nY=200\r\n[Pos]\r\nX=100\r\nY=50\r\n[Color]\r\nBack=65280\r\n",
     lambda r: r == [100, 50, 500, 200], True, lambda: GREEN),
    # The number is cut at 2047 bytes and is still out of range: the default.
    ("one-megabyte-lines",
     lambda: b"[Size]\r\nX=" + b"4" * (1 << 20) + b"\r\nY=200\r\n[Junk]\r\n" + b"z" * (1 << 20) +
     b"\r\n[Pos]\r\nX=100\r\nY=50\r\n",
     lambda r: r == [100, 50, 442, 200], True, lambda: BLACK),
    # The first section of a name and the first key in it count.
    ("duplicate-sections-and-keys",
     lambda: b"[Size]\r\nX=500\r\nx=600\r\n[Pos]\r\nX=100\r\n[size]\r\nY=200\r\nX=700\r\n[Pos]\r\nY=50\r\n",
     lambda r: r == [100, 240, 500, 155], True, lambda: BLACK),
    # Sizes below what a window can have give the smallest window, at the stored place.
    ("size-zero", lambda: b"[Size]\r\nX=0\r\nY=0\r\n[MostTop]\r\nis=-2147483648\r\n",
     lambda r: r[:2] == [320, 240] and 0 < r[2] < 442 and 0 < r[3] < 155, True, None),
    ("size-minus-one", lambda: b"[Size]\r\nX=-1\r\nY=-1\r\n",
     lambda r: r[:2] == [320, 240] and 0 < r[2] < 442 and 0 < r[3] < 155, True, None),
    ("size-largest-integer", lambda: b"[Size]\r\nX=2147483647\r\nY=2147483647\r\n[MostTop]\r\nis=0x0\r\n",
     lambda r: r[:2] == [320, 240] and r[2] >= 1280 and r[3] >= 800, False, None),
    ("position-at-the-integer-limits", lambda: b"[Pos]\r\nX=2147483647\r\nY=-2147483648\r\n",
     lambda r: r[2:] == [442, 155] and on_screen(r), True, lambda: BLACK),
    # Bits above the 24 of a plain colour are not a colour: the low 24 bits are.
    ("colour-beyond-24-bits", lambda: b"[Color]\r\nBack=16842496\r\n",
     lambda r: r == DEFAULT_RECT, True, lambda: GREEN),
    ("colour-largest-integer", lambda: b"[Color]\r\nBack=2147483647\r\n",
     lambda r: r == DEFAULT_RECT, True, lambda: WHITE),
    # Negative colours name the system colour of their low byte.
    ("colour-negative-highlight", lambda: b"[Color]\r\nBack=-2147483635\r\n",
     lambda r: r == DEFAULT_RECT, True, lambda: system_colour("Hilight")),
    ("colour-negative-scrollbar", lambda: b"[Color]\r\nBack=-256\r\n",
     lambda r: r == DEFAULT_RECT, True, lambda: system_colour("Scrollbar")),
    ("font-name-of-2000-bytes",
     lambda: b"[Font]\r\nName=" + "漢".encode("cp932") * 1000 + b"\r\n[Color]\r\nBack=255\r\n",
     lambda r: r == DEFAULT_RECT, True, lambda: RED),
]


def test_damaged_settings_files():
    failures, skipped = [], []
    for name, data, rect_ok, topmost, colour in INI_ROWS:
        try:
            try:
                expected_colour = colour() if colour else None
            except harness.Skip as e:
                skipped.append(f"{name}: {e}")
                continue
            p = Program(f"damaged-ini-{name}", words=MARK)
            harness.write_file(p.ini_path, data())
            before = snapshot(p.dir)
            p.start()
            started(p)
            assert not harness.viewable_windows_named(harness.MAIN_TITLE), "resident: hidden at start"
            assert snapshot(p.dir) == before, "files changed by the start"
            state = shown_state(p)
            assert rect_ok(state["rect"]), state
            assert state["topmost"] == topmost, state
            if expected_colour is not None:
                share = wait_for(lambda: (s := client_colour_share(state, expected_colour)) > 0.9 and s,
                                 what=f"the background {expected_colour}")
                assert share > 0.9
            Shot(f"damaged-ini-{name}")
            assert snapshot(p.dir) == before, "files changed by the show"
            assert p.running() and p.find_tray_icon() == p.tray
        except Exception as e:  # noqa: BLE001 - every row is tried, all failures are reported
            failures.append(f"{name}: {type(e).__name__}: {e}")
        finally:
            harness.cleanup()
    assert not failures, "\n".join(failures)
    if skipped:
        raise harness.Skip("; ".join(skipped))


# name, words.txt bytes, the last word of the Words submenu (None: not picked), and what
# words.txt holds after "x" is added (None: nothing added)
WORD_ROWS = [
    ("odd-byte-count", lambda: utf16("abc", "xyz") + b"A", "xyz", None),
    # Unpaired surrogates are kept unit for unit, and written back so.
    ("lone-surrogate", lambda: utf16("a\ud800b", "\udc00", "z"), "z",
     lambda: utf16("a\ud800b", "\udc00", "z", "x")),
    # A broken sequence empties the list: the next add writes the new word alone.
    ("malformed-utf8", lambda: b"\xef\xbb\xbf" + "薔薇\r\nabc\r\n".encode("utf-8") + b"\xe3\x81", None,
     lambda: utf16("x")),
    ("four-thousand-words", lambda: utf16(*[f"w{i:04d}" for i in range(4000)]), "w3999", None),
    ("one-megabyte-word", lambda: utf16("first", "語" * (1 << 19), "last"), "last", None),
]


def test_damaged_word_files():
    failures = []
    for name, data, last, after_add in WORD_ROWS:
        try:
            p = Program(f"damaged-words-{name}", words=data())
            before = snapshot(p.dir)
            p.start()
            started(p)
            assert snapshot(p.dir) == before, "files changed by the start"
            shown_state(p)
            wid = p.main_window()
            if last is not None:
                pick_last_word(p)
                wait_for(lambda: display_text() == last, timeout=30, what=f"{last!r} on the display")
            assert snapshot(p.dir) == before, "files changed by the show or the pick"
            if after_add is not None:
                set_display(wid, "x")
                add_word(p)
                wait_for(lambda: harness.read_bytes(p.words_path) == after_add(), what="the list written back")
            assert p.running() and p.find_tray_icon() == p.tray
        except Exception as e:  # noqa: BLE001 - every row is tried, all failures are reported
            failures.append(f"{name}: {type(e).__name__}: {e}")
        finally:
            harness.cleanup()
    assert not failures, "\n".join(failures)


def test_a_hundred_thousand_words_load_and_the_window_works():
    # The Words submenu is not opened here: filling a native menu with
    # 100,000 items takes hours under Wine (5,000: 0.05 s, 10,000: 15 s,
    # 20,000: 2 min). tests/win/leak_test.cpp checks the list and the
    # submenu in-process.
    p = Program("damaged-words-100000", words=utf16(*[f"w{i:05d}" for i in range(100000)]))
    before = snapshot(p.dir)
    p.start()
    started(p)
    assert snapshot(p.dir) == before
    state = shown_state(p)
    assert state["rect"] == DEFAULT_RECT, state
    p.tray_click()
    p.main_window_gone()
    wait_for(lambda: p.ini_values().get(("size", "x")) == "442", what="the geometry stored")
    assert harness.read_bytes(p.words_path) == before["words.txt"][1]
    assert p.running()


def test_a_directory_in_place_of_words_txt_gives_the_create_error():
    p = Program("damaged-words-directory")
    os.mkdir(p.words_path)
    before = snapshot(p.dir)
    p.start()
    caption, text, buttons = harness.wait_message_box(timeout=30)
    Shot("damaged-words-directory")
    assert (caption, text, buttons) == ("ミハルカ", f"ファイル {winpath(p.words_path)} を作成できません.", "OK"), text
    harness.press_ok_on_box()
    assert p.running() and p.find_tray_icon() == p.tray
    # The window came up as it always does: an empty box, no start-up text.
    state = shown_state(p)
    Shot("damaged-words-directory-shown")
    assert state["edit"] == "", state
    # Nothing was put into the directory or beside it.
    assert snapshot(p.dir) == before
    assert p.running()
