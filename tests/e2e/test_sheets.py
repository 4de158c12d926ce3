"""Practice sheets printed for real: 小学1年 gone through, its sheet opened
from the tray menu, the preview's pages, Print in the system's dialog, and
the pages the spooler hands to the PDF printer of the test's CUPS
(scripts/print-service.sh) read back from the PDF: the page count, the rows
and boxes where an A4 sheet has them, the model's ink inside its box, the
dashed guides, the trace copies lighter than the model. Screenshots: the
preview, and the printed first page."""
import glob
import os
import shutil
import subprocess
import time

import harness
from harness import Program, Shot, wait_for

GRADE1 = "小学1年"
PDF_DIR = os.path.join(os.environ.get("HOME", "/root"), "PDF")
STROKES = os.path.join(os.path.dirname(harness.EXE), "strokes.dat")
# The page read back, in pixels a millimetre.
DPMM = 150 / 25.4
# An A4 sheet: rows of ten 18 mm boxes between 15 mm from each side, the
# first row 24 mm from the top (10 mm margin, 14 mm header), a row every
# 22 mm, eleven on a page.
BOX, LEFT, TOP, PITCH, ROWS, COLUMNS = 18.0, 15.0, 24.0, 22.0, 11, 10


def printer_ready():
    r = subprocess.run(["lpstat", "-d"], capture_output=True, text=True, timeout=10, env={**os.environ, "LC_ALL": "C"})
    return "MiharukaPDF" in r.stdout and shutil.which("pdftoppm") and shutil.which("pdfinfo")


def sheet_window(caption):
    return wait_for(lambda: harness.search_windows("--onlyvisible", "--name", "^" + caption), timeout=20,
                    what=f"the sheet window named {caption!r}")[0]


def new_pdf(before):
    """A PDF that was not there before, once the printer has finished it."""
    for path in glob.glob(os.path.join(PDF_DIR, "*.pdf")):
        if path in before:
            continue
        size = os.path.getsize(path)
        time.sleep(0.3)
        if size > 0 and size == os.path.getsize(path):
            return path
    return None


class Page:
    """A page of the PDF as greys, 0 black to 255 white."""

    def __init__(self, pdf, number, name):
        stem = os.path.join(harness.WORK, name)
        subprocess.run(["pdftoppm", "-f", str(number), "-l", str(number), "-r", "150", "-gray", "-singlefile",
                        pdf, stem], check=True, timeout=60)
        with open(stem + ".pgm", "rb") as f:
            self.width, self.height, self.grey = harness.netpbm(f.read())
        self.path = stem + ".png"
        subprocess.run(["convert", stem + ".pgm", self.path], check=True, timeout=60)

    def at(self, x_mm, y_mm):
        x, y = round(x_mm * DPMM), round(y_mm * DPMM)
        return self.grey[y * self.width + x]

    def darkest(self, x0, y0, x1, y1):
        """The darkest grey of a rectangle given in millimetres."""
        darkest = 255
        for y in range(round(y0 * DPMM), round(y1 * DPMM)):
            row = self.grey[y * self.width + round(x0 * DPMM):y * self.width + round(x1 * DPMM)]
            darkest = min(darkest, min(row))
        return darkest

    def line_down(self, x_mm, y0, y1, darker_than=128):
        """The share of a vertical line's pixels (a 0.5 mm strip) darker than a grey."""
        hits = total = 0
        for y in range(round(y0 * DPMM), round(y1 * DPMM)):
            total += 1
            xs = range(round((x_mm - 0.25) * DPMM), round((x_mm + 0.25) * DPMM) + 1)
            hits += any(self.grey[y * self.width + x] < darker_than for x in xs)
        return hits / total

    def runs_down(self, x_mm, y0, y1, darker_than=230):
        """How many separate dark stretches a vertical strip crosses: a dashed line has many."""
        runs, inside = 0, False
        for y in range(round(y0 * DPMM), round(y1 * DPMM)):
            xs = range(round((x_mm - 0.25) * DPMM), round((x_mm + 0.25) * DPMM) + 1)
            dark = any(self.grey[y * self.width + x] < darker_than for x in xs)
            runs += dark and not inside
            inside = dark
        return runs


def test_grade1_prints_through_the_spooler_as_eight_a4_pages_with_its_rows_boxes_and_greys():
    if not printer_ready():
        raise harness.Skip("no CUPS PDF printer as the default (scripts/print-service.sh) or no poppler-utils")
    ini = "[Size]\nX=560\nY=300\n[Pos]\nX=60\nY=40\n[MostTop]\nis=0\n"
    p = Program("sheets-grade1", ini=ini)
    shutil.copy(harness.KANJIDIC, p.dir)
    shutil.copy(STROKES, p.dir)
    p.start()
    harness.menu_keys(p, "l", "1")  # 学習(&L), 小学1年(&1)
    wait_for(lambda: harness.search_windows("--onlyvisible", "--name", f"^{GRADE1} 1/80"), what="小学1年 studied")
    harness.menu_keys(p, "r")  # 練習シートを印刷(&R)...
    wid = sheet_window("練習シート 1/8")
    harness.key("Right", window=wid)
    sheet_window("練習シート 2/8")
    harness.key("Home", window=wid)
    sheet_window("練習シート 1/8")
    time.sleep(0.5)  # the preview's frame after the caption; the picture is only looked at
    Shot("sheet-preview")

    before = set(glob.glob(os.path.join(PDF_DIR, "*.pdf")))
    harness.key("Return", window=wid)  # 印刷(&P)..., the default button
    dialog = wait_for(lambda: [w for w in harness.program_windows()
                               if (harness.window_name(w) or "").startswith("印刷")],
                      timeout=30, what="the print dialog")[0]
    Shot("sheet-print-dialog")
    harness.key("Return", window=dialog)
    pdf = wait_for(lambda: new_pdf(before), timeout=60, interval=0.5, what=f"the sheet's PDF in {PDF_DIR}")
    # The program went on: the sheet window is back to its caption.
    sheet_window("練習シート 1/8")

    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True, timeout=30).stdout
    pages = int(next(line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")))
    assert pages == 8, info
    page = Page(pdf, 1, "sheet-printed-page1")
    assert abs(page.width / DPMM - 210) < 2 and abs(page.height / DPMM - 297) < 2, (page.width, page.height)

    for row in range(ROWS):
        top = TOP + row * PITCH
        # The frames down the whole row: the model's, the steps' (at most
        # four columns, framed as one), the trace copies' and the empty
        # boxes' to the row's end.
        for column in (0, 1, *range(5, COLUMNS + 1)):
            share = page.line_down(LEFT + column * BOX, top + 1, top + BOX - 1)
            assert share > 0.95, f"row {row + 1}, the frame at column {column}: {share:.2f} of it drawn"
        # Nothing between the rows.
        assert page.darkest(LEFT + 1, top + BOX + 1, LEFT + COLUMNS * BOX - 1, top + PITCH - 1) > 200, f"row {row + 1}"

    # The first row: 日 (four strokes, one column of steps), its model in
    # black inside the model box, the three trace copies after the steps
    # lighter, the empty boxes' guides dashed.
    inset = 2.5
    model = page.darkest(LEFT + inset, TOP + inset, LEFT + BOX - inset, TOP + BOX - inset)
    assert model < 60, f"the model's ink: {model}"
    traces = [page.darkest(LEFT + c * BOX + inset, TOP + inset, LEFT + (c + 1) * BOX - inset, TOP + BOX / 2 - 1)
              for c in (2, 3, 4)]
    for c, grey in zip((2, 3, 4), traces):
        assert model + 60 < grey < 235, f"the trace copy in column {c + 1}: {grey} (model {model})"
    for c in range(5, COLUMNS):
        middle = LEFT + c * BOX + BOX / 2
        runs = page.runs_down(middle, TOP + 0.5, TOP + BOX - 0.5)
        assert runs >= 6, f"the guide down the empty box in column {c + 1} is not dashed: {runs} stretches"
        assert page.darkest(LEFT + c * BOX + inset, TOP + inset, middle - 1, TOP + BOX / 2 - 1) > 200, "empty"
    shutil.copy(page.path, os.path.join(harness.SHOTS, "sheet-printed-page1.png"))
