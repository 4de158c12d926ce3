"""The display window: stored geometry, colours, always on top, the font
that follows the window's height, Esc, and the settings file's errors."""
import harness
from harness import Program, Shot, wait_for, window_geometry

GREEN = (0, 255, 0)
RED = (255, 0, 0)
BLUE = (0, 0, 255)


def nonresident(name, extra="", size=(500, 300), pos=(100, 50), back=255, fore=65280, most_top=1):
    ini = (f"[Jotyu]\nis=0\n[Size]\nX={size[0]}\nY={size[1]}\n[Pos]\nX={pos[0]}\nY={pos[1]}\n"
           f"[Color]\nBack={back}\nFore={fore}\n[MostTop]\nis={most_top}\n{extra}")
    return Program(name, ini=ini)


def glyph_rows(shot, geometry, colour):
    x, y, w, h, _ = geometry
    rows = shot.rows_with((x, y, x + w, y + h), colour, tolerance=40)
    return (rows[-1] - rows[0] + 1) if rows else 0


def test_nonresident_window_opens_with_stored_geometry_and_colours():
    p = nonresident("geometry").start()
    wid = p.main_window()
    geometry = wait_for(lambda: window_geometry(wid), what="geometry")
    assert geometry[:4] == (100, 50, 500, 300), geometry
    # The client area (below the caption, inside the frame) is the stored background.
    wait_for(lambda: Shot().count((140, 150, 560, 330), RED) > 0.9 * 420 * 180, what="a red client area")
    Shot("display-red-green")
    harness.paste_text("国", wid)
    shot = wait_for(lambda: (s := Shot()) and glyph_rows(s, geometry, GREEN) > 0 and s, what="the typed text")
    Shot("display-kanji")
    client_height = 300 - 30  # the frame and caption take about 30 pixels
    height = glyph_rows(shot, geometry, GREEN)
    assert 0.7 * client_height <= height <= client_height, height


def test_characters_grow_with_the_window_when_maximised():
    p = nonresident("maximise", size=(300, 120), pos=(40, 40), back=16711680).start()
    wid = p.main_window()
    geometry = window_geometry(wid)
    harness.paste_text("鬱", wid)
    small = wait_for(lambda: glyph_rows(Shot(), geometry, GREEN), what="the typed text")
    # A double click on the caption maximises the window.
    harness.move_mouse(geometry[0] + 100, geometry[1] + 10)
    harness.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"])
    big_geometry = wait_for(lambda: (g := window_geometry(wid)) and g[3] > 600 and g, what="maximised")
    big = wait_for(lambda: (h := glyph_rows(Shot(), big_geometry, GREEN)) > 3 * small and h, what="big glyph")
    Shot("display-maximised")
    assert big >= 0.7 * (big_geometry[3] - 30), (big, big_geometry)


def test_escape_closes_a_nonresident_window_and_ends_the_program():
    p = nonresident("escape", pos=(60, 70), size=(420, 160)).start()
    wid = p.main_window()
    harness.type_text("x", wid)
    harness.key("shift+Escape")
    # Shift+Esc is not Esc: the window stays.
    harness.type_text("y", wid)
    assert p.running()
    harness.key("Escape")
    p.wait_exit()
    values = p.ini_values()
    assert values[("size", "x")] == "420" and values[("size", "y")] == "160", values
    assert values[("pos", "x")] == "60" and values[("pos", "y")] == "70", values


def test_a_window_stored_on_a_vanished_monitor_comes_back_on_screen():
    cases = [
        ((5000, 4000), lambda g: 0 <= g[0] and g[0] + g[2] <= 1280 and 0 <= g[1] and g[1] + g[3] <= 800),
        ((-20, 30), lambda g: g[0] == -20 and g[1] == 30),  # partly off screen: kept
    ]
    for i, (pos, ok) in enumerate(cases):
        p = nonresident(f"offscreen{i}", pos=pos, size=(400, 150)).start()
        wid = p.main_window()
        g = window_geometry(wid)
        assert g[2:4] == (400, 150) and ok(g), (pos, g)
        harness.cleanup()


def test_stored_always_on_top_flag_is_applied():
    for most_top in (1, 0):
        p = nonresident(f"top{most_top}", most_top=most_top).start()
        p.main_window()
        state = harness.display_state()
        assert state["topmost"] == bool(most_top), state
        harness.cleanup()


def test_a_write_protected_settings_file_gives_the_error_and_the_program_goes_on():
    # Resident: show, then hide, which stores the geometry into a file that
    # cannot be written.
    p = Program("readonly-ini", ini="[Size]\nX=300\n")
    p.make_immutable(p.ini_path)
    p.start()
    p.tray_click()
    p.main_window()
    harness.key("Escape")
    caption, text, buttons = harness.wait_message_box()
    Shot("error-settings-readonly")
    assert caption == "ミハルカ", caption
    assert text.endswith("set.ini に書き込めません."), text
    assert p.dir.replace("/", "\\") in text.replace("¥", "\\"), text
    assert buttons == "OK", buttons
    harness.press_ok_on_box()
    # The window was hidden all the same, and the program keeps going.
    p.main_window_gone()
    p.tray_click()
    p.main_window()
    assert p.running()
