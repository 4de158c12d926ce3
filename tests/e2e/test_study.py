"""Studying as a learner does it: a set chosen from the tray menu, paged
with the keys and the wheel, a card marked known, the window hidden with
Esc, the program ended and started again and the study resumed at the same
card, known.txt read back; damaged [Study] values and known.txt; the
English texts."""
import os
import shutil

import harness
from harness import Program, Shot, read_bytes, utf16_words, wait_for, window_geometry

GRADE1 = "小学1年"
# KANJIDIC2's most used characters lead the set: 日 (rank 1), 一 (rank 2), 人 (rank 5).
FIRST_CARDS = ["日", "一", "人"]


def studying(name, ini="", known=None, env=None, title=harness.MAIN_TITLE):
    base = ("[Size]\nX=560\nY=300\n[Pos]\nX=60\nY=40\n[Color]\nBack=0\nFore=65280\n[MostTop]\nis=1\n"
            "[Info]\nis=1\n")
    p = Program(name, ini=base + ini, env=env, title=title)
    shutil.copy(harness.KANJIDIC, p.dir)
    shutil.copy(harness.FEW_WORDS, os.path.join(p.dir, "dictionary.dat"))
    if known is not None:
        harness.write_file(os.path.join(p.dir, "known.txt"), known)
    return p


def card_state(caption_prefix, env=None):
    """The spy's view of the shown display whose caption starts so, or None."""
    return next((s for s in harness.window_states(caption_prefix, env=env) if s["visible"]), None)


def wait_card(caption_prefix, text=None, env=None):
    """Waits until the display's caption starts with `caption_prefix` (the
    set and the position) and, when given, its box reads `text`."""
    def seen():
        s = card_state(caption_prefix, env=env)
        return s if s and (text is None or s["edit"] == text) else None
    return wait_for(seen, what=f"the caption {caption_prefix!r}" + (f" with {text!r} in the box" if text else ""))


def display_window(caption_prefix):
    # Wine gives the X window its new name a moment after the caption changes.
    found = wait_for(lambda: harness.search_windows("--onlyvisible", "--name", "^" + caption_prefix),
                     timeout=5, what=f"an X window named {caption_prefix!r}")
    return found[0]


def test_a_set_from_the_menu_paged_with_keys_and_wheel_resumes_after_a_restart():
    p = studying("study-grade1").start()
    harness.menu_keys(p, "l", "1")  # 学習(&L), 小学1年(&1)
    wait_card(f"{GRADE1} 1/80 - ", FIRST_CARDS[0])
    wid = display_window(GRADE1)
    harness.key("Right", window=wid)
    wait_card(f"{GRADE1} 2/80 - ", FIRST_CARDS[1])
    harness.key("Next", window=wid)
    wait_card(f"{GRADE1} 3/80 - ", FIRST_CARDS[2])
    g = window_geometry(wid)
    harness.click_at(g[0] + g[2] // 2, g[1] + g[3] // 3, button=4)  # the wheel up
    wait_card(f"{GRADE1} 2/80 - ", FIRST_CARDS[1])
    harness.click_at(g[0] + g[2] // 2, g[1] + g[3] // 3, button=5)  # the wheel down
    wait_card(f"{GRADE1} 3/80 - ")
    harness.key("Left", window=wid)
    wait_card(f"{GRADE1} 2/80 - ")
    # Typing changes nothing: the box is read-only.
    harness.key("a", window=wid)
    harness.key("k", window=wid)
    wait_card(f"{GRADE1} 2/80 覚えた 1 - ", FIRST_CARDS[1])
    wait_for(lambda: read_bytes(os.path.join(p.dir, "known.txt")) == utf16_words(FIRST_CARDS[1]),
             what="一 in known.txt")
    Shot("study-card")
    harness.key("Escape", window=wid)
    wait_for(lambda: card_state(GRADE1) is None, what="the window hidden by Esc")
    ini = p.ini_text()
    assert "[Study]" in ini and "Set=Grade1" in ini and "Grade1=2" in ini, ini

    harness.menu_keys(p, "e")  # 終了(&E)
    p.wait_exit()
    p.start()  # the same folder: its set.ini and known.txt
    p.tray_click()
    wait_card(f"{GRADE1} 2/80 覚えた 1 - ", FIRST_CARDS[1])


def test_damaged_study_values_and_known_txt_fall_back_as_the_word_list_does():
    # A position past the end is the last card; a known.txt without a mark
    # is read in the system's code page, as words.txt is (日 in Shift-JIS).
    p = studying("study-damaged", ini="[Study]\nSet=Grade1\nGrade1=9999\nOrder=Upside\nHideAnswer=maybe\n",
                 known="日\r\n".encode("cp932")).start()
    p.tray_click()
    wait_card(f"{GRADE1} 80/80 覚えた 1 - ")
    wid = display_window(GRADE1)
    harness.key("Home", window=wid)
    wait_card(f"{GRADE1} 1/80 覚えた 1 - ", FIRST_CARDS[0])  # in order: the damaged order falls back
    harness.key("BackSpace", window=wid)
    wait_for(lambda: card_state(harness.MAIN_TITLE) is not None, what="the usual caption once studying stops")
    assert card_state(harness.MAIN_TITLE)["edit"] == FIRST_CARDS[0]

    # An unknown set: nothing is being studied, the window shows as always.
    q = studying("study-unknown-set", ini="[Study]\nSet=Grade9\n").start()
    q.tray_click()
    wait_for(lambda: card_state(harness.MAIN_TITLE) is not None, what="the usual caption")


def test_english_names_the_set_and_the_known_count_in_english():
    env = harness.english_system()
    p = studying("study-english", env=env, title="Miharuka").start()
    harness.menu_keys(p, "y", "1")  # Stud&y, Grade &1
    wait_card("Grade 1 1/80 - Miharuka", FIRST_CARDS[0], env=env)
    wid = display_window("Grade 1")
    harness.key("k", window=wid)
    wait_card("Grade 1 1/80 known 1 - ", env=env)


def test_the_known_marks_and_the_stored_place_survive_a_file_another_program_holds():
    p = studying("study-held", known=utf16_words("一", "二", "三")).start()
    known_path = os.path.join(p.dir, "known.txt")

    # known.txt held while a set is chosen: its error, and no study begins.
    p.hold(known_path)
    harness.menu_keys(p, "l", "1")  # 学習(&L), 小学1年(&1)
    caption, text, buttons = harness.wait_message_box(timeout=30)
    assert caption == "ミハルカ" and "known.txt" in text and buttons == "OK", (caption, text, buttons)
    harness.press_ok_on_box()
    p.release_holds()
    # Chosen again once the file is free: its marks are read, and K adds to them.
    harness.menu_keys(p, "l", "1")
    wait_card(f"{GRADE1} 1/80 覚えた 3 - ", FIRST_CARDS[0])
    wid = display_window(GRADE1)
    harness.key("k", window=wid)
    wait_card(f"{GRADE1} 1/80 覚えた 4 - ")
    wait_for(lambda: read_bytes(known_path) == utf16_words("一", "二", "三", FIRST_CARDS[0]),
             what="the three marks and 日 in known.txt")
    harness.key("Escape", window=wid)
    wait_for(lambda: card_state(GRADE1) is None, what="the window hidden by Esc")

    # set.ini edited by another program (a colour) and held while the window
    # is shown: the window comes up where the user left it, and hiding
    # keeps that place in the file.
    ini = p.ini_text()
    assert "X=560" in ini and "Y=300" in ini, ini
    harness.write_ini(p.ini_path, ini.replace("Fore=65280", "Fore=255"))
    p.hold(p.ini_path)
    p.tray_click()
    shown = wait_card(f"{GRADE1} 1/80 ")
    assert shown["rect"] == [60, 40, 560, 300], shown  # left, top, width, height
    p.release_holds()
    harness.key("Escape", window=display_window(GRADE1))
    wait_for(lambda: card_state(GRADE1) is None, what="the window hidden by Esc")
    values = wait_for(lambda: (lambda v: v if v.get(("size", "x")) == "560" else None)(p.ini_values()),
                      what="set.ini with the window's size after hiding")
    assert (values[("size", "y")], values[("pos", "x")], values[("pos", "y")]) == ("300", "60", "40"), values
    assert values[("color", "fore")] == "255", values
    assert harness.message_boxes() == []
