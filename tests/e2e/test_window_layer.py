"""The program's boxes and dialogs stay where the user can see them: an
error on the way out of a non-resident run stays until it is read, and the
settings dialog, the colour dialog and the boxes stay above a maximised,
always-on-top display window."""
import time

import harness
from harness import Program, Shot, wait_for


def winpath(path):
    return "Z:" + path.replace("/", "\\")


def stays(predicate, seconds, what):
    """predicate() holds at every look over `seconds`, and at three looks at least however slow
    a look is (a look may start a Wine process; looks are bounded, not sleeps before a check)."""
    deadline = time.monotonic() + seconds
    looks = 0
    while time.monotonic() < deadline or looks < 3:
        assert predicate(), f"{what} did not last {seconds}s"
        looks += 1
        time.sleep(0.2)


def close_with_escape(program, window):
    harness.key("Escape", window=window)


def close_with_tray_press(program, window):
    program.tray_click()


def test_closing_a_non_resident_window_whose_settings_cannot_be_saved_shows_the_error_until_read():
    for label, close in (("Esc", close_with_escape), ("tray press", close_with_tray_press)):
        p = Program("layer-exit-error-" + label.replace(" ", "-"), ini="[Jotyu]\nis=0\n", words=b"\xff\xfe")
        p.make_immutable(p.ini_path)
        p.start()
        window = p.main_window()
        close(p, window)
        caption, text, buttons = harness.wait_message_box(timeout=30)
        assert (caption, text, buttons) == ("ミハルカ", f"{winpath(p.ini_path)} に書き込めません.", "OK"), label
        # The box waits for the user: it stays, and so does the program.
        stays(lambda: p.running() and harness.message_boxes(), 2.0, f"the error box ({label})")
        Shot("layer-exit-error-" + label.replace(" ", "-"))
        harness.press_ok_on_box()
        p.wait_exit()
        p.release_holds()


def dialog_over(shot, rect, black_share_at_most):
    """Share of display-black pixels inside `rect`: low when the dialog shows there."""
    x, y, w, h = rect
    inner = (x + 4, y + 24, x + w - 4, y + h - 4)
    area = (inner[2] - inner[0]) * (inner[3] - inner[1])
    black = shot.count(inner, (0, 0, 0), tolerance=8)
    return black / area <= black_share_at_most, black / area


def maximise(window):
    g = harness.window_geometry(window)
    # A double click on the title bar maximises (the window draws its own frame).
    harness.move_mouse(g[0] + g[2] // 2, g[1] + 8)
    harness.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"])
    wait_for(lambda: (harness.display_state() or {}).get("zoomed"), what="the display window to be maximised")


def test_the_settings_and_colour_dialogs_stay_above_a_maximised_always_on_top_display():
    p = Program("layer-dialog-above", words=b"\xff\xfe")
    p.start()
    p.tray_click()
    window = p.main_window()
    # Settings opened from the tray, then the display maximised (which
    # activates it and, maximised, covers the tray too): the dialog stays
    # above it.
    harness.menu_keys(p, "s")
    dialog = wait_for(lambda: (harness.search_windows("--onlyvisible", "--name", "^設定$") or [None])[0],
                      what="the settings dialog")
    maximise(window)
    state = wait_for(harness.display_state, what="the window spy")
    assert state["topmost"] and state["zoomed"], state
    g = harness.window_geometry(dialog)
    ok, share = wait_for(lambda: (lambda r: r if r[0] else None)(dialog_over(Shot(), g[:4], 0.2)),
                         what="the settings dialog drawn over the display")
    Shot("layer-dialog-above")
    # The colour dialog opened from it is above both.
    harness.click_at(g[0] + 20, g[1] + 30 + 12)
    colour = wait_for(lambda: next((w for w in harness.program_windows()
                                    if w not in (window, dialog) and (harness.window_geometry(w) or (0,) * 5)[3] > 200),
                                   None), what="the colour dialog")
    cg = harness.window_geometry(colour)
    wait_for(lambda: (lambda r: r if r[0] else None)(dialog_over(Shot(), cg[:4], 0.2)),
             what="the colour dialog drawn over the display")
    Shot("layer-colour-above")
    harness.key("Escape", window=colour)
    def colour_closed():
        g = harness.window_geometry(colour)
        return not g or not g[4]
    wait_for(colour_closed, what="the colour dialog to close")
    # The dialog has no taskbar button of its own: it is owned by the display.
    states = harness.window_states("設定")
    assert states and states[0]["owned"], states
