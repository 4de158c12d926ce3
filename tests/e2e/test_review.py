"""A short daily review as a learner does it: a log the test writes beside
the program, 復習 chosen from the study submenu with its keys, the due card
first, Space for its answer with the choices at the head of the strip (the
facts strip off), answers with Space and the digits, Ctrl+Z, Backspace; the
log's lines read back."""
import os
import shutil
import time

import harness
from harness import Program, Shot, read_bytes, wait_for

HEADER = b"card_id,review_time,review_rating,review_state,review_duration\r\n"
# KANJIDIC2's most used characters lead 小学1年: 日, 一, 人.
FIRST_CARDS = ["日", "一", "人"]


def reviewing(name, log):
    base = ("[Size]\nX=900\nY=360\n[Pos]\nX=60\nY=40\n[Color]\nBack=0\nFore=65280\n[MostTop]\nis=1\n")
    p = Program(name, ini=base)
    shutil.copy(harness.KANJIDIC, p.dir)
    shutil.copy(harness.FEW_WORDS, os.path.join(p.dir, "dictionary.dat"))
    harness.write_file(os.path.join(p.dir, "reviews.csv"), log)
    return p


def state(prefix):
    return next((s for s in harness.window_states(prefix) if s["visible"]), None)


def wait_review(caption, text, strip=None):
    """Waits for the caption, the box's text and, when given, the strip's
    first line (None: the strip hidden, as on a card's front)."""
    def seen():
        s = state(caption)
        if not s or s["edit"] != text:
            return None
        shown = bool(s["strip"] and s["strip"]["visible"])
        if strip is None:
            return s if not shown else None
        return s if shown and s["strip"]["text"].splitlines()[0] == strip else None
    return wait_for(seen, what=f"{caption!r} with {text!r}" + (f" and the choices {strip!r}" if strip else ", its front"))


def log_lines(p):
    return read_bytes(os.path.join(p.dir, "reviews.csv")).split(b"\r\n")


def test_a_short_review_from_a_log_the_test_writes():
    # 日 answered Easy years ago: due now, before the day's ten new cards.
    long_ago = int((time.time() - 3 * 365 * 86400) * 1000)
    p = reviewing("review-short", HEADER + f"r:日,{long_ago},4,0,2000\r\n".encode())
    p.start()
    harness.menu_keys(p, "l", "v")  # 学習(&L), 復習(&V)
    wait_review("復習 あと 11", "日")
    wid = wait_for(lambda: harness.search_windows("--onlyvisible", "--name", "^復習"), timeout=5,
                   what="the review's X window")[0]
    harness.key("space", window=wid)
    # The answer: the choices head the strip even with the facts off.
    s = wait_for(lambda: (lambda st: st if st and st["strip"] and st["strip"]["visible"] else None)(state("復習")),
                 what="the answer's strip")
    head = s["strip"]["text"].splitlines()[0]
    assert head.startswith("1 もう一度 10分 · 2 難しい ") and " · 3 普通 " in head and " · 4 簡単 " in head, head
    assert "日" in s["strip"]["text"], s["strip"]["text"]
    Shot("review-answer")
    harness.key("space", window=wid)  # Good
    wait_review("復習 あと 10", FIRST_CARDS[1])
    harness.key("space", window=wid)
    harness.key("1", window=wid)  # Again: it comes back in a minute
    wait_review("復習 あと 10", FIRST_CARDS[2])
    harness.key("ctrl+z", window=wid)
    wait_review("復習 あと 10", FIRST_CARDS[1])
    lines = log_lines(p)
    assert len(lines) == 4 and lines[-1] == b"", lines  # header, 日, 一, and the end's break
    assert lines[1].startswith("r:日,".encode()) and b",4,0,2000" in lines[1], lines
    assert lines[2].startswith("r:日,".encode()) and b",3,2," in lines[2], lines
    harness.key("space", window=wid)
    harness.key("4", window=wid)
    wait_review("復習 あと 9", FIRST_CARDS[2])
    harness.key("BackSpace", window=wid)
    wait_for(lambda: state(harness.MAIN_TITLE), what="the usual caption once the review ends")
    lines = log_lines(p)
    assert lines[3].startswith("r:一,".encode()) and b",4,0," in lines[3], lines
    assert len(lines) == 5, lines
    assert "[Review]" not in p.ini_text()
    harness.menu_keys(p, "e")  # 終了(&E)
    p.wait_exit()
