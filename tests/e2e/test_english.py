"""On a Windows that is not Japanese (here US English: code page 1252, an
English user interface language) the program speaks English, and a face
whose names are all Japanese, picked in the settings dialog, is kept: set.ini
turns UTF-16 and the next start selects the face again and draws with it.

Menus and fonts are read from inside the program's process (read_inside),
since Wine keeps them per process."""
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

