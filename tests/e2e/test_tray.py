"""The tray icon, its menu and the show/hide cycle."""
import os

import harness
from harness import Program, Shot, read_bytes, wait_for


visible_state = harness.visible_display


def test_first_start_shows_only_the_icon_then_toggles_on_left_presses():
    p = Program("first-start").start()
    assert wait_for(lambda: read_bytes(p.words_path) == b"\xff\xfe", what="an empty words.txt")
    assert not harness.viewable_windows_named(harness.MAIN_TITLE)
    assert not os.path.exists(p.ini_path)
    p.tray_click()
    p.main_window()
    state = wait_for(visible_state, what="the shown window")
    assert state["rect"] == [320, 240, 442, 155] and state["topmost"], state
    Shot("tray-first-show")
    p.tray_click()
    p.main_window_gone()
    values = wait_for(lambda: len(p.ini_values()) == 5 and p.ini_values(), what="the stored geometry")
    assert values == {("size", "x"): "442", ("size", "y"): "155", ("pos", "x"): "320", ("pos", "y"): "240",
                      ("mosttop", "is"): "1"}, values


def test_a_double_click_toggles_once():
    p = Program("double-click").start()
    x, y = p.tray_centre()
    harness.move_mouse(x, y)
    harness.run(["xdotool", "click", "--repeat", "2", "--delay", "60", "1"])
    harness.mark_tray_click()
    p.main_window()
    # The tray menu opens on a press that comes after the double click: once
    # it is open, the program has handled both presses of the double click.
    harness.open_tray_menu(p)
    assert harness.viewable_windows_named(harness.MAIN_TITLE), "the second press of a double click hid the window"
    harness.key("Escape")


def test_nonresident_left_press_stores_geometry_and_ends_the_program():
    p = Program("nonresident-exit", ini="[Jotyu]\nis=0\n[Pos]\nX=11\nY=22\n").start()
    p.main_window()
    p.tray_click()
    p.wait_exit()
    assert p.ini_values()[("pos", "x")] == "11"
    assert p.ini_values()[("size", "x")] == "442"
    wait_for(lambda: p.tray not in [w for w, _ in harness.tray_icons()], what="the icon to go")


def test_nonresident_menu_has_no_show_item():
    resident = Program("menu-resident").start()
    full = harness.open_tray_menu(resident)
    Shot("tray-menu")
    harness.key("Escape")
    harness.cleanup()
    nonresident = Program("menu-nonresident", ini="[Jotyu]\nis=0\n").start()
    short = harness.open_tray_menu(nonresident)
    Shot("tray-menu-nonresident")
    # One item (of the eight lines' height) less.
    assert 10 <= full[3] - short[3] <= 30, (full, short)


def test_words_submenu_holds_the_two_commands_then_the_saved_words_in_order():
    # Menus belong to their process under Wine; what the submenu holds is
    # read as a user reads it: each item picked with the keyboard puts its
    # word on the display.
    words = ["薔薇", "鬱", "abc"]
    p = Program("submenu", words="\ufeff薔薇\r\n鬱\r\nabc\r\n".encode("utf-16-le")).start()
    before = harness.program_windows()
    harness.menu_keys(p, "w")
    wait_for(lambda: len(set(harness.program_windows()) - set(before)) >= 2, what="the tray menu and its Words submenu")
    Shot("tray-words-submenu")
    harness.key("Escape")
    harness.key("Escape")
    wait_for(lambda: not set(harness.program_windows()) - set(before), what="the menus to close")
    harness.show(p)
    assert harness.display_text() == ""
    # Up from the first command wraps round to the last item: the last word,
    # so nothing follows the words.
    harness.pick_last_word(p)
    wait_for(lambda: harness.display_text() == words[-1], what=f"the last item to be {words[-1]!r}")
    # Past the two commands, the words in the file's order.
    for index, word in enumerate(words):
        harness.pick_word(p, index)
        wait_for(lambda: harness.display_text() == word, what=f"item {index} of the words to be {word!r}")
    # The first command adds the display's word: the two commands come first.
    harness.menu_keys(p, "w", "Return")
    wait_for(lambda: read_bytes(p.words_path) == harness.utf16_words(*words, words[-1]),
             what="the first item to add the word on the display")


def test_exit_stores_geometry_only_when_the_window_is_shown():
    hidden = Program("exit-hidden").start()
    harness.menu_keys(hidden, "e")
    hidden.wait_exit()
    assert not os.path.exists(hidden.ini_path)

    shown = Program("exit-shown").start()
    shown.tray_click()
    shown.main_window()
    harness.menu_keys(shown, "e")
    shown.wait_exit()
    assert shown.ini_values()[("size", "x")] == "442"


def test_the_session_ending_stores_the_place_of_a_shown_window():
    words = harness.utf16_words("薔薇", "鬱")
    p = Program("end-session", words=words).start()
    window = harness.show(p)
    g = harness.window_geometry(window)
    # Dragged by its title bar to a new place.
    harness.move_mouse(g[0] + g[2] // 2, g[1] + 8)
    harness.run(["xdotool", "mousedown", "1"])
    for step in range(1, 6):
        harness.move_mouse(g[0] + g[2] // 2 + 20 * step, g[1] + 8 + 16 * step)
    harness.run(["xdotool", "mouseup", "1"])
    moved = wait_for(lambda: (lambda s: s if s and s["rect"][:2] != [320, 240] else None)(harness.visible_display()),
                     what="the window at its new place")
    harness.run([harness.WINE, "wineboot", "--end-session"], timeout=60, env=harness.wine_env())
    p.wait_exit()
    values = p.ini_values()
    assert (values.get(("pos", "x")), values.get(("pos", "y"))) == tuple(str(v) for v in moved["rect"][:2]), values
    assert (values.get(("size", "x")), values.get(("size", "y"))) == tuple(str(v) for v in moved["rect"][2:]), values
    assert read_bytes(p.words_path) == words
    wait_for(lambda: p.tray not in [w for w, _ in harness.tray_icons()], what="the icon to go")


def test_always_on_top_toggles_at_once_and_is_stored_at_the_next_hide():
    p = Program("most-top").start()
    harness.menu_keys(p, "t")
    wait_for(lambda: harness.window_states() and not harness.window_states()[0]["topmost"],
             what="the window to leave the top band")
    assert not os.path.exists(p.ini_path)  # only the next hide stores it
    p.tray_click()
    p.main_window()
    p.tray_click()
    p.main_window_gone()
    wait_for(lambda: p.ini_values().get(("mosttop", "is")) == "0", what="MostTop is=0")


def test_show_applies_settings_edited_while_hidden():
    p = Program("edit-while-hidden").start()
    harness.write_ini(p.ini_path, "[Size]\nX=360\nY=200\n[Pos]\nX=30\nY=40\n[Color]\nBack=65280\n")
    p.tray_click()
    p.main_window()
    state = wait_for(visible_state, what="the shown window")
    assert state["rect"] == [30, 40, 360, 200], state
    wait_for(lambda: harness.Shot().count((60, 90, 360, 220), (0, 255, 0)) > 0.9 * 300 * 130,
             what="the green background")


def test_manual_and_version_boxes():
    p = Program("boxes").start()
    harness.menu_keys(p, "a")
    caption, text, buttons = harness.wait_message_box()
    Shot("box-version")
    assert caption == "ミハルカ" and buttons == "OK", (caption, buttons)
    lines = text.split("|")
    assert len(lines) == 5 and lines[0] == "ミハルカ", text
    # The credits the licences of KANJIDIC2 and KanjiVG ask for.
    assert all(part in lines[3] for part in ("KANJIDIC2", "Electronic Dictionary Research and Development Group",
                                             "CC BY-SA 4.0")), text
    assert all(part in lines[4] for part in ("KanjiVG", "Ulrich Apel", "CC BY-SA 3.0")), text
    harness.press_ok_on_box()

    harness.menu_keys(p, "h")
    caption, text, buttons = harness.wait_message_box()
    Shot("box-manual-missing")
    assert (caption, text, buttons) == ("ミハルカ", "Readme.txtﾌｧｲﾙがありません。", "OK")
    harness.press_ok_on_box()
    assert p.running()


def test_the_menu_opens_with_a_hundred_thousand_saved_words():
    # The Words submenu is filled only when it opens: the tray menu itself
    # does not wait for 100,000 items.
    words = b"\xff\xfe" + b"".join(f"w{i}".encode("utf-16-le") + b"\r\x00\n\x00" for i in range(100000))
    p = Program("many-words", words=words).start()
    harness.open_tray_menu(p)
    harness.key("Escape")
    p.tray_click()
    p.main_window()
