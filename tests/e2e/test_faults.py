"""Faults around the program's files: write-protected settings and program
directory, a word file held by another program, a full disk, a deep path
with blanks and Japanese names, two copies writing the same word file, and
a long run of show/hide cycles, resizes and word changes. Each time: the
program's own error, the program keeps running, every file stays whole."""
import json
import os
import shutil
import subprocess
import threading

import harness
from harness import (MARK, Program, Shot, add_word, delete_word, read_bytes, set_display, show, utf16_words as utf16,
                     wait_for, winpath)


def decode_words(data):
    """words.txt read by the program's rules, or None when it is not a file the
    program writes (mark, UTF-16 little-endian, every word ended by CR LF)."""
    if data is None or not data.startswith(MARK) or len(data) % 2:
        return None
    text = data[2:].decode("utf-16-le", "surrogatepass")
    if text and not text.endswith("\r\n"):
        return None
    return text.split("\r\n")[:-1] if text else []


def error_box(expected_text):
    caption, text, buttons = harness.wait_message_box(timeout=30)
    assert (caption, text, buttons) == ("ミハルカ", expected_text, "OK"), (caption, text, buttons)
    harness.press_ok_on_box()


def test_a_write_protected_settings_file_refuses_each_save_and_exit_still_ends():
    ini = "[Size]\nX=400\nY=180\n[Pos]\nX=50\nY=60\n"
    p = Program("fault-ini-protected", ini=ini, words=MARK)
    original = read_bytes(p.ini_path)
    p.make_immutable(p.ini_path)
    p.start()
    refused = f"{winpath(p.ini_path)} に書き込めません."
    for _ in range(2):
        show(p)
        p.tray_click()
        error_box(refused)
        p.main_window_gone()
        assert p.running()
    # Exit with the window shown: the last save on the way out is refused too,
    # said so, and the program still ends.
    show(p)
    harness.menu_keys(p, "e")
    wait_for(lambda: harness.message_boxes() or not p.running(), timeout=30, what="the error box or the end")
    assert p.running(), "the program ended without showing that its last save was refused"
    error_box(refused)
    p.wait_exit()
    assert read_bytes(p.ini_path) == original


def test_a_write_protected_program_directory_gives_each_error_and_writes_nothing():
    p = Program("fault-dir-protected")
    p.make_immutable(p.dir)
    p.start()
    error_box(f"ファイル {winpath(p.words_path)} を作成できません.")
    assert p.running() and p.find_tray_icon() == p.tray
    wid = show(p)
    set_display(wid, "語")
    add_word(p)
    error_box(f"ファイル {winpath(p.words_path)} を作成できません.")
    p.tray_click()
    error_box(f"{winpath(p.ini_path)} に書き込めません.")
    p.main_window_gone()
    assert p.running()
    assert os.listdir(p.dir) == ["miharuka.exe"]


def test_a_word_file_held_by_another_program():
    p = Program("fault-words-held", words=utf16("abc", "def"))
    p.hold(p.words_path)
    p.start()
    error_box(f"ファイル {winpath(p.words_path)} は開けません.")
    p.release_holds()
    # The list started empty: the next add writes it over the unread file.
    wid = show(p)
    set_display(wid, "x")
    add_word(p)
    wait_for(lambda: read_bytes(p.words_path) == utf16("x"), what="x alone in words.txt")
    # A delete while the file is held: refused, the file stays whole, and the
    # list in memory has lost the word all the same.
    p.hold(p.words_path)
    delete_word(p)
    error_box(f"ファイル {winpath(p.words_path)} を作成できません.")
    p.release_holds()
    assert read_bytes(p.words_path) == utf16("x")
    assert [f for f in os.listdir(p.dir) if f.endswith(".tmp")] == []
    set_display(wid, "y")
    add_word(p)
    wait_for(lambda: read_bytes(p.words_path) == utf16("y"), what="y alone in words.txt")
    assert p.running()


def _unmount(path):
    if os.path.ismount(path):
        r = harness.run(["umount", path], check=False)
        if r.returncode != 0:
            harness.run(["umount", "-l", path], check=False)


def test_a_full_disk_while_saving_leaves_every_file_whole():
    _unmount(os.path.join(harness.WORK, "fault-disk-full"))  # left by a run that was killed
    p = Program("fault-disk-full")
    exe_size = os.path.getsize(p.exe)
    r = harness.run(["mount", "-t", "tmpfs", "-o", f"size={exe_size + (256 << 10)}", "tmpfs", p.dir], check=False)
    if r.returncode != 0:
        raise harness.Skip(f"cannot mount a small file system here: {r.stderr.strip()}")
    try:
        shutil.copy(harness.EXE, p.exe)
        harness.write_file(p.words_path, utf16("abc"))
        harness.write_ini(p.ini_path, "[Size]\nX=400\nY=180\n[Pos]\nX=50\nY=60\n[MostTop]\nis=1\n")
        filler = os.path.join(p.dir, "filler")
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT)
        try:
            while True:
                os.write(fd, b"\0" * 4096)
        except OSError:
            pass
        finally:
            os.close(fd)
        p.start()
        wid = show(p)
        set_display(wid, "満杯")
        add_word(p)
        error_box("ストリームへの書き込みエラー.")
        assert read_bytes(p.words_path) == utf16("abc")
        assert [f for f in os.listdir(p.dir) if f.endswith(".tmp")] == []
        # The settings file is rewritten in the room of its old contents, the
        # flag changed meanwhile included.
        harness.menu_keys(p, "t")
        wait_for(lambda: not harness.window_states()[0]["topmost"], what="always on top off")
        p.tray_click()
        p.main_window_gone()
        wait_for(lambda: p.ini_values().get(("mosttop", "is")) == "0", what="set.ini rewritten")
        assert p.ini_values() == {("size", "x"): "400", ("size", "y"): "180", ("pos", "x"): "50",
                                  ("pos", "y"): "60", ("mosttop", "is"): "0"}
        assert p.running()
        # With room again, the next save writes the whole list, the word that
        # failed to be saved included.
        os.remove(filler)
        wid = show(p)
        set_display(wid, "x")
        add_word(p)
        wait_for(lambda: read_bytes(p.words_path) == utf16("abc", "満杯", "x"), what="the whole list saved")
    finally:
        harness.cleanup()
        _unmount(p.dir)


def test_a_deep_path_with_blanks_and_japanese_names():
    parts = ["ミハルカ 置き場 " + "薔薇と鬱の字 " * 9, "長い パス の 中 " * 8, "空白 と 漢字 " * 9, "最後 の フォルダ"]
    p = Program(os.path.join("fault deep path", *parts))
    assert len(winpath(p.ini_path)) > 260
    p.start()
    wait_for(lambda: read_bytes(p.words_path) == MARK, what="words.txt created there")
    wid = show(p)
    set_display(wid, "深い")
    add_word(p)
    wait_for(lambda: read_bytes(p.words_path) == utf16("深い"), what="the word saved there")
    p.tray_click()
    p.main_window_gone()
    wait_for(lambda: p.ini_values().get(("size", "x")) == "442", what="set.ini written there")
    p.make_immutable(p.ini_path)
    show(p)
    p.tray_click()
    error_box(f"{winpath(p.ini_path)} に書き込めません.")
    p.main_window_gone()
    assert p.running()


def second_copy(program):
    """Another copy of the program in the same directory, sharing its files."""
    other = object.__new__(Program)
    other.__dict__.update(program.__dict__)
    other.proc, other.holds, other.immutable, other.icons_before = None, [], [], []
    return other


class FilePoller(threading.Thread):
    """Reads a file over and over and keeps every distinct content it saw."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path = path
        self.seen = {}
        self.reads = 0
        self.done = threading.Event()

    def run(self):
        while not self.done.is_set():
            data = read_bytes(self.path)
            self.reads += 1
            self.seen.setdefault(data, self.reads)


def test_two_copies_writing_the_word_file_never_leave_it_torn():
    # Big words make each save long enough for a reader to catch it halfway.
    big = ["甲" * 200000, "乙" * 200000, "丙"]
    p = Program("fault-two-copies", words=utf16(*big))
    q = second_copy(p)
    p.start()
    # One copy runs per folder: a second start hands its words to the first
    # and ends. Two copies share words.txt only when the second cannot reach
    # the first in time and runs on its own, so the first is held still
    # while the second starts.
    with harness.held_still(p):
        q.start()
    lists = {"p": list(big), "q": list(big)}
    held = [tuple(big)]
    poller = FilePoller(p.words_path)
    poller.start()
    # (copy, index of the word to pick onto its hidden display, command)
    steps = [(p, "p", 0, "a"), (q, "q", 1, "a"), (p, "p", 2, "a"), (q, "q", 0, "d"), (p, "p", 1, "d"),
             (q, "q", 2, "a")]
    try:
        for program, name, index, command in steps:
            # Putting a word of 200,000 characters on the display keeps the
            # program busy for seconds on a loaded machine: the next menu
            # opens once it is done.
            harness.menu_keys(program, "w", *(["Down"] * (index + 2)), "Return", timeout=60)
            word = lists[name][index]
            harness.menu_keys(program, "w", command, timeout=60)
            if command == "a":
                lists[name].append(word)
            else:
                lists[name].remove(word)
            held.append(tuple(lists[name]))
        final = utf16(*lists[steps[-1][1]])
        wait_for(lambda: read_bytes(p.words_path) == final, timeout=30, what="the last writer's list")
    finally:
        poller.done.set()
        poller.join(timeout=10)
    torn = [data for data in poller.seen
            if data is not None and (decode_words(data) is None or tuple(decode_words(data)) not in held)]
    assert not torn, [f"{len(d)} bytes: " + ("not whole" if decode_words(d) is None else "a list no copy held")
                      for d in torn]
    assert None not in poller.seen, "words.txt was missing at some moment"
    assert len(poller.seen) >= 3 and poller.reads > 100, (len(poller.seen), poller.reads)
    assert p.running() and q.running()


LONG_RUN_CYCLES = int(os.environ.get("MIHARUKA_LONG_RUN_CYCLES", "300"))


def drive(cycles, every, word):
    tool = os.path.join(harness.TOOLS, "drive_display.exe")
    r = subprocess.run([harness.WINE, tool, harness.MAIN_TITLE, str(cycles), str(every), word],
                       env=harness.wine_env(), capture_output=True, timeout=60 + cycles)
    assert r.returncode == 0, r.stderr.decode("utf-8", "replace")
    return [json.loads(line) for line in r.stdout.decode().splitlines() if line.strip()]


def test_a_long_run_of_cycles_resizes_and_word_changes():
    words = utf16("薔薇", "鬱")
    p = Program("long-run", ini="[Color]\nBack=255\nFore=65280\n", words=words).start()
    wait_for(lambda: [s for s in harness.window_states() if s["edit"] == ""], what="the start-up done")
    drive(60, 10, "語")  # warm-up: the heap grows in the first few dozen cycles, then stays
    start, end = drive(LONG_RUN_CYCLES, 10, "語")
    print(f"    figures: {LONG_RUN_CYCLES} show/hide cycles, {LONG_RUN_CYCLES} resizes, "
          f"{end['added']} adds, {end['deleted']} deletes: working set {start['working_set']} -> "
          f"{end['working_set']}, private {start['pagefile']} -> {end['pagefile']}, "
          f"GDI {start['gdi']} -> {end['gdi']}, USER {start['user']} -> {end['user']}")
    assert p.running()
    state = harness.window_states()[0]
    assert not state["visible"] and state["edit"] == "", state
    x, y, w, h = end["bounds"]
    assert p.ini_values() == {("size", "x"): str(w), ("size", "y"): str(h), ("pos", "x"): str(x),
                              ("pos", "y"): str(y), ("mosttop", "is"): "1", ("color", "back"): "255",
                              ("color", "fore"): "65280"}, p.ini_values()
    expected = words if end["added"] == end["deleted"] else utf16("薔薇", "鬱", "語")
    assert read_bytes(p.words_path) == expected
    if start["gdi"] and end["gdi"]:
        assert end["gdi"] <= start["gdi"] + 2, (start, end)
        assert end["user"] <= start["user"] + 2, (start, end)
    # After the warm-up the private bytes barely move (10,000 cycles: about
    # 300 KiB); a leak of a few kilobytes a cycle passes this. The GDI objects
    # are counted one by one in-process by tests/win/leak_test.cpp.
    assert end["pagefile"] - start["pagefile"] < 2 << 20, (start, end)
