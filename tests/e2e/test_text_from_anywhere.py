"""Any text big, from anywhere: the clipboard under a system-wide hotkey (and
its tray menu item), the hotkey changed in the settings dialog or held by
another program, words on the command line, one copy per program folder,
and fitting the whole phrase.

Under Xvfb without a window manager Wine hands a registered hotkey over
only while the pointer rests on one of the program's windows, so the
pointer goes onto the tray icon before a hotkey is pressed."""
import os
import subprocess
import time

import harness
from harness import Program, Shot, wait_for
from test_faults import second_copy

MOD_ALT, MOD_CONTROL = 0x1, 0x2
GREEN = (0, 255, 0)


def press_hotkey(program, keys="ctrl+alt+k"):
    x, y = program.tray_centre()
    harness.move_mouse(x, y)
    harness.key(keys)


def display(text=None, visible=True, timeout=15):
    """Waits until the display window is shown (or hidden) with `text`."""
    def state():
        s = harness.display_state()
        if s and s["visible"] == visible and (text is None or s["edit"] == text):
            return s
        return None
    return wait_for(state, timeout=timeout, what=f"the display {'shown' if visible else 'hidden'} with {text!r}")


def open_dialog(program):
    harness.menu_keys(program, "s")
    return wait_for(lambda: next((s for s in harness.window_states("設定") if s["visible"]), None),
                    what="the settings dialog")




def choose_hotkey_in_dialog(program, keys, before_ok=None):
    """Opens the dialog, presses `keys` in its hotkey box and confirms with Enter."""
    state = open_dialog(program)
    harness.click_at(*harness.client_point(state, 120 + 160, 144 + 16))  # the hotkey box
    harness.key(keys)
    Shot("dialog-hotkey")
    if before_ok:
        before_ok()
    harness.key("Return")


def test_the_hotkey_shows_the_clipboard_and_a_second_press_hides_it():
    p = Program("hotkey").start()
    for i, text in enumerate(["薔薇", "𠮷野家"]):
        harness.clipboard(text)
        press_hotkey(p)
        state = display(text)
        assert state["topmost"], state
        Shot(f"hotkey-shows-{i}")
        press_hotkey(p)
        display(visible=False)
        # Hidden as a second left press hides it: the geometry is stored.
        values = wait_for(lambda: (v := p.ini_values()) and ("size", "x") in v and v, what="the geometry stored")
        assert values[("size", "x")] == "442" and values[("pos", "y")] == "240", values
        assert ("hotkey", "show") not in values, values


def test_the_menu_item_does_what_the_hotkey_does():
    p = Program("menu-item").start()
    harness.clipboard("鬱")
    harness.open_tray_menu(p)
    Shot("menu-clipboard-item")
    harness.key("c")
    display("鬱")
    harness.menu_keys(p, "c")
    display(visible=False)


def test_a_hotkey_changed_in_the_dialog_is_stored_as_text_and_only_it_works():
    p = Program("hotkey-changed").start()
    choose_hotkey_in_dialog(p, "ctrl+alt+j")
    wait_for(lambda: p.ini_values().get(("hotkey", "show")) == "Ctrl+Alt+J", what="Ctrl+Alt+J stored")
    wait_for(lambda: not any(s["visible"] for s in harness.window_states("設定")), what="the dialog to close")
    harness.clipboard("薔薇")
    press_hotkey(p, "ctrl+alt+j")
    window = display("薔薇")
    # The old hotkey, pressed on the shown window, would hide it (the same
    # text); the letter typed after it proves the press was handled first.
    harness.move_mouse(*harness.client_point(window, 200, 60))
    harness.key("ctrl+alt+k")
    harness.key("x")
    state = wait_for(lambda: (s := harness.display_state()) and "x" in (s["edit"] or "") and s,
                     what="the letter typed after the old hotkey")
    assert state["visible"] and state["edit"].replace("x", "") == "薔薇", state


def test_a_hotkey_another_program_holds_is_said_in_the_dialog_and_the_program_goes_on():
    harness.hold_hotkey(MOD_CONTROL | MOD_ALT, ord("K"))
    p = Program("hotkey-held").start()
    # The menu opens (the program handles input) and no error box came up.
    harness.open_tray_menu(p)
    Shot("menu-hotkey-in-use")
    harness.key("Escape")
    assert not harness.message_boxes()
    # Choosing a hotkey another program holds: a box says so, the dialog
    # stays. (Keys another program holds never reach the box: the other
    # program takes this one while the user is in the dialog.)
    choose_hotkey_in_dialog(p, "ctrl+alt+h", lambda: harness.hold_hotkey(MOD_CONTROL | MOD_ALT, ord("H")))
    caption, text, buttons = harness.wait_message_box()
    Shot("dialog-hotkey-in-use")
    assert (caption, buttons) == ("ミハルカ", "OK"), (caption, buttons)
    assert text == "Ctrl+Alt+H は他のプログラムが使っています。別のキーを選んでください。", text
    harness.press_ok_on_box()
    assert any(s["visible"] for s in harness.window_states("設定")), "the dialog stays open"
    assert not os.path.exists(p.ini_path), "nothing stored"
    assert p.running()


def test_words_on_the_command_line_are_shown():
    cases = [
        ("resident", None, ["鬱"], "鬱"),
        ("nonresident", "[Jotyu]\nis=0\n", ["薔薇  の", "花"], "薔薇  の 花"),
        ("outside-bmp", None, ["𠮷野家"], "𠮷野家"),
    ]
    for name, ini, args, shown in cases:
        p = Program(f"cmdline-{name}", ini=ini).start(args=args)
        display(shown)
        Shot(f"cmdline-{name}")
        harness.cleanup()


def icon_ids():
    return {wid for wid, _ in harness.tray_icons()}


def new_icons(before):
    """The icons docked since `before` (a set of icon_ids()). Not a count: an
    icon of a program a test before killed may still be on its way out of
    the tray when `before` is taken, and go while the test runs."""
    return icon_ids() - before


def start_second(program, args=()):
    return subprocess.Popen([harness.WINE, program.exe, *args], cwd=program.dir, env=harness.wine_env(),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def test_a_second_start_in_the_folder_hands_its_words_over_and_ends():
    p = Program("second-start").start()
    before = icon_ids()
    second = start_second(p, ["薔薇"])
    try:
        assert second.wait(timeout=30) == 0
    finally:
        if second.poll() is None:
            second.kill()
    display("薔薇")
    assert p.running()
    assert not new_icons(before), "no second tray icon"
    # Without words, to a hidden window: shown as a left press shows it.
    p.tray_click()
    display(visible=False)
    third = start_second(p)
    try:
        assert third.wait(timeout=30) == 0
    finally:
        if third.poll() is None:
            third.kill()
    display("")
    assert not new_icons(before)


def test_a_second_start_that_cannot_reach_the_running_copy_runs_on_its_own():
    p = Program("second-unreachable").start()
    before = icon_ids()
    with harness.held_still(p):
        started = time.monotonic()
        q = second_copy(p)
        q.start(args=["鬱"])  # waits for its own tray icon
        waited = time.monotonic() - started
    assert waited >= 2, f"gave up on the running copy after {waited:.1f} s"
    display("鬱")
    assert len(new_icons(before)) == 1
    assert p.running() and q.running()
    # Both mark the folder now: a third start hands over to one of them.
    third = start_second(p, ["薔薇"])
    try:
        assert third.wait(timeout=30) == 0
    finally:
        if third.poll() is None:
            third.kill()
    wait_for(lambda: any(s["visible"] and s["edit"] == "薔薇" for s in harness.window_states()),
             what="薔薇 on one of the two")
    assert len(new_icons(before)) == 1


def test_two_copies_started_a_tenth_of_a_second_apart_give_one_icon_showing_the_handed_over_word():
    # The copy that finds the other running hands its word over while the
    # other may still be starting (adding its icon, building its font list):
    # the word stays on the display, not wiped by the rest of the start-up
    # nor replaced by the running copy's own word. Usually the copy started
    # second hands over; under load the two may swap.
    words = ["鬱", "薔薇"]
    for attempt in range(4):
        first = Program(f"two-starts-{attempt}")
        before = icon_ids()
        first.start(wait_tray=False, args=[words[0]])
        time.sleep(0.1)
        second = start_second(first, [words[1]])
        procs = [first.proc, second]
        try:
            ended = wait_for(lambda: [i for i, q in enumerate(procs) if q.poll() is not None], timeout=30,
                             what="one of the two copies to hand its word over and end")
            assert len(ended) == 1, "both copies ended"
            ended = ended[0]
            assert procs[ended].returncode == 0, f"copy {ended} ended with {procs[ended].returncode}"
            survivor = procs[1 - ended]
            # The start-up is over once the icon is docked: what is handed
            # over is shown from the message loop that runs after it.
            wait_for(lambda: len(new_icons(before)) == 1, what="the running copy's icon")
            display(words[ended])
            assert survivor.poll() is None, "the copy that took the word ended"
            assert len(new_icons(before)) == 1, "one tray icon"
        finally:
            if second.poll() is None:
                second.kill()
        harness.cleanup()


def test_a_copy_started_while_the_running_one_ends_runs_on_its_own():
    # The running copy is ending, held on its way out by the box that says
    # its last save was refused: it takes no word then (the word would end
    # with it), and the new copy runs on its own with its word.
    p = Program("start-while-ending", ini="[Pos]\nX=50\nY=60\n")
    p.make_immutable(p.ini_path)
    p.start()
    harness.show(p)
    harness.menu_keys(p, "e")
    wait_for(lambda: harness.message_boxes() or not p.running(), timeout=30, what="the error box on the way out")
    assert p.running()
    q = second_copy(p)
    q.start(args=["薔薇"])  # fails when it ended: it handed its word to the ending copy
    wait_for(lambda: any(s["visible"] and s["edit"] == "薔薇" for s in harness.window_states()),
             what="薔薇 on the new copy's window")
    Shot("start-while-ending")
    # The new copy has the foreground: a click on the box's title bar gives
    # it back to the box before its key.
    box = wait_for(harness.message_box_window, what="the message box window")
    g = harness.window_geometry(box)
    harness.click_at(g[0] + g[2] // 2, g[1] + 8)
    harness.press_ok_on_box()
    p.wait_exit()
    assert q.running()
    assert q.find_tray_icon() is not None


def test_a_copy_in_another_folder_runs_beside_it():
    first = Program("folder-a").start()
    before = icon_ids()
    other = Program("folder-b").start(args=["鬱"])
    display("鬱")
    assert first.running() and other.running()
    assert len(new_icons(before)) == 1
    shown = [s for s in harness.window_states() if s["visible"]]
    assert len(shown) == 1 and shown[0]["edit"] == "鬱", shown


def green_columns(shot, state):
    """Columns of the window's client area with text-green pixels."""
    x, y = harness.client_point(state, 0, 0)
    w, h = state["client"]
    return [cx for cx in range(x, x + w) if any(shot.pixel(cx, cy) == GREEN for cy in range(y, y + h))]


def test_fitting_puts_the_whole_phrase_in_the_window():
    p = Program("fit", ini="[Color]\nBack=0\nFore=65280\n")
    p.start()
    phrase = "春眠暁を覚えず処処啼鳥を聞く夜来風雨の声"
    harness.clipboard(phrase)
    press_hotkey(p)
    state = display(phrase)
    right = state["rect"][0] + state["rect"][2]
    # Off: the phrase runs past the window, its characters as tall as ever.
    wait_for(lambda: (c := green_columns(Shot(), state)) and c[-1] >= right - 12, what="text up to the right edge")
    harness.menu_keys(p, "f")
    wait_for(lambda: p.ini_values().get(("fit", "is")) == "1", what="Fit stored")
    shot = wait_for(lambda: (s := Shot()) and (c := green_columns(s, state)) and c[-1] < right - 8 and s,
                    what="the whole phrase inside the window")
    Shot("fit-on")
    columns = green_columns(shot, state)
    assert columns[-1] - columns[0] > 0.8 * state["client"][0], (columns[0], columns[-1], state)
