"""The record window as a learner opens it: a year of reviews in
reviews.csv beside the program, the Study submenu's 学習の記録(&T), the
window on the screen with its heat map (the busiest days in the darkest
green, today framed), its bars and figures, Esc closing it; the
screenshot the README shows."""
import os
import random
import subprocess
import time

import harness
from harness import Program, Shot, wait_for, window_geometry

TITLE = "学習の記録"
HEADER = "card_id,review_time,review_rating,review_state,review_duration"
# The picture's colours (src/record/record_drawing.h).
DARKEST = (20, 88, 40)
NO_ANSWER = (232, 234, 237)
TODAY_FRAME = (230, 110, 0)
BAR = (96, 150, 214)
CARDS = ("日一人年大十二本中長出三時行見月後前生五間上東四今金九入学高円子外八六下来気小七山話女北午百書先名川千"
         "水半男西電校語土木聞食車何南万毎白天母火右読友左休父雨")
DAY_MS = 86_400_000


def realistic_log(now_ms, seed=30):
    """A year of a learner's answers: busier and quieter days, a few weeks
    missed, the last 23 days in a row up to today; new cards come in,
    about one answer in ten is Again."""
    rnd = random.Random(seed)
    lines = [HEADER]
    started = {}
    for back in range(330, -1, -1):
        if back > 23 and (back // 7) % 9 == 4:
            continue  # a week away
        if back > 23 and rnd.random() < 0.12:
            continue
        count = max(1, int(rnd.gauss(28, 14)))
        day_start = now_ms - back * DAY_MS
        for i in range(count):
            card = CARDS[rnd.randrange(len(CARDS))]
            state = 2 if card in started else 0
            started.setdefault(card, back)
            rating = 1 if rnd.random() < 0.1 else rnd.choice((2, 3, 3, 3, 3, 4))
            at = day_start - i * 20_000
            lines.append(f"r:{card},{at},{rating},{state},{rnd.randrange(2000, 9000)}")
    return "\r\n".join(lines) + "\r\n"


def colour_in(shot, rect, colour):
    return shot.count(rect, colour, tolerance=4) > 0


def test_the_record_opens_from_the_study_menu_shows_the_year_and_closes_with_esc():
    p = Program("record", ini="[MostTop]\nis=0\n")
    now_ms = int(time.time() * 1000)
    harness.write_file(os.path.join(p.dir, "reviews.csv"), realistic_log(now_ms).encode("utf-8"))
    p.start()
    harness.menu_keys(p, "l", "t")  # 学習(&L), 学習の記録(&T)
    wid = wait_for(lambda: harness.viewable_windows_named(TITLE), what="the record window on the screen")[0]
    g = window_geometry(wid)
    rect = (g[0], g[1], g[0] + g[2], g[1] + g[3])

    def painted():
        shot = Shot()
        return shot if all(colour_in(shot, rect, c) for c in (DARKEST, NO_ANSWER, TODAY_FRAME, BAR)) else None
    wait_for(painted, timeout=15, interval=0.3,
             what="the record painted: the darkest and the empty cells, today's frame, the bars")
    shot = Shot("record")
    crop = os.path.join(harness.SHOTS, "record-window.png")
    subprocess.run(["convert", shot.path, "-crop", f"{g[2]}x{g[3]}+{g[0]}+{g[1]}", "+repage", crop],
                   check=True, timeout=30)
    harness.key("Escape", window=wid)
    wait_for(lambda: not harness.viewable_windows_named(TITLE), what="the record window closed by Esc")
    assert p.running(), "Esc closed the program"
