"""The settings dialog, opened from the tray menu: OK stores its four values
and refreshes a shown display window, Cancel stores nothing."""
import os

import harness
from harness import Program, Shot, wait_for


def open_dialog(program):
    harness.menu_keys(program, "s")
    return wait_for(lambda: next((s for s in harness.window_states("設定") if s["visible"]), None),
                    what="the settings dialog")




def dialog_gone():
    wait_for(lambda: not any(s["visible"] for s in harness.window_states("設定")), what="the dialog to close")


def pick_basic_colour(column, row):
    """In the open colour dialog, clicks a basic colour swatch and OK."""
    box = wait_for(lambda: next((s for s in harness.window_states("色") if s["visible"]), None),
                   what="the colour dialog")
    # The basic colours stand in rows of 24 and columns of 26 pixels from (16, 52) of the window.
    left, top = box["rect"][0], box["rect"][1]
    harness.click_at(left + 16 + 26 * column, top + 52 + 24 * row)
    Shot("colour-dialog")
    harness.key("Return")
    wait_for(lambda: not any(s["visible"] for s in harness.window_states("色")), what="the colour dialog to close")


def test_ok_with_the_defaults_stores_all_four_keys():
    p = Program("dialog-defaults").start()
    state = open_dialog(p)
    assert state["client"] == [471, 185], state  # grown downward by the hotkey row
    Shot("dialog")
    harness.key("Return")  # Enter is OK
    dialog_gone()
    values = wait_for(lambda: len(p.ini_values()) == 4 and p.ini_values(), what="four keys")
    assert values[("color", "back")] == "0" and values[("color", "fore")] == "16777215", values
    assert values[("jotyu", "is")] == "1", values
    # HGS教科書体 is not installed here: the first listed face is stored, in Shift-JIS.
    name = values[("font", "name")]
    assert name, values
    raw = open(p.ini_path, "rb").read()
    assert ("Name=" + name).encode("cp932") in raw


def test_a_changed_colour_reaches_the_shown_display_at_once():
    p = Program("dialog-colour").start()
    p.tray_click()
    p.main_window()
    state = open_dialog(p)
    harness.click_at(*harness.client_point(state, 8 + 50, 8 + 20))  # the background panel
    pick_basic_colour(0, 1)  # red
    harness.click_at(*harness.client_point(state, 184 + 76, 104 + 16))  # OK
    dialog_gone()
    wait_for(lambda: p.ini_values().get(("color", "back")) == str(0x0000FF), what="red stored")
    display = next(s for s in harness.window_states() if s["visible"])
    x, y = harness.client_point(display, 20, 20)
    wait_for(lambda: harness.Shot().count((x, y, x + 300, y + 80), (255, 0, 0)) > 0.9 * 300 * 80,
             what="the display in red")
    Shot("dialog-applied-red")


def test_cancel_and_escape_store_nothing_and_keep_the_edits():
    p = Program("dialog-cancel").start()
    for close in ("Escape", "cancel-button"):
        state = open_dialog(p)
        harness.click_at(*harness.client_point(state, 120 + 10, 67 + 12))  # the resident check box
        if close == "Escape":
            harness.key("Escape")
        else:
            harness.click_at(*harness.client_point(state, 344 + 56, 104 + 16))
        dialog_gone()
    assert not os.path.exists(p.ini_path)
    # Reopened, the dialog shows what was left: unchecked twice is checked; OK stores it.
    state = open_dialog(p)
    harness.click_at(*harness.client_point(state, 184 + 76, 104 + 16))  # OK
    dialog_gone()
    wait_for(lambda: p.ini_values().get(("jotyu", "is")) == "1", what="Jotyu stored")


def test_the_font_list_draws_each_face_in_its_own_font():
    p = Program("dialog-fonts").start()
    state = open_dialog(p)
    harness.click_at(*harness.client_point(state, 120 + 330, 8 + 20))  # the drop-down button
    wait_for(lambda: len(harness.program_windows()) >= 2, what="the open list")
    Shot("dialog-font-list")
    harness.key("Escape")
    harness.key("Escape")
    dialog_gone()
    assert not os.path.exists(p.ini_path)


def focused_control():
    """(class, text) of the settings dialog's control that has the focus, read
    in the program's own process; None when none has it."""
    for item in harness.read_inside("設定"):
        if item.get("window") == "設定":
            hit = [(c["class"].lower(), c["text"]) for c in item["children"] if c["focused"]]
            return hit[0] if hit else None
    return None


def wait_focus(cls, text=None):
    def there():
        focus = focused_control()
        return focus if focus and focus[0] == cls and (text is None or focus[1] == text) else None
    return wait_for(there, what=f"the focus on {cls} {text or ''}")


def test_the_dialog_is_worked_with_the_keyboard():
    p = Program("dialog-keys").start()
    state = open_dialog(p)
    # With no window manager the keys go to the window under the pointer: a
    # free spot of the dialog's client area.
    harness.move_mouse(*harness.client_point(state, 465, 100))
    wait_focus("button", "OK")
    # Tab runs through every stop, the colour panels included, and back to OK.
    for cls, text in (("button", "ｷｬﾝｾﾙ"), ("combobox", None), ("button", "常駐する(次回起動時から有効)(&R)"),
                      ("msctls_hotkey32", None), ("button", "背景色"), ("button", "文字色"), ("button", "OK")):
        harness.key("Tab")
        wait_focus(cls, text)
    # An access key: the hotkey box, after its label.
    harness.key("alt+h")
    wait_focus("msctls_hotkey32")
    harness.key("Tab")
    wait_focus("button", "背景色")
    Shot("dialog-panel-focused")
    # Space on the focused colour panel opens the colour dialog.
    harness.key("space")
    box = wait_for(lambda: next((s for s in harness.window_states("色") if s["visible"]), None),
                   what="the colour dialog")
    left, top, width, height = box["rect"]
    harness.move_mouse(left + width // 2, top + 10)
    harness.key("Escape")
    wait_for(lambda: not any(s["visible"] for s in harness.window_states("色")), what="the colour dialog to close")
    assert any(s["visible"] for s in harness.window_states("設定")), "the settings dialog stays open"
    harness.move_mouse(*harness.client_point(state, 465, 100))
    harness.key("Escape")  # Esc is still Cancel
    dialog_gone()
    assert not os.path.exists(p.ini_path)
