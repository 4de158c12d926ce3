// The handwriting pad in-process, beside a plain repaint of the display's
// box (the floor the other in-process benchmarks use), on the test screen:
//   strokes_file_ms  strokes.dat read, as the tray menu's opening reads it
//   kanjidic_file_ms  kanjidic.dat read (a part of the first opening,
//                 taken out of open_ms here; the facts strip reads it too)
//   open_ms       the pad's first opening: the recogniser's thread started, the window made, placed,
//                 shown and painted (once a process)
//   ready_ms      from the same start until the recogniser is made (on
//                 its own thread); recogniser_ms: making one, on this one
//   repaint_us    the display's box invalidated and painted
//   move_us       one mouse move while drawing: the new piece of ink drawn
//                 and put on the screen
//   pen_up15_ms   the pen up that ends a 15-stroke drawing: recognised and
//                 the list refilled and painted
//   pen_up29_ms   the same for 鬱's 29 strokes
//   recognise15_ms, recognise29_ms  the recogniser alone on the same
//                 drawings: the rest of a pen up is the pad's own
// Drawings are the characters' strokes from strokes.dat, sampled as a
// mouse reports them. Medians over the rounds.
//   draw_pad_bench.exe [rounds]
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/stroke_data.h"
#include "display/main_form.h"
#include "display_bench.h"
#include "draw/draw_form.h"
#include "forms/application.h"
#include "settings/program_dir.h"

namespace {

using bench::Median;
using bench::Now;

// A character's strokes as mouse positions in the area's client pixels:
// each Bezier segment at eight points.
std::vector<std::vector<POINT>> Drawing(const core::StrokeTable& table, char32_t c, int side) {
  std::vector<std::vector<POINT>> strokes;
  const auto paths = table.Find(c);
  if (!paths) return strokes;
  const auto pixel = [side](const core::StrokePoint& p) {
    return POINT{static_cast<LONG>(std::lround(p.x / core::kStrokeBox * side)),
                 static_cast<LONG>(std::lround(p.y / core::kStrokeBox * side))};
  };
  for (const core::StrokePath& path : *paths) {
    std::vector<POINT>& points = strokes.emplace_back();
    points.push_back(pixel(path.start));
    core::StrokePoint at = path.start;
    for (const core::StrokeSegment& s : path.segments) {
      for (int i = 1; i <= 8; ++i) {
        const double t = i / 8.0, u = 1 - t;
        const core::StrokePoint p{u * u * u * at.x + 3 * u * u * t * s.control1.x + 3 * u * t * t * s.control2.x + t * t * t * s.end.x,
                                  u * u * u * at.y + 3 * u * u * t * s.control1.y + 3 * u * t * t * s.control2.y + t * t * t * s.end.y};
        points.push_back(pixel(p));
      }
      at = s.end;
    }
  }
  return strokes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 15;
  forms::TApplication application;
  display::TfrmMain& form = bench::StartDisplay(application);
  // The build leaves the data one folder up from the benchmarks.
  form.kanji.Strokes() = display::StrokeData(settings::ProgramDir() + L"..\\strokes.dat");
  form.kanji.Data() = display::KanjiData(settings::ProgramDir() + L"..\\kanjidic.dat");
  form.ShowAndReload();
  form.edt.SetText(L"薔薇鬱蒼");
  const auto settle = [&] {
    application.ProcessMessages();
    GdiFlush();
  };
  settle();

  // The tray menu reads strokes.dat as it opens (its item is greyed
  // without): the opening finds it read.
  double start = Now();
  form.UpdateDrawItem();
  const double strokesFile = Now() - start;
  start = Now();
  form.kanji.Data().Table();
  const double factsFile = Now() - start;
  start = Now();
  application.CreateForm(draw::frmDraw, form);
  const double made = Now() - start;
  draw::frmDraw->ShowPad();
  UpdateWindow(draw::frmDraw->Handle());
  GdiFlush();
  const double open = Now() - start;
  draw::TfrmDraw& pad = *draw::frmDraw;
  // Until the references are made on their thread.
  pad.Recogniser();
  const double ready = Now() - start;
  start = Now();
  { const core::HandwritingRecogniser again(form.kanji.Strokes().Table(), &form.kanji.Data().Table()); }
  const double recogniser = Now() - start;
  pad.SetBounds(40, 40, 380, 560);
  settle();

  const int side = pad.area.Side();
  const auto& table = form.kanji.Strokes().Table();
  // 15 strokes: 確 (as 曜 or 線 would do); 29: 鬱.
  const auto fifteen = Drawing(table, U'確', side);
  const auto twentyNine = Drawing(table, U'鬱', side);
  const auto drawAll = [&](const std::vector<std::vector<POINT>>& strokes, std::size_t count) {
    for (std::size_t s = 0; s < count; ++s) {
      pad.area.Press(strokes[s].front());
      for (std::size_t i = 1; i < strokes[s].size(); ++i) pad.area.Move(strokes[s][i]);
      pad.area.Release();
    }
  };
  const auto penUp = [&](const std::vector<std::vector<POINT>>& strokes) {
    pad.btnClearClick();
    drawAll(strokes, strokes.size() - 1);
    const std::vector<POINT>& last = strokes.back();
    pad.area.Press(last.front());
    for (std::size_t i = 1; i < last.size(); ++i) pad.area.Move(last[i]);
    settle();
    const double began = Now();
    pad.area.Release();
    UpdateWindow(pad.lstCandidates.Handle());
    GdiFlush();
    return Now() - began;
  };

  // The recogniser alone on the same drawings, as the pad hands them over.
  const auto recogniseOnly = [&](const std::vector<std::vector<POINT>>& strokes) {
    std::vector<core::InkStroke> drawing;
    for (const auto& stroke : strokes) {
      auto& ink = drawing.emplace_back();
      for (const POINT& p : stroke) ink.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    const double began = Now();
    pad.Recogniser().Recognise(drawing, draw::kMaxCandidates);
    return Now() - began;
  };
  std::vector<double> repaints, moves, up15, up29, only15, only29;
  for (int round = 0; round < rounds; ++round) {
    start = Now();
    for (int i = 0; i < 20; ++i) {
      InvalidateRect(form.edt.Handle(), nullptr, TRUE);
      UpdateWindow(form.edt.Handle());
      GdiFlush();
    }
    repaints.push_back((Now() - start) / 20);

    // A long stroke back and forth across the square, a move at a time.
    pad.btnClearClick();
    settle();
    pad.area.Press(POINT{side / 10, side / 10});
    start = Now();
    const int steps = 100;
    for (int i = 1; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      pad.area.Move(POINT{static_cast<LONG>(side * (0.1 + 0.8 * t)), static_cast<LONG>(side * (0.5 + 0.4 * std::sin(t * 12)))});
    }
    GdiFlush();
    moves.push_back((Now() - start) / steps);
    pad.area.Release();

    up15.push_back(penUp(fifteen));
    up29.push_back(penUp(twentyNine));
    only15.push_back(recogniseOnly(fifteen));
    only29.push_back(recogniseOnly(twentyNine));
  }
  const double floor = Median(repaints);
  std::printf("area %dx%d, %zu and %zu strokes\n", side, side, fifteen.size(), twentyNine.size());
  std::printf("kanjidic_file_ms %.1f made_ms %.1f\n", factsFile * 1e3, made * 1e3);
  std::printf("strokes_file_ms %.1f open_ms %.1f ready_ms %.1f recogniser_ms %.1f\n", strokesFile * 1e3, open * 1e3,
              ready * 1e3, recogniser * 1e3);
  std::printf("repaint_us %.1f ratio 1.00\n", floor * 1e6);
  std::printf("move_us %.1f ratio %.2f\n", Median(moves) * 1e6, Median(moves) / floor);
  std::printf("pen_up15_ms %.2f ratio %.2f\n", Median(up15) * 1e3, Median(up15) / floor);
  std::printf("pen_up29_ms %.2f ratio %.2f\n", Median(up29) * 1e3, Median(up29) / floor);
  std::printf("recognise15_ms %.2f recognise29_ms %.2f\n", Median(only15) * 1e3, Median(only29) * 1e3);
  return 0;
}
