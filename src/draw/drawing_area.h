#pragma once
// The pad's drawing area: a square of practice paper (light centre guides)
// that takes strokes from the mouse, and from a pen or a finger through the
// pointer messages, and shows them as antialiased ink as they are drawn.
// Its window text names it (手書き欄), for screen readers and tests.
//
// The ink is kept as a picture: a move draws only its new piece on it and
// puts that piece on the screen; the whole picture is drawn anew only when
// strokes are taken away, the size or the colours change.
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/ink_drawing.h"
#include "draw/pointer_input.h"
#include "forms/control.h"
#include "forms/handles.h"
#include "kanji/stroke_painter.h"

namespace draw {

// The ink's width as a share of the square's side: about a brush's width
// on a practice sheet, thinner on a small pad and thicker on a large one.
inline constexpr float kInkWidthShare = 1.0f / 28;

class TDrawingArea : public forms::TControl {
 public:
  explicit TDrawingArea(forms::TForm& owner);

  void SetLook(COLORREF back, COLORREF fore);
  const core::InkDrawing& Ink() const { return ink_; }
  // Take the last stroke or all of them away, and show what is left.
  bool Undo();
  void Clear();

  // The square's side and its top left corner in the client area: the
  // largest square the control holds, in its middle.
  int Side() const;
  POINT Origin() const;
  float InkWidth() const { return static_cast<float>(Side()) * kInkWidthShare; }

  // What the pointer does, in client pixels (the mouse, pen and touch
  // handlers and the benchmarks drive these). `weight`: core::InkWeight.
  void Press(POINT at, float weight = 1);
  void Move(POINT at, float weight = 1);
  void Release();

  // A stroke was finished (the button or the pen up).
  std::function<void()> OnStroke;
  // A key typed in the area, and Alt with a character; true when the pad
  // used it.
  std::function<bool(WPARAM key)> OnKey;
  std::function<bool(WPARAM character)> OnAccessKey;

  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc);
  // The picture at the current size, drawn whole when it is out of date.
  HDC Picture();
  void DrawWhole(HDC dc);
  const display::GdiplusSession& Gdiplus();
  void DrawLine(display::StrokePainter& painter, const core::InkLine& line, std::size_t from) const;
  display::PixelPoint ToPixels(const core::InkDot& dot) const;
  // Draws `line` from its point `from` on the picture and puts the piece
  // of the picture it covers on the screen.
  void ShowPiece(const core::InkLine& line, std::size_t from);
  bool Pointer(UINT message, WPARAM wParam, LPARAM lParam);

  core::InkDrawing ink_;
  std::optional<display::GdiplusSession> gdiplus_;
  PointerInput pointers_;
  std::optional<UINT32> pointer_;  // the pen or finger drawing now
  bool mouseDrawing_ = false;
  COLORREF back_ = RGB(0, 0, 0);
  COLORREF fore_ = RGB(255, 255, 255);

  forms::UniqueBitmap picture_;
  forms::UniqueDc pictureDc_;
  HGDIOBJ pictureDefault_ = nullptr;  // the DC's own bitmap, put back before it goes
  SIZE pictureSize_{};
  bool pictureStale_ = true;
};

}  // namespace draw
