"""Drives the real program under Wine on the test session's X display.

Everything here is what a user has: windows on screen, the tray, the mouse
and keyboard (xdotool), screenshots, and the files beside the program.
"""
import json
import contextlib
import os
import select
import shlex
import shutil
import signal
import subprocess
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
EXE = os.environ.get("MIHARUKA_EXE", os.path.join(ROOT, "build", "x64", "miharuka.exe"))
# The 32-bit program, and what starts it: the 32-bit Wine loader, under
# user-mode emulation where the kernel runs no 32-bit code (scripts/deps.sh).
X86_EXE = os.environ.get("MIHARUKA_X86_EXE", os.path.join(ROOT, "build", "x86", "miharuka.exe"))
WINE_X86 = shlex.split(os.environ.get("MIHARUKA_WINE_X86", os.path.join(ROOT, "scripts", "wine-x86.sh")))
# The test tools (hold_file, read_box, window_state, ...).
TOOLS = os.environ.get("MIHARUKA_TOOLS", os.path.join(ROOT, "build", "x64", "tests"))
WORK = os.environ.get("MIHARUKA_E2E_WORK", os.path.join(ROOT, "build", "e2e"))
WINE = "/usr/lib/wine/wine64"
MAIN_TITLE = "ミハルカ ～画数の多い漢字もクッキリ見えます～"
SHOTS = os.path.join(WORK, "shots")
# The character's facts, built beside the program.
KANJIDIC = os.path.join(os.path.dirname(EXE), "kanjidic.dat")
# The words: the whole dictionary built beside the program, and the few
# words of tests/win/data/edict_words.txt built beside the Wine tests, which
# the characters' tests put beside their program so that they find no words.
DICTIONARY = os.path.join(os.path.dirname(EXE), "dictionary.dat")
FEW_WORDS = os.path.join(TOOLS, "dictionary.dat")


class Skip(Exception):
    """The machine lacks what the test needs; says what."""


_running = []
_last_tray_click = 0.0
DOUBLE_CLICK_SECONDS = 0.6


def cleanup():
    """Ends every program a test started, whatever the test's outcome."""
    while _running:
        program = _running.pop()
        program.stop()
        program.release_holds()


def wine_env():
    env = dict(os.environ)
    env.setdefault("WINEPREFIX", os.path.join(ROOT, "build", "wineprefix"))
    env["WINEDEBUG"] = "-all"
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    lang = env.get("MIHARUKA_LANG", "ja_JP.UTF-8")
    env["LANG"] = lang
    env["LC_ALL"] = lang
    return env


def run(args, check=True, timeout=30, **kw):
    """Runs a command to its end; one that does not end within `timeout` s fails the test, naming it."""
    try:
        return subprocess.run(args, check=check, capture_output=True, text=True, timeout=timeout, **kw)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"timed out after {timeout}s waiting for {shlex.join(map(str, args))}") from None


def wait_for(predicate, timeout=15.0, interval=0.1, what="condition"):
    """Polls until predicate() gives a true value; fails after `timeout` s."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = predicate()
        if last:
            return last
        time.sleep(interval)
    raise AssertionError(f"timed out after {timeout}s waiting for {what} (last: {last!r})")


# --- files ---------------------------------------------------------------

MARK = b"\xff\xfe"


def read_bytes(path):
    """The file's bytes, or None when it cannot be read (missing, say)."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def write_file(path, data):
    """Writes `data` as the whole file and checks that it is there, byte for
    byte: a test must not go on from a file it did not manage to lay down."""
    with open(path, "wb") as f:
        f.write(data)
    assert read_bytes(path) == data, f"{path} was not written"


def utf16_words(*words):
    """words.txt as the program writes it: the mark, then each word in UTF-16
    little-endian ended by CR LF (lone surrogates kept as they are)."""
    return MARK + b"".join(w.encode("utf-16-le", "surrogatepass") + b"\r\x00\n\x00" for w in words)


def winpath(path):
    """The path as the program sees it under Wine."""
    return "Z:" + path.replace("/", "\\")


# --- X windows -----------------------------------------------------------

def search_windows(*args):
    r = run(["xdotool", "search", *args], check=False)
    return [int(w) for w in r.stdout.split()] if r.returncode == 0 else []


def window_geometry(wid):
    """Absolute x, y, width, height of an X window (None when gone)."""
    r = run(["xwininfo", "-id", str(wid)], check=False)
    if r.returncode != 0:
        return None
    values = {}
    for line in r.stdout.splitlines():
        line = line.strip()
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height", "Map State"):
            if line.startswith(key + ":"):
                values[key] = line.split(":", 1)[1].strip()
    try:
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]), values.get("Map State") == "IsViewable")
    except KeyError:
        return None


def window_name(wid):
    r = run(["xdotool", "getwindowname", str(wid)], check=False)
    return r.stdout.strip() if r.returncode == 0 else None


def viewable_windows_named(prefix, pid=None):
    found = []
    # The first word of the title is a plain regular expression.
    for wid in search_windows("--onlyvisible", "--name", prefix.split()[0]):
        name = window_name(wid)
        if name and name.startswith(prefix):
            if pid is not None and window_pid(wid) not in (pid, None):
                continue
            found.append(wid)
    return found


def window_pid(wid):
    r = run(["xdotool", "getwindowpid", str(wid)], check=False)
    try:
        return int(r.stdout.strip())
    except ValueError:
        return None


def key(*keys, window=None):
    """Presses keys as a user does. With `window`, the pointer goes over that
    window first (with no window manager the keyboard follows the pointer).
    Keys are never sent to a window as events of its own (xdotool --window):
    such a key that closed a Wine dialog left the tray deaf to every later
    click of the session."""
    if window is not None:
        g = window_geometry(window)
        assert g and g[4], f"no window {window} on screen to type into"
        move_mouse(g[0] + g[2] // 2, g[1] + g[3] // 2)
    run(["xdotool", "key"] + list(keys))


def move_mouse(x, y):
    """Moves the pointer and waits until it is there (xdotool's own --sync
    waits forever when the pointer already stands on the spot)."""
    run(["xdotool", "mousemove", str(x), str(y)])

    def there():
        out = run(["xdotool", "getmouselocation", "--shell"]).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]) == x and int(values["Y"]) == y
    wait_for(there, timeout=5, interval=0.02, what=f"the pointer at {x},{y}")


def click_at(x, y, button=1):
    move_mouse(x, y)
    run(["xdotool", "click", str(button)])


# --- screenshots ---------------------------------------------------------

def netpbm(data):
    """Width, height and the pixel bytes of a binary PGM or PPM: the header is
    magic, width, height and maxval, each separated by white space."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    return int(fields[1]), int(fields[2]), data[pos + 1:]


class Shot:
    """An RGB screenshot of the whole screen."""

    def __init__(self, name=None):
        r = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                           capture_output=True, timeout=30)
        data = r.stdout
        self.width, self.height, self.pixels = netpbm(data)
        if name:
            os.makedirs(SHOTS, exist_ok=True)
            self.path = os.path.join(SHOTS, name + ".png")
            subprocess.run(["convert", "ppm:-", self.path], input=data, check=True, timeout=30)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def count(self, rect, colour, tolerance=16):
        x0, y0, x1, y1 = rect
        n = 0
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                p = self.pixel(x, y)
                if all(abs(p[i] - colour[i]) <= tolerance for i in range(3)):
                    n += 1
        return n

    def rows_with(self, rect, colour, tolerance=16):
        """Rows of `rect` holding at least one pixel of `colour`."""
        x0, y0, x1, y1 = rect
        rows = []
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                p = self.pixel(x, y)
                if all(abs(p[i] - colour[i]) <= tolerance for i in range(3)):
                    rows.append(y)
                    break
        return rows


# --- the program ---------------------------------------------------------

def write_ini(path, text):
    """set.ini as the program keeps it: Shift-JIS text with CR LF lines."""
    write_file(path, text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp932"))


def tray_icons():
    """The icon windows docked in the tray, left to right."""
    trays = search_windows("--class", "trayer")
    icons = []
    for tray in trays:
        r = run(["xwininfo", "-children", "-id", str(tray)], check=False)
        for line in r.stdout.splitlines():
            line = line.strip()
            if line.startswith("0x"):
                wid = int(line.split()[0], 16)
                g = window_geometry(wid)
                if g and g[4] and g[2] >= 8 and g[3] >= 8:
                    icons.append((g[0], wid, g))
    icons.sort()
    return [(wid, g) for _, wid, g in icons]


def mark_tray_click():
    """Notes a press on a tray icon made outside Program.tray_click."""
    global _last_tray_click
    _last_tray_click = time.monotonic()


class Program:
    """A copy of the program in a folder of its own (`exe`: which build;
    `wine`: the command that starts it; `env`: variables that change where
    it runs, another Wine prefix or font configuration, see
    prefix_without_font and english_system; `title`: how its display
    window's caption starts)."""

    def __init__(self, name, ini=None, words=None, copy_readme=False, exe=EXE, wine=None, env=None, title=MAIN_TITLE):
        self.env = env or {}
        self.title = title
        self.dir = os.path.join(WORK, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.exe = os.path.join(self.dir, "miharuka.exe")
        self.wine = list(wine or [WINE])
        shutil.copy(exe, self.exe)
        if copy_readme:
            shutil.copy(os.path.join(ROOT, "readme.txt"), os.path.join(self.dir, "readme.txt"))
        self.ini_path = os.path.join(self.dir, "set.ini")
        self.words_path = os.path.join(self.dir, "words.txt")
        if ini is not None:
            write_ini(self.ini_path, ini)
        if words is not None:
            write_file(self.words_path, words)
        self.proc = None
        self.icons_before = []
        self.holds = []
        self.immutable = []

    def start(self, wait_tray=True, timeout=30, args=()):
        self.icons_before = [wid for wid, _ in tray_icons()]
        self.proc = subprocess.Popen([*self.wine, self.exe, *args], cwd=self.dir, env={**wine_env(), **self.env},
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self not in _running:
            _running.append(self)
        if wait_tray:
            self.tray = wait_for(self.docked_or_ended, timeout=timeout, what="the tray icon")
        return self

    def docked_or_ended(self):
        """The new tray icon; a program that ended before it docked fails the test at once."""
        if not self.running():
            raise AssertionError(f"the program ended with code {self.proc.returncode} before its tray icon docked")
        return self.find_tray_icon()

    def find_tray_icon(self):
        for wid, g in tray_icons():
            if wid not in self.icons_before:
                return wid
        return None

    def tray_centre(self):
        g = window_geometry(self.tray)
        return g[0] + g[2] // 2, g[1] + g[3] // 2

    def tray_click(self, button=1):
        # Two presses within the double-click time make the second one a
        # double click, which the program rightly ignores: a user's two
        # separate presses are further apart.
        pause = DOUBLE_CLICK_SECONDS - (time.monotonic() - _last_tray_click)
        if pause > 0:
            time.sleep(pause)
        x, y = self.tray_centre()
        click_at(x, y, button)
        mark_tray_click()

    def main_window(self, timeout=15):
        return wait_for(lambda: (viewable_windows_named(self.title) or [None])[0], timeout=timeout,
                        what="the display window")

    def main_window_gone(self, timeout=15):
        wait_for(lambda: not viewable_windows_named(self.title), timeout=timeout, what="the window to hide")

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=20):
        try:
            wait_for(lambda: not self.running(), timeout=timeout, what="the program to end")
        except AssertionError as e:
            raise AssertionError(f"{e}; {keyboard_report()}") from None

    def stop(self):
        if self.running():
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait(timeout=10)

    def hold(self, path):
        """Another program holds `path` open, sharing nothing."""
        tool = os.path.join(TOOLS, "hold_file.exe")
        p = subprocess.Popen([WINE, tool, path], env=wine_env(), stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, text=True)
        self.holds.append(p)
        if self not in _running:
            _running.append(self)
        ready, _, _ = select.select([p.stdout], [], [], 30)
        assert ready, f"timed out after 30s waiting for hold_file to hold {path}"
        line = p.stdout.readline().strip()
        assert line == "held", f"hold_file: {line}"
        return p

    def make_immutable(self, path):
        """Write-protects a file even against root (the tests run as root)."""
        r = run(["chattr", "+i", path], check=False)
        if r.returncode != 0:
            raise Skip(f"chattr +i not possible here: {r.stderr.strip()}")
        self.immutable.append(path)
        if self not in _running:
            _running.append(self)

    def release_holds(self):
        for p in self.holds:
            try:
                p.stdin.close()
                p.wait(timeout=10)
            except Exception:  # noqa: BLE001
                p.kill()
        self.holds = []
        for path in self.immutable:
            run(["chattr", "-i", path], check=False)
        self.immutable = []

    def ini_text(self):
        """set.ini's text: Shift-JIS, or UTF-16 when it starts with its mark."""
        data = read_bytes(self.ini_path)
        if data is None:
            return None
        return data[2:].decode("utf-16-le") if data.startswith(b"\xff\xfe") else data.decode("cp932")

    def ini_values(self):
        """{(section, key): value} as the file holds it now (names lower-cased)."""
        text = self.ini_text() or ""
        values, section = {}, None
        for line in text.splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1].lower()
            elif "=" in line and section is not None:
                k, v = line.split("=", 1)
                values[(section, k.strip().lower())] = v.strip()
        return values


@contextlib.contextmanager
def held_still(program):
    """The program's process stopped for the block, as a hung program: it
    answers no message until the block ends."""
    os.kill(program.proc.pid, signal.SIGSTOP)
    try:
        yield
    finally:
        os.kill(program.proc.pid, signal.SIGCONT)


def message_boxes(env=None):
    """(caption, text, buttons) of each message box on screen; CR shown as |."""
    r = run_tool("read_box.exe", env=env)
    boxes = []
    for line in r.stdout.decode("utf-8", "replace").splitlines():
        parts = line.split("\t")
        if len(parts) == 3:
            boxes.append(tuple(parts))
    return boxes


def wait_message_box(timeout=15, env=None):
    return wait_for(lambda: message_boxes(env), timeout=timeout, what="a message box")[0]


def message_box_window(title="ミハルカ"):
    """The X window of the message box (captioned with the program's title)."""
    for wid in search_windows("--onlyvisible", "--name", f"^{title}$"):
        return wid
    return None


def keyboard_report(env=None):
    """Where a key goes now, as X and Wine see it: said when a key was lost."""
    focus = run(["xdotool", "getwindowfocus"]).stdout.strip()
    if focus.isdigit():
        focus += " " + repr(run(["xdotool", "getwindowname", focus], check=False).stdout.strip())
    pointer = run(["xdotool", "getmouselocation"]).stdout.strip()
    under = pointer.rsplit("window:", 1)[-1]
    if under.isdigit() and under != "0":
        pointer += " " + repr(run(["xdotool", "getwindowname", under], check=False).stdout.strip())
    wine = run_tool("read_box.exe", "--foreground", env=env).stdout.decode("utf-8", "replace").strip()
    return f"X focus {focus}, pointer {pointer}, Wine {wine}"


def press_ok_on_box(title="ミハルカ", env=None):
    wid = wait_for(lambda: message_box_window(title), what="the message box window")
    g = window_geometry(wid)
    move_mouse(g[0] + g[2] // 2, g[1] + g[3] // 2)
    # A key pressed in the moment the box takes the keyboard focus can be
    # lost on the virtual screen: press again, a bounded number of times.
    for attempt in range(3):
        key("Return")
        try:
            wait_for(lambda: not message_boxes(env), timeout=5, what="the message box to close")
            return
        except AssertionError as e:
            if attempt == 2:
                raise AssertionError(f"{e}; {keyboard_report(env)}") from None


def type_text(text, window=None):
    """Types into the window under the pointer (no window manager: focus follows the pointer)."""
    if window is not None:
        g = window_geometry(window)
        move_mouse(g[0] + g[2] // 2, g[1] + g[3] // 2)
    run(["xdotool", "type", "--delay", "60", text])


def paste_text(text, window):
    """Puts text on the clipboard and pastes it into `window` with Ctrl+V, as
    a user pastes a word; xdotool cannot type kanji reliably into Wine."""
    clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1"], stdin=subprocess.PIPE)
    clip.stdin.write(text.encode("utf-8"))
    clip.stdin.close()
    # Wine takes a new X clipboard by itself, some tens of milliseconds after
    # it changes (xclip serves that one read and ends); a Ctrl+V before that
    # pasted the clipboard as it was.
    try:
        clip.wait(timeout=10)
    except subprocess.TimeoutExpired:
        clip.kill()
        raise AssertionError("Wine did not take the new clipboard") from None
    g = window_geometry(window)
    move_mouse(g[0] + g[2] // 2, g[1] + g[3] // 2)
    run(["xdotool", "key", "ctrl+v"])


def run_tool(name, *args, timeout=30, env=None):
    """Runs one of the test tools (64-bit; they read the 32-bit program's windows as well)."""
    command = [WINE, os.path.join(TOOLS, name), *args]
    try:
        return subprocess.run(command, env={**wine_env(), **(env or {})}, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"timed out after {timeout}s waiting for the tool {name} {shlex.join(args)}") from None


def window_states(prefix=MAIN_TITLE, env=None):
    """What a window spy sees of the program's windows (see tests/tools/window_state.cpp).
    A spy sees only the windows of its own Wine prefix: pass the program's env."""
    r = run_tool("window_state.exe", prefix, env=env)
    return [json.loads(line) for line in r.stdout.decode("utf-8").splitlines() if line.strip()]


def display_state(env=None):
    states = window_states(env=env)
    shown = [s for s in states if s["visible"]]
    return (shown or states or [None])[0]


def font_files(family):
    """The machine's font files of a family, as fontconfig lists them."""
    r = run(["fc-list", "--format", "%{file}\t%{family}\n"], check=False)
    files = []
    for line in r.stdout.splitlines():
        path, _, families = line.partition("\t")
        if family.lower() in [f.strip().lower() for f in families.split(",")]:
            files.append(path)
    return files


_prefixes_made = set()


def prefix_without_font(family):
    """Environment for a Wine prefix in which the machine's fonts of `family`
    do not exist. Wine finds the machine's fonts through fontconfig's
    directories and remembers them in its registry (and, for the life of a
    wineserver, in a cache of its own), so hiding them takes both a font
    configuration without their directories and a prefix of its own: a copy
    of the test prefix without their registry entries, made once a run."""
    hidden = {os.path.dirname(f) for f in font_files(family)}
    kept = {}
    for path in run(["fc-list", "--format", "%{file}\n"], check=False).stdout.splitlines():
        folder = os.path.dirname(path)
        if folder not in hidden:
            kept.setdefault(folder, set()).add(os.path.realpath(path))
    # A fontconfig <dir> takes its subfolders too: a folder above the
    # family's is left out, which loses nothing when its fonts are only links
    # to fonts of the folders kept (Debian's fonts-japanese-gothic.ttf).
    def above_hidden(folder):
        return any(h.startswith(folder.rstrip("/") + "/") for h in hidden)
    elsewhere = {f for folder, files in kept.items() if not above_hidden(folder) for f in files}
    for folder in [folder for folder in kept if above_hidden(folder)]:
        if not kept[folder] <= elsewhere:
            raise Skip(f"{folder} holds fonts of its own and a folder of {family}")
        del kept[folder]
    name = "no-" + family.lower()
    conf = os.path.join(WORK, f"fonts-{name}.conf")
    prefix = os.path.join(WORK, f"prefix-{name}")
    os.makedirs(WORK, exist_ok=True)
    with open(conf, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n')
        for folder in sorted(kept):
            f.write(f"  <dir>{folder}</dir>\n")
        f.write(f"  <cachedir>{os.path.join(WORK, 'fontconfig-cache')}</cachedir>\n</fontconfig>\n")
    def without_family(reg_lines):
        return [line for line in reg_lines if family.lower() not in line.lower()]
    copied_prefix(prefix, without_family)
    return {"WINEPREFIX": prefix, "FONTCONFIG_FILE": conf}


def copied_prefix(prefix, edit_registry=None):
    """Makes `prefix` a copy of the test prefix, once a run; `edit_registry`
    gets each registry file's lines and returns the lines to keep."""
    if prefix in _prefixes_made:
        return
    source = wine_env()["WINEPREFIX"]
    if not os.path.exists(os.path.join(source, "system.reg")):
        raise Skip(f"no Wine prefix at {source} to copy")
    # Its own wineserver may still run from a test before: it ends with
    # its last program, and must not write the old registry back.
    run(["/usr/lib/wine/wineserver", "-k"], check=False, env={**wine_env(), "WINEPREFIX": prefix})
    shutil.rmtree(prefix, ignore_errors=True)
    # The system folders (over a gigabyte of Wine's DLLs, which nothing
    # writes while programs run) are linked, not copied: disk and time.
    windows = os.path.join("drive_c", "windows")
    linked = [os.path.join(windows, name) for name in ("system32", "syswow64")
              if os.path.isdir(os.path.join(source, windows, name))]
    shutil.copytree(source, prefix, symlinks=True,
                    ignore=lambda folder, names: [n for n in names
                                                  if os.path.relpath(os.path.join(folder, n), source) in linked])
    for folder in linked:
        run(["cp", "-al", os.path.join(source, folder), os.path.join(prefix, folder)], timeout=300)
    if edit_registry:
        for reg in ("system.reg", "user.reg"):
            path = os.path.join(prefix, reg)
            with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
                lines = f.readlines()
            with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
                f.writelines(edit_registry(lines))
    _prefixes_made.add(prefix)


JAPANESE_NAMED_FACE = "ミハルカ試験明朝"


def english_system():
    """Environment for Wine as on a US-English Windows (code page 1252, an
    English user interface language): a prefix of its own, copied from the
    test prefix once a run, whose windows/Fonts holds a face with Japanese
    names only (see japanese_names_font.py; Wine lists a font put there at
    the next start of a program)."""
    prefix = os.path.join(WORK, "prefix-en")
    new = prefix not in _prefixes_made
    copied_prefix(prefix)
    font = os.path.join(prefix, "drive_c", "windows", "Fonts", "miharuka-test-mincho.ttf")
    if new or not os.path.exists(font):
        source = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"
        if not os.path.exists(source):
            raise Skip(f"{source} (fonts-ipafont) is not installed")
        # Debian's Python, which has fontTools, whichever python3 runs the tests.
        run(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "japanese_names_font.py"), source, font],
            timeout=120)
    return {"WINEPREFIX": prefix, "LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8"}


def set_system_dpi(env, dpi):
    """The system's dots per inch in the prefix of `env`, read by each program at its start."""
    run([WINE, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi),
         "/f"], env={**wine_env(), **env}, timeout=60)


def read_inside(title_prefix, env=None):
    """What the program's own process reads of its windows and open menus
    (see tests/tools/read_inside_hook.cpp): a list of dicts, one per menu
    ({"menu": items}) or window ({"window": title, "children": ...})."""
    r = run_tool("read_inside.exe", title_prefix, env=env)
    assert r.returncode == 0, f"read_inside {title_prefix}: {r.stderr.decode('utf-8', 'replace')}"
    lines = [json.loads(line) for line in r.stdout.decode("utf-8").splitlines() if line.strip()]
    assert lines and lines[-1] == {"end": True}, f"read_inside {title_prefix}: an unfinished report {lines}"
    return lines[:-1]



def client_point(state, x, y):
    """Screen point of a client position of a window the spy described."""
    left, top, width, height = state["rect"]
    border = (width - state["client"][0]) // 2
    caption_and_border = height - state["client"][1] - border
    return left + border + x, top + caption_and_border + y

def program_windows():
    return search_windows("--onlyvisible", "--class", "miharuka.exe")


def open_tray_menu(program, timeout=15):
    """Right press on the tray icon; returns the menu's X window geometry."""
    before = set(program_windows())
    program.tray_click(button=3)

    def menu():
        for wid in program_windows():
            if wid in before:
                continue
            name = window_name(wid) or ""
            if not name.startswith(("ミハルカ", "Miharuka")):
                g = window_geometry(wid)
                if g and g[4] and g[3] > 50:
                    return g
        return None
    return wait_for(menu, timeout=timeout, what="the tray menu")


def menu_keys(program, *keys, timeout=15):
    """Opens the tray menu and picks a command with its access keys."""
    open_tray_menu(program, timeout=timeout)
    for k in keys:
        key(k)


# --- the display and the word list, as a user works them -----------------

def visible_display():
    """The spy's view of the shown display window, or None."""
    return next((s for s in window_states() if s["visible"]), None)


def display_text():
    state = visible_display()
    return state["edit"] if state else None


def show(program, timeout=15):
    """A left press that shows the display; waits until the spy sees it shown."""
    program.tray_click()
    wid = program.main_window(timeout=timeout)
    wait_for(visible_display, timeout=timeout, what="the window spy to see the shown window")
    return wid


def set_display(wid, text, timeout=15):
    """Replaces the display's text as a user does: a click in the box, select
    all, delete, paste. Each step waits for the program to have taken the one
    before (a program under load, or emulated, takes seconds): keys sent
    before the click put the focus in the box go elsewhere, and a paste into
    a box not yet emptied adds to its text."""
    g = window_geometry(wid)
    click_at(g[0] + g[2] // 2, g[1] + g[3] // 2)
    wait_for(lambda: (visible_display() or {}).get("edit_focused"), timeout=timeout,
             what="the click to put the focus in the display's box")
    key("ctrl+a", "BackSpace")
    wait_for(lambda: display_text() == "", timeout=timeout, what="the display's box emptied")
    if text:
        paste_text(text, wid)
    wait_for(lambda: display_text() == text, timeout=timeout, what=f"the display to read {text!r}")


def add_word(program, timeout=15):
    menu_keys(program, "w", "a", timeout=timeout)


def delete_word(program):
    menu_keys(program, "w", "d")


# The Words submenu opens on its first item; its two commands (追加, 削除)
# come before the words, and the keys wrap round from either end.
WORDS_COMMANDS = 2


def pick_word(program, index, timeout=15):
    """Picks the word at `index` of the Words submenu with the arrow keys."""
    menu_keys(program, "w", *["Down"] * (WORDS_COMMANDS + index), "Return", timeout=timeout)


def pick_last_word(program):
    """Words, then up from the first command, which wraps round to the last item."""
    menu_keys(program, "w", "Up", "Return")


# --- other programs beside it -------------------------------------------

class _Helper:
    """A process a test started beside the program, ended at cleanup."""

    def __init__(self, proc):
        self.proc = proc
        _running.append(self)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=10)

    def release_holds(self):
        pass


def clipboard(text):
    """Puts text on the X clipboard, served by xclip until the test ends (or
    until other text replaces it). Wine reads it as CF_UNICODETEXT."""
    p = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], stdin=subprocess.PIPE,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    p.stdin.write(text.encode("utf-8"))
    p.stdin.close()
    helper = _Helper(p)

    def served():
        r = run(["xclip", "-selection", "clipboard", "-o"], check=False, timeout=5)
        return r.returncode == 0 and r.stdout == text
    wait_for(served, timeout=10, interval=0.05, what=f"{text!r} on the clipboard")
    return helper


def hold_hotkey(modifiers, virtual_key):
    """Another program holds a system-wide hotkey (MOD_* bits, VK_* code)
    until the test ends."""
    tool = os.path.join(TOOLS, "hold_hotkey.exe")
    p = subprocess.Popen([WINE, tool, str(modifiers), str(virtual_key)], env=wine_env(), stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, text=True)
    helper = _Helper(p)
    line = p.stdout.readline().strip()
    assert line == "held", f"hold_hotkey: {line}"
    return helper
