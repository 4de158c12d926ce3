"""Takes every figure of the benchmark in one run, each beside its floor,
and writes them as JSON (see report.py for the table).

    measure.py OUT.json --build BUILD --work DIR [--runs N] [--presses N] [--rounds N]

BUILD is the project's build folder, with x64/miharuka.exe, x86/miharuka.exe
and the benchmark programs in x64/bench/.

Runs under Wine on $DISPLAY, which must have a tray (trayer); $WINEPREFIX
and the other Wine variables come from the environment. The two programs
of a figure take turns, run by run, so that a slow spell of a shared
machine falls on both.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11  # noqa: E402

WINE = os.environ.get("WINE", "/usr/lib/wine/wine64")
GREEN = 0x00FF00            # the text colour of the tray-press figure
WORD = "薔薇鬱蒼"
# The display window's caption (IDS_MAIN_CAPTION), which the tray-press floor
# takes too: its frame is then the same, text and all.
CAPTION = "ミハルカ ～画数の多い漢字もクッキリ見えます～ ミハルカ開発"
FACE = "IPAex明朝"
WINDOW = (80, 100, 1100, 300)  # left, top, width, height of the shown window
DOUBLE_CLICK_GAP = 0.7       # presses closer than this would make a double click


def now():
    return time.perf_counter()


def wait_for(predicate, timeout, what, interval=0.002):
    deadline = now() + timeout
    while now() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    raise RuntimeError(f"timed out after {timeout} s waiting for {what}")


def trayer_windows():
    r = subprocess.run(["xdotool", "search", "--class", "trayer"], capture_output=True, text=True)
    windows = [int(w) for w in r.stdout.split()]
    if not windows:
        raise RuntimeError("no tray (trayer) on $DISPLAY")
    return windows


def fresh_dir(path, files):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    for source in files:
        shutil.copy(source, path)
    return path


class Program:
    """One copy of a program in a folder of its own, started under Wine."""

    def __init__(self, display, trays, folder, exe, args=()):
        self.display, self.trays, self.folder = display, trays, folder
        self.exe = os.path.join(folder, os.path.basename(exe))
        self.args = list(args)
        self.proc = None
        self.icon = None

    def start(self):
        """Starts it; returns the seconds from launch to its icon docked."""
        before = set(self.display.docked_icons(self.trays))
        t0 = now()
        self.proc = subprocess.Popen([WINE, self.exe, *self.args], cwd=self.folder,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def docked():
            if self.proc.poll() is not None:
                raise RuntimeError(f"{self.exe} ended before its icon was docked")
            icons = self.display.docked_icons(self.trays)
            return next(((w, g) for w, g in icons.items() if w not in before), None)
        self.icon = wait_for(docked, 60, f"the tray icon of {self.exe}", interval=0.001)
        return now() - t0

    def icon_centre(self):
        g = self.display.geometry(self.icon[0]) or self.icon[1]
        return g[0] + g[2] // 2, g[1] + g[3] // 2

    def memory(self):
        """The Wine process's memory from /proc, in KiB."""
        values = {}
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "RssAnon", "RssFile"):
                    values[key] = int(rest.split()[0])
        return values

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=20)
        if self.icon:
            wid = self.icon[0]
            wait_for(lambda: wid not in self.display.docked_icons(self.trays), 20, "the icon to go", 0.01)
        self.proc = self.icon = None


def turn_order(names, run):
    """The order of one round: rotated by the round and reversed every other
    round, so that each program starts first, last, and after each of the
    others in turn (what the one before leaves to clean up falls on all)."""
    shift = run % len(names)
    order = names[shift:] + names[:shift]
    return order[::-1] if (run // len(names)) % 2 else order


def median(values):
    return statistics.median(values) if values else None


# --- 1 and 4: start-up to the docked icon, memory after it ---------------

def startup(display, trays, build, work, runs, settle, compare=None):
    """Figures 1 and 4. The program and two floors take turns: the minimal
    tray program (figure 1's floor) and the same with the program's
    manifest and an edit box (figure 4's floor). Memory is read `settle`
    seconds after the icon is docked, once the start-up's work is done;
    `compare` adds other builds of the program (name: exe)."""
    exes = {"real": os.path.join(build, "x64", "miharuka.exe"),
            "floor": os.path.join(build, "x64", "bench", "minimal_tray.exe"),
            "memory_floor": os.path.join(build, "x64", "bench", "edit_tray.exe"), **(compare or {})}
    programs = {name: Program(display, trays, fresh_dir(os.path.join(work, f"startup-{name}"), [exe]), exe)
                for name, exe in exes.items()}
    names = list(programs)
    samples = {name: [] for name in names}
    memory = {name: [] for name in names}
    # One start of each first, not counted: Wine's own start-up (its
    # services, the desktop process that owns the tray icons) and the page
    # cache.
    for run in range(-1, runs):
        for name in turn_order(names, run):
            program = programs[name]
            for leftover in ("set.ini", "words.txt"):  # no set.ini: resident mode, icon only
                if os.path.exists(os.path.join(program.folder, leftover)):
                    os.remove(os.path.join(program.folder, leftover))
            try:
                seconds = program.start()
                time.sleep(settle)
                used = program.memory()
            finally:
                program.stop()
            if run >= 0:
                samples[name].append(seconds)
                memory[name].append(used)
    return {"startup_s": samples, "memory_kib": memory, "memory_after_s": settle}


# --- 2: tray press to the window painted with the word -------------------

def write_settings(folder):
    """set.ini and words.txt of the shown window: green text on black in an
    installed font, and the one saved word."""
    left, top, width, height = WINDOW
    ini = (f"[Size]\nX={width}\nY={height}\n[Pos]\nX={left}\nY={top}\n[MostTop]\nis=1\n[Jotyu]\nis=1\n"
           f"[Color]\nBack=0\nFore={GREEN}\n[Font]\nName={FACE}\n")  # 0x00FF00 is green as 0xBBGGRR too
    with open(os.path.join(folder, "set.ini"), "wb") as f:
        f.write(ini.replace("\n", "\r\n").encode("cp932"))
    with open(os.path.join(folder, "words.txt"), "wb") as f:
        f.write(b"\xff\xfe" + (WORD + "\r\n").encode("utf-16-le"))


class Presser:
    def __init__(self, display):
        self.display = display
        self.last = 0.0

    def press(self, program, button=1):
        """Presses on the program's tray icon; returns the moment of the press."""
        x, y = program.icon_centre()
        self.display.move_pointer(x, y)
        gap = DOUBLE_CLICK_GAP - (now() - self.last)
        time.sleep(max(gap, 0.05))
        t = now()
        self.display.press(button)
        self.last = now()
        return t


def text_band():
    """Four rows across the middle of the text: read every millisecond, a
    larger band (40 rows, 170 kB a read) kept a processor of this 2-processor
    machine busy copying and counting pixels, which the measured programs
    then waited for."""
    left, top, width, height = WINDOW
    return (left + 8, top + height // 2 - 2, width - 16, 4)


def painted(display, pressed_at, timeout=15, still=0.4):
    """Polls a band across the window until the green text stops changing;
    returns (seconds from the press to 90 % of the final green, final count)."""
    band = text_band()
    samples = []
    changed_at = pressed_at
    deadline = pressed_at + timeout
    while now() < deadline:
        t = now()
        count = display.count_pixels(band, GREEN)
        if samples and count != samples[-1][1]:
            changed_at = t
        samples.append((t, count))
        if count > 0 and t - changed_at >= still:
            break
        time.sleep(0.001)
    final = samples[-1][1]
    if final <= 0:
        return None, 0
    first = next(t for t, c in samples if c >= 0.9 * final)
    return first - pressed_at, final


def pick_word(display, presser, program):
    """Puts the saved word on the hidden window: tray menu, Words, the word.
    The floor's menu has the word as its only item, which the same keys pick:
    each then presses from the same state, its hidden window the foreground
    one."""
    presser.press(program, button=3)
    time.sleep(0.6)
    subprocess.run(["xdotool", "key", "--delay", "80", "w", "Down", "Down", "Return"], check=True)
    time.sleep(0.8)  # the menu closed and its windows gone before the timed press


def tray_press(display, trays, build, work, presses, compare=None):
    """Figure 2; `compare` adds other builds of the program (name: exe),
    pressed in turn with the two."""
    exes = {"real": os.path.join(build, "x64", "miharuka.exe"), **(compare or {})}
    floor_exe = os.path.join(build, "x64", "bench", "plain_paint.exe")
    programs = {}
    for name, exe in exes.items():
        folder = fresh_dir(os.path.join(work, f"press-{name}"), [exe])
        write_settings(folder)
        programs[name] = Program(display, trays, folder, exe)
    left, top, width, height = WINDOW
    programs["floor"] = Program(display, trays, fresh_dir(os.path.join(work, "press-floor"), [floor_exe]), floor_exe,
                                [str(left), str(top), str(width), str(height), str(GREEN), "0", FACE, WORD, CAPTION])
    names = list(programs)
    presser = Presser(display)
    samples = {name: [] for name in names}
    pixels = {name: [] for name in names}
    try:
        for program in programs.values():
            program.start()
        time.sleep(1)
        for run in range(-1, presses):  # the first show of each is not counted
            for name in turn_order(names, run):
                program = programs[name]
                pick_word(display, presser, program)
                t0 = presser.press(program)
                seconds, final = painted(display, t0)
                if seconds is None:
                    raise RuntimeError(f"{name}: no text painted after the tray press")
                presser.press(program)  # hide again
                wait_for(lambda: display.count_pixels(text_band(), GREEN) == 0, 15, "the window to hide", 0.01)
                time.sleep(0.2)
                if run >= 0:
                    samples[name].append(seconds)
                    pixels[name].append(final)
    finally:
        for program in programs.values():
            program.stop()
    return {"press_s": samples, "press_pixels": pixels}


# --- 3: resize against repaint, in-process ------------------------------

def resize(build, work, rounds):
    exe = os.path.join(build, "x64", "bench", "resize_bench.exe")
    folder = fresh_dir(os.path.join(work, "resize"), [exe])
    write_settings(folder)
    r = subprocess.run([WINE, os.path.join(folder, "resize_bench.exe"), str(rounds), "10"], cwd=folder,
                       capture_output=True, timeout=240)
    out = r.stdout.decode("utf-8", "replace")
    if r.returncode != 0:
        raise RuntimeError(f"resize_bench failed ({r.returncode}): {out} {r.stderr.decode(errors='replace')}")
    figures = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[0].endswith("_us"):
            figures[parts[0][:-3]] = {"us": float(parts[1]), "ratio": float(parts[3])}
        elif parts:
            figures[parts[0]] = " ".join(parts[1:])
    return {"resize": figures}


# --- 5: sizes -------------------------------------------------------------

def sizes(build):
    result = {}
    for arch in ("x64", "x86"):
        path = os.path.join(build, arch, "miharuka.exe")
        result[arch] = os.path.getsize(path) if os.path.exists(path) else None
    floor = os.path.join(build, "x64", "bench", "minimal_tray.exe")
    result["minimal_tray_x64"] = os.path.getsize(floor) if os.path.exists(floor) else None
    return {"size_bytes": result}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--presses", type=int, default=10)
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--settle", type=float, default=3.0, help="seconds after the icon is docked before memory is read")
    parser.add_argument("--only", default="startup,press,resize,sizes")
    parser.add_argument("--compare", action="append", default=[], metavar="NAME=EXE",
                        help="another build of the program, measured in turn with it (figures 1, 2 and 4)")
    a = parser.parse_args()
    a.build, a.work = os.path.abspath(a.build), os.path.abspath(a.work)
    display = x11.Display(os.environ.get("DISPLAY"))
    trays = trayer_windows()
    wanted = a.only.split(",")
    compare = dict(c.split("=", 1) for c in a.compare)
    results = {"runs": a.runs, "presses": a.presses, "rounds": a.rounds}
    started = now()
    if "startup" in wanted:
        results.update(startup(display, trays, a.build, a.work, a.runs, a.settle, compare))
        print(f"start-up and memory: {now() - started:.0f} s", file=sys.stderr, flush=True)
    if "press" in wanted:
        results.update(tray_press(display, trays, a.build, a.work, a.presses, compare))
        print(f"tray press: {now() - started:.0f} s", file=sys.stderr, flush=True)
    if "resize" in wanted:
        results.update(resize(a.build, a.work, a.rounds))
        print(f"resize: {now() - started:.0f} s", file=sys.stderr, flush=True)
    if "sizes" in wanted:
        results.update(sizes(a.build))
    with open(a.out, "w") as f:
        json.dump(results, f, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    main()
