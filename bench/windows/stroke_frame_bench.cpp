// One frame of a play of the strokes against a plain repaint of the same
// window showing the same characters as text, in-process, the display
// window over the whole work area (1280 x 800 on the test screen) with
// 薔薇鬱蒼. Prints medians over the rounds of the time per operation and
// their ratio to the repaint:
//   repaint_us   the box invalidated and painted (the text, its font made)
//   frame_us     a timer tick of a running play and the paint it asks for:
//                mostly a stroke growing, now and then one finished (the
//                picture of the drawn strokes made again); the play starts
//                over when it ends
//   step_us      → and its paint: the picture of the drawn strokes made
//                again every time (the worst frame)
//   stroke_frame_bench.exe [rounds] [operations per round]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "display_bench.h"
#include "display/main_form.h"
#include "forms/application.h"
#include "settings/program_dir.h"
#include "kanji/stroke_canvas.h"

namespace {

using bench::Median;
using bench::Now;

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 15;
  const int ops = argc > 2 ? _wtoi(argv[2]) : 20;

  forms::TApplication application;
  display::TfrmMain& form = bench::StartDisplay(application);
  // The build leaves strokes.dat one folder up from the benchmarks.
  form.kanji.Strokes() = display::StrokeData(settings::ProgramDir() + L"..\\strokes.dat");
  form.ShowAndReload();
  form.edt.SetText(L"薔薇鬱蒼");
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  form.SetBounds(work.left, work.top, work.right - work.left, work.bottom - work.top);
  const auto settle = [&] {
    UpdateWindow(form.Handle());
    application.ProcessMessages();
    GdiFlush();
  };
  for (int i = 0; i < 10; ++i) settle();

  display::TStrokeCanvas& canvas = form.kanji.canvas;
  const auto repaint = [&] {
    InvalidateRect(form.edt.Handle(), nullptr, TRUE);
    UpdateWindow(form.edt.Handle());
    GdiFlush();
  };
  const auto frame = [&] {
    if (!canvas.Playback().Playing()) SendMessageW(canvas.Handle(), WM_KEYDOWN, VK_SPACE, 0);
    Sleep(1);  // the clock moves between frames, as between timer ticks
    SendMessageW(canvas.Handle(), WM_TIMER, display::TStrokeCanvas::kFrameTimer, 0);
    UpdateWindow(canvas.Handle());
    GdiFlush();
  };
  const auto step = [&] {
    if (canvas.Playback().Finished()) SendMessageW(canvas.Handle(), WM_KEYDOWN, VK_HOME, 0);
    SendMessageW(canvas.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    UpdateWindow(canvas.Handle());
    GdiFlush();
  };
  std::vector<double> repaints, frames, steps, sleeps;
  for (int round = 0; round < rounds; ++round) {
    form.kanji.LeaveCanvas();
    settle();
    double start = Now();
    for (int i = 0; i < ops; ++i) repaint();
    repaints.push_back((Now() - start) / ops);

    form.kanji.PlayStrokes();
    settle();
    start = Now();
    for (int i = 0; i < ops; ++i) Sleep(1);
    sleeps.push_back((Now() - start) / ops);
    start = Now();
    for (int i = 0; i < ops; ++i) frame();
    frames.push_back((Now() - start) / ops);
    start = Now();
    for (int i = 0; i < ops; ++i) step();
    steps.push_back((Now() - start) / ops);
  }
  RECT client{};
  GetClientRect(canvas.Handle(), &client);
  const double floor = Median(repaints);
  // The frames' one-millisecond sleeps are taken off: they stand for the
  // time between ticks, not for work.
  const double frameWork = std::max(Median(frames) - Median(sleeps), 0.0);
  std::printf("canvas %ldx%ld\n", client.right, client.bottom);
  std::printf("repaint_us %.1f ratio 1.00\n", floor * 1e6);
  std::printf("frame_us %.1f ratio %.2f\n", frameWork * 1e6, frameWork / floor);
  std::printf("step_us %.1f ratio %.2f\n", Median(steps) * 1e6, Median(steps) / floor);
  return 0;
}
