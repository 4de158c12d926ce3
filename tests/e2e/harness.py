"""Drives the real program under Wine on the test session's X display.

Everything here is what a user has: windows on screen, the tray, the mouse
and keyboard (xdotool), screenshots, and the files beside the program.
"""
import os
import shutil
import signal
import subprocess
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
EXE = os.path.join(ROOT, "build", "x64", "miharuka.exe")
WORK = os.path.join(ROOT, "build", "e2e")
WINE = "/usr/lib/wine/wine64"
MAIN_TITLE = "ミハルカ ～画数の多い漢字もクッキリ見えます～"
SHOTS = os.path.join(WORK, "shots")


def wine_env():
    env = dict(os.environ)
    env.setdefault("WINEPREFIX", os.path.join(ROOT, "build", "wineprefix"))
    env["WINEDEBUG"] = "-all"
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    lang = env.get("MIHARUKA_LANG", "ja_JP.UTF-8")
    env["LANG"] = lang
    env["LC_ALL"] = lang
    return env


def run(args, check=True, **kw):
    return subprocess.run(args, check=check, capture_output=True, text=True, **kw)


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


def read_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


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
    for wid in search_windows("--onlyvisible", "--name", "ミハルカ"):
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
    args = ["xdotool", "key"]
    if window is not None:
        args += ["--window", str(window)]
    run(args + list(keys))


def click_at(x, y, button=1):
    run(["xdotool", "mousemove", "--sync", str(x), str(y)])
    run(["xdotool", "click", str(button)])


# --- screenshots ---------------------------------------------------------

class Shot:
    """An RGB screenshot of the whole screen."""

    def __init__(self, name=None):
        r = subprocess.run(["import", "-silent", "-window", "root", "ppm:-"], check=True, capture_output=True)
        data = r.stdout
        # P6 header: magic, width, height, maxval, each separated by white space.
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]
        if name:
            os.makedirs(SHOTS, exist_ok=True)
            self.path = os.path.join(SHOTS, name + ".png")
            subprocess.run(["convert", "ppm:-", self.path], input=data, check=True)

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
    with open(path, "wb") as f:
        f.write(text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp932"))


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


class Program:
    def __init__(self, name, ini=None, words=None, copy_readme=False):
        self.dir = os.path.join(WORK, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.exe = os.path.join(self.dir, "miharuka.exe")
        shutil.copy(EXE, self.exe)
        if copy_readme:
            shutil.copy(os.path.join(ROOT, "readme.txt"), os.path.join(self.dir, "readme.txt"))
        self.ini_path = os.path.join(self.dir, "set.ini")
        self.words_path = os.path.join(self.dir, "words.txt")
        if ini is not None:
            write_ini(self.ini_path, ini)
        if words is not None:
            with open(self.words_path, "wb") as f:
                f.write(words)
        self.proc = None
        self.icons_before = []

    def start(self, wait_tray=True):
        self.icons_before = [wid for wid, _ in tray_icons()]
        self.proc = subprocess.Popen([WINE, self.exe], cwd=self.dir, env=wine_env(),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if wait_tray:
            self.tray = wait_for(self.find_tray_icon, timeout=30, what="the tray icon")
        return self

    def find_tray_icon(self):
        for wid, g in tray_icons():
            if wid not in self.icons_before:
                return wid
        return None

    def tray_centre(self):
        g = window_geometry(self.tray)
        return g[0] + g[2] // 2, g[1] + g[3] // 2

    def tray_click(self, button=1):
        x, y = self.tray_centre()
        click_at(x, y, button)

    def main_window(self, timeout=15):
        return wait_for(lambda: (viewable_windows_named(MAIN_TITLE) or [None])[0], timeout=timeout,
                        what="the display window")

    def main_window_gone(self, timeout=15):
        wait_for(lambda: not viewable_windows_named(MAIN_TITLE), timeout=timeout, what="the window to hide")

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=20):
        wait_for(lambda: not self.running(), timeout=timeout, what="the program to end")

    def stop(self):
        if self.running():
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait(timeout=10)

    def ini_text(self):
        data = read_bytes(self.ini_path)
        return None if data is None else data.decode("cp932")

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
