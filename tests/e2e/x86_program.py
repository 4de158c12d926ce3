"""The 32-bit program, in one pass through what a user does most: it starts
to its tray icon, shows, adds a word and picks it from the Words submenu,
opens the settings dialog and exits. It runs under the 32-bit Wine, which
on these machines runs under user-mode emulation: a start costs seconds
there (scripts/wine-env.sh narrows qemu's address space; it was a minute),
and everything else is slower than under the 64-bit Wine, hence one program
for the whole pass and long deadlines. The pass plays the strokes too: the
32-bit build draws them through GDI+, loaded at the first play. It shows
the word lines of a text from the dictionary it maps, draws one character
on the handwriting pad (F6) and chooses it, and prints a practice sheet."""
import glob
import os
import re
import shutil

import harness
import test_sheets
from harness import Program, Shot, read_bytes, utf16_words, wait_for

START_SECONDS = 600
# One step of a user's (a click, keys, a paste) taken by the emulated program,
# while the native and fuzz suites may be running beside it.
STEP_SECONDS = 90


def test_the_32_bit_program_docks_shows_keeps_words_opens_settings_and_exits():
    if not os.path.exists(harness.X86_EXE):
        raise AssertionError(f"{harness.X86_EXE} is missing: run 'make build'")
    p = Program("x86-pass", exe=harness.X86_EXE, wine=harness.WINE_X86)
    for data in ("strokes.dat", "kanjidic.dat", "dictionary.dat"):
        shutil.copy(os.path.join(os.path.dirname(harness.X86_EXE), data), p.dir)
    p.start(timeout=START_SECONDS)
    assert wait_for(lambda: read_bytes(p.words_path) == harness.MARK, timeout=STEP_SECONDS, what="an empty words.txt")
    assert not harness.viewable_windows_named(harness.MAIN_TITLE), "resident: hidden at start"

    wid = harness.show(p, timeout=STEP_SECONDS)
    state = harness.visible_display()
    assert state["rect"] == [320, 240, 442, 155] and state["topmost"], state
    Shot("x86-shown")

    harness.set_display(wid, "鬱", timeout=STEP_SECONDS)
    harness.add_word(p, timeout=STEP_SECONDS)
    wait_for(lambda: read_bytes(p.words_path) == utf16_words("鬱"), timeout=STEP_SECONDS, what="鬱 in words.txt")
    harness.set_display(wid, "", timeout=STEP_SECONDS)
    harness.pick_word(p, 0, timeout=STEP_SECONDS)
    wait_for(lambda: harness.display_text() == "鬱", timeout=STEP_SECONDS, what="鬱 picked from the Words submenu")

    def canvas_text():
        shown = [s for s in harness.window_states() if s["visible"]]
        return shown and shown[0]["canvas"]["visible"] and shown[0]["canvas"]["text"]
    harness.key("F5", window=wid)
    wait_for(lambda: (canvas_text() or "").startswith("鬱 "), timeout=STEP_SECONDS, what="the strokes of 鬱 playing")
    harness.key("End", window=wid)
    wait_for(lambda: canvas_text() == "鬱 29/29", timeout=STEP_SECONDS, what="End: every stroke of 鬱")
    Shot("x86-strokes")
    harness.key("Escape", window=wid)
    wait_for(lambda: not canvas_text() and harness.display_text() == "鬱", timeout=STEP_SECONDS, what="Esc: back to the text")

    harness.menu_keys(p, "i", timeout=STEP_SECONDS)
    wait_for(lambda: p.ini_values().get(("info", "is")) == "1", timeout=STEP_SECONDS, what="Info is=1 stored")
    harness.set_display(wid, "食べなかった", timeout=STEP_SECONDS)

    def strip_lines():
        shown = [s for s in harness.window_states() if s["visible"]]
        return shown and shown[0]["strip"]["visible"] and shown[0]["strip"]["text"].split("\r\n")
    lines = wait_for(lambda: (found := strip_lines()) and found[0].startswith("食べなかった → 食べる【たべる】 to eat")
                     and found, timeout=STEP_SECONDS, what="the word line of 食べなかった")
    assert lines[1].startswith("食 U+98DF"), lines
    Shot("x86-word-line")
    # One character drawn with the mouse on the pad and chosen into the box.
    import test_draw
    harness.key("F6", window=wid)
    pad = wait_for(lambda: test_draw.pad(), timeout=STEP_SECONDS, what="the pad, opened with F6")
    test_draw.draw(pad, [[(0.12, 0.45), (0.88, 0.45)], [(0.5, 0.1), (0.5, 0.9)]])
    test_draw.choose("十", timeout=STEP_SECONDS)
    wait_for(lambda: "十" in (harness.display_text() or ""), timeout=STEP_SECONDS, what="十 chosen into the box")
    Shot("x86-draw")
    harness.key("Escape")
    wait_for(lambda: test_draw.pad() is None, timeout=STEP_SECONDS, what="Esc to hide the pad")
    # A practice sheet of 鬱, printed through the 32-bit spooler (and libcups)
    # to the test's PDF printer when there is one.
    harness.key("ctrl+p", window=wid)
    sheet = wait_for(lambda: harness.search_windows("--onlyvisible", "--name", "^練習シート 1/1"), timeout=STEP_SECONDS,
                     what="the sheet window of 鬱")[0]
    if test_sheets.printer_ready():
        before = set(glob.glob(os.path.join(test_sheets.PDF_DIR, "*.pdf")))
        harness.key("Return", window=sheet)
        printing = wait_for(lambda: [w for w in harness.program_windows()
                                     if (harness.window_name(w) or "").startswith("印刷")],
                            timeout=STEP_SECONDS, what="the print dialog")[0]
        harness.key("Return", window=printing)
        pdf = wait_for(lambda: test_sheets.new_pdf(before), timeout=120, interval=0.5, what="the sheet's PDF")
        info = harness.run(["pdfinfo", pdf]).stdout
        assert re.search(r"^Pages:\s+1$", info, re.M), info

    harness.menu_keys(p, "s", timeout=STEP_SECONDS)
    dialog = wait_for(lambda: next((s for s in harness.window_states("設定") if s["visible"]), None), timeout=STEP_SECONDS,
                      what="the settings dialog")
    # The designed client area, grown by the hotkey row below the original controls.
    assert dialog["client"] == [471, 185], dialog
    Shot("x86-settings")
    left, top, width, height = dialog["rect"]
    harness.move_mouse(left + width // 2, top + 12)  # the keyboard goes to the window under the pointer
    harness.key("Escape")
    wait_for(lambda: not any(s["visible"] for s in harness.window_states("設定")), timeout=STEP_SECONDS,
             what="the settings dialog to close")

    harness.menu_keys(p, "e", timeout=STEP_SECONDS)
    p.wait_exit(timeout=STEP_SECONDS)
    assert p.ini_values()[("size", "x")] == "442"  # stored at exit, since the window was shown
    wait_for(lambda: p.tray not in [w for w, _ in harness.tray_icons()], what="the icon to go")
