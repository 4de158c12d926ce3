"""The words of the text in the facts strip: pasted with the clipboard
hotkey, an inflected verb's line names its dictionary form, the words come
first in the text's order and the characters' lines follow; the same lines
on an English system. The strip's window text is what it shows."""
import os
import shutil

import harness
from harness import Program, Shot, wait_for
from test_english import DISPLAY_TITLE, english_program
from test_text_from_anywhere import press_hotkey

INFO_ON = "[Info]\nis=1\n[Size]\nX=900\nY=420\n[Pos]\nX=40\nY=40\n[Color]\nBack=16777215\nFore=0\n"


def with_data(program):
    """The program as shipped: the facts and the whole dictionary beside it."""
    shutil.copy(harness.KANJIDIC, program.dir)
    shutil.copy(harness.DICTIONARY, program.dir)
    return program


def strip_lines(env=None, title=harness.MAIN_TITLE):
    state = next((s for s in harness.window_states(title, env=env) if s["visible"]), None)
    if not (state and state["strip"] and state["strip"]["visible"]):
        return None
    return state["strip"]["text"].split("\r\n")


def wait_for_first_line(start, env=None, title=harness.MAIN_TITLE, what=""):
    return wait_for(lambda: (lines := strip_lines(env, title)) and lines[0].startswith(start) and lines,
                    what=what or f"the strip's first line to start with {start!r}")


def test_the_clipboard_hotkey_shows_the_words_of_the_text_above_the_characters():
    p = with_data(Program("word-lines", ini=INFO_ON)).start()
    harness.clipboard("食べなかった")
    press_hotkey(p)
    lines = wait_for_first_line("食べなかった → 食べる【たべる】 to eat", what="the line of 食べなかった")
    # One word, then the characters' lines exactly as without the words.
    assert lines[1].startswith("食 U+98DF"), lines
    assert len(lines) == 1 + 4, lines  # 食 べ な か: the first four characters
    Shot("word-lines-inflected")

    harness.clipboard("憂鬱")
    press_hotkey(p)
    lines = wait_for_first_line("憂鬱【ゆううつ】 depression; melancholy", what="the line of 憂鬱")
    assert [line.split(" ")[0] for line in lines[1:]] == ["憂", "鬱"], lines
    Shot("word-lines-yuuutsu")

    harness.clipboard("昨日、薔薇の花を見た")
    press_hotkey(p)
    lines = wait_for_first_line("昨日【", what="the words of a short sentence")
    heads = [line.split(" ")[0] for line in lines]
    # In the text's order, the particles passed over, the longest stretch
    # taken (花を見る is an expression of its own), the past form named.
    # The common readings, then others up to two, … for the rest.
    assert heads[:3] == ["昨日【きのう・さくじつ】", "薔薇【ばら・しょうび・…】", "花を見た"], lines
    assert lines[2].startswith("花を見た → 花を見る【はなをみる】 to view (cherry) blossoms"), lines
    Shot("word-lines-sentence")

    # Fifteen readings in EDICT: the two common ones, the unmarked わたし
    # before the feminine あたし, and its meanings.
    harness.clipboard("私")
    press_hotkey(p)
    wait_for_first_line("私【わたし・あたし・…】 I; me", what="the line of 私")
    Shot("word-lines-watashi")
    assert p.running()


def test_an_english_system_shows_the_same_word_lines():
    p = with_data(english_program("en-word-lines", ini=INFO_ON)).start()
    harness.clipboard("食べなかった")
    press_hotkey(p)
    lines = wait_for_first_line("食べなかった → 食べる【たべる】 to eat", env=p.env, title=DISPLAY_TITLE,
                                what="the line of 食べなかった")
    assert lines[1].startswith("食 U+98DF"), lines
    Shot("en-word-lines")
