"""The word list: adding and deleting through the tray menu, picking a
word, and words.txt byte for byte."""
import os

import harness
from harness import (Program, Shot, add_word, delete_word, display_text, read_bytes, set_display, show as shown,
                     utf16_words as encoded, wait_for)


def test_adding_and_deleting_words_rewrites_the_file_exactly():
    p = Program("words-add").start()
    wid = shown(p)
    set_display(wid, "abc")
    add_word(p)
    wait_for(lambda: read_bytes(p.words_path) == encoded("abc"), what="abc in words.txt")
    assert read_bytes(p.words_path) == bytes.fromhex("fffe610062006300 0d000a00".replace(" ", ""))

    set_display(wid, "鬱")
    add_word(p)
    set_display(wid, "abc")
    add_word(p)  # a duplicate is kept
    wait_for(lambda: read_bytes(p.words_path) == encoded("abc", "鬱", "abc"), what="three words")

    delete_word(p)  # only the first match goes
    wait_for(lambda: read_bytes(p.words_path) == encoded("鬱", "abc"), what="the first abc deleted")

    # Letter case and width count: nothing matches, nothing is written.
    before = os.stat(p.words_path).st_mtime_ns
    for text in ("ABC", "ａｂｃ"):
        set_display(wid, text)
        delete_word(p)
    # An empty display adds nothing either.
    set_display(wid, "")
    add_word(p)
    # A command that does write proves the menu commands above have all run.
    set_display(wid, "薔薇")
    add_word(p)
    wait_for(lambda: read_bytes(p.words_path) == encoded("鬱", "abc", "薔薇"), what="薔薇 added")
    assert os.stat(p.words_path).st_mtime_ns != before


def test_a_word_outside_shift_jis_survives_a_restart_and_is_deleted_exactly():
    rare = "\U00020BB7野家𪚲"  # 𠮷 and 𪚲 are not in Shift-JIS
    p = Program("words-rare", words=encoded(rare, "abc")).start()
    shown(p)
    # Words, then down past the two commands to the first word.
    harness.pick_word(p, 0)
    wait_for(lambda: display_text() == rare, what="the rare word on the display")
    Shot("words-rare-picked")
    delete_word(p)
    wait_for(lambda: read_bytes(p.words_path) == encoded("abc"), what="the rare word deleted")


def test_picking_a_word_while_hidden_shows_it_at_the_next_show():
    p = Program("words-hidden-pick", words=encoded("薔薇")).start()
    harness.pick_word(p, 0)
    p.tray_click()
    p.main_window()
    wait_for(lambda: display_text() == "薔薇", what="the picked word")
    Shot("words-picked-shown")


def test_a_failed_save_shows_the_error_and_keeps_the_old_file_whole():
    old = encoded("鬱", "abc")
    p = Program("words-locked", words=old).start()
    wid = shown(p)
    set_display(wid, "薔薇")
    p.hold(p.words_path)
    add_word(p)
    caption, text, buttons = harness.wait_message_box()
    Shot("error-words-locked")
    assert caption == "ミハルカ" and buttons == "OK", (caption, buttons)
    assert text.startswith("ファイル ") and text.endswith("words.txt を作成できません."), text
    harness.press_ok_on_box()
    assert read_bytes(p.words_path) == old
    assert [f for f in os.listdir(p.dir) if f.endswith(".tmp")] == []
    # The list in memory keeps the word: the next successful save writes it.
    p.release_holds()
    set_display(wid, "x")
    add_word(p)
    wait_for(lambda: read_bytes(p.words_path) == encoded("鬱", "abc", "薔薇", "x"), what="the next save")


def test_a_words_file_that_cannot_be_read_gives_the_open_error_and_an_empty_list():
    p = Program("words-unreadable", words=encoded("abc"))
    p.hold(p.words_path)
    p.start()
    caption, text, _ = harness.wait_message_box()
    Shot("error-words-open")
    assert caption == "ミハルカ" and text.endswith("words.txt は開けません."), text
    harness.press_ok_on_box()
    p.release_holds()
    assert read_bytes(p.words_path) == encoded("abc")  # untouched until the next change


def test_other_encodings_are_read_and_written_back_as_utf16():
    cases = {
        "utf8": b"\xef\xbb\xbf" + "薔薇\r\nabc\n".encode("utf-8"),
        "utf16be": b"\xfe\xff" + "薔薇\r\nabc\r\n".encode("utf-16-be"),
        "ansi": "薔薇\r\nabc".encode("cp932"),
    }
    for name, data in cases.items():
        p = Program(f"words-{name}", words=data).start()
        wid = shown(p)
        set_display(wid, "x")
        add_word(p)
        wait_for(lambda: read_bytes(p.words_path) == encoded("薔薇", "abc", "x"), what=f"{name} rewritten")
        harness.cleanup()
