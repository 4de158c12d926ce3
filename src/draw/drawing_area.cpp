/*
 * Turns mouse, pen and touch messages into strokes and shows them from an off-screen picture. The
 * handlers call Press, Move and Release, which pass points to ink_ as shares of the square's side
 * and draw the new piece through ShowPiece. Painting copies what Picture() returns, which is
 * rebuilt first when pictureStale_ is set or the size differs. pointer_ and mouseDrawing_ tell
 * which input has a stroke under way, and are cleared before that stroke is ended or dropped. Code
 * that changes the look or takes ink away must set pictureStale_ and invalidate.
 */
#include "draw/drawing_area.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "forms/form.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace draw {
namespace {

constexpr wchar_t kAreaClassName[] = L"MiharukaDrawingArea";

// The guides: a seventh of the way from the paper's colour to the ink's.
COLORREF Guide(COLORREF back, COLORREF fore) {
  // Works in whole numbers for each channel: black paper and white ink give 0 + 255 / 7 = 36,
  // white paper and black ink 255 - 36 = 219.
  const auto mix = [](int b, int f) { return static_cast<BYTE>(b + (f - b) / 7); };
  return RGB(mix(GetRValue(back), GetRValue(fore)), mix(GetGValue(back), GetGValue(fore)),
             mix(GetBValue(back), GetBValue(fore)));
}

}  // namespace

TDrawingArea::TDrawingArea(forms::TForm& owner) : TControl(owner) {
  RegisterPaintedClass(kAreaClassName);
  SetNativeClass(kAreaClassName, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0);
  SetText(forms::LoadText(IDS_DRAW_AREA));
}

void TDrawingArea::SetLook(COLORREF back, COLORREF fore) {
  if (back == back_ && fore == fore_) return;
  back_ = back;
  fore_ = fore;
  pictureStale_ = true;
  Invalidate();
}

// At least 1 even for a control of no size, because Press and Move divide by it.
int TDrawingArea::Side() const { return std::max(1, std::min(Width(), Height())); }

// A control of 300 by 200 has a side of 200 and its origin at (50, 0).
POINT TDrawingArea::Origin() const { return POINT{(Width() - Side()) / 2, (Height() - Side()) / 2}; }

display::PixelPoint TDrawingArea::ToPixels(const core::InkDot& dot) const {
  const POINT origin = Origin();
  const float side = static_cast<float>(Side());
  return {static_cast<float>(origin.x) + dot.x * side, static_cast<float>(origin.y) + dot.y * side};
}

bool TDrawingArea::Undo() {
  if (pointer_) pointer_.reset();
  if (mouseDrawing_) {
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: with the flag still
    // set, that handler would call Release for a stroke that is being taken away.
    mouseDrawing_ = false;
    ReleaseCapture();
  }
  if (!ink_.Undo()) return false;
  pictureStale_ = true;
  Invalidate();
  return true;
}

void TDrawingArea::Clear() {
  pointer_.reset();
  if (mouseDrawing_) {
    mouseDrawing_ = false;
    ReleaseCapture();
  }
  ink_.Clear();
  pictureStale_ = true;
  Invalidate();
}

void TDrawingArea::Press(POINT at, float weight) {
  const POINT origin = Origin();
  const float side = static_cast<float>(Side());
  // Shares of the side instead of pixels let the ink scale with the control: with a side of 200
  // and the origin at (50, 0), a press at (150, 50) becomes (0.5, 0.25).
  ink_.Begin(static_cast<float>(at.x - origin.x) / side, static_cast<float>(at.y - origin.y) / side, weight);
  ShowPiece(ink_.Lines().back(), 0);
}

void TDrawingArea::Move(POINT at, float weight) {
  const POINT origin = Origin();
  const float side = static_cast<float>(Side());
  if (!ink_.Extend(static_cast<float>(at.x - origin.x) / side, static_cast<float>(at.y - origin.y) / side, weight)) {
    return;
  }
  // With five points in the line, drawing starts at index 2 and covers the last two segments.
  const core::InkLine& line = ink_.Lines().back();
  // The piece reaches back over the one before: its join is drawn round,
  // and no seam is left between two pieces' ends.
  ShowPiece(line, line.size() >= 3 ? line.size() - 3 : 0);
}

void TDrawingArea::Release() {
  if (!ink_.End()) return;
  // A dot got its short tail.
  const core::InkLine& line = ink_.Lines().back();
  if (line.size() == 2) ShowPiece(line, 0);
  if (OnStroke) OnStroke();
}

void TDrawingArea::ShowPiece(const core::InkLine& line, std::size_t from) {
  if (!Handle() || line.empty()) return;
  HDC picture = Picture();
  if (!picture) return;
  float weight = 0;
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (std::size_t i = from; i < line.size(); ++i) {
    const display::PixelPoint p = ToPixels(line[i]);
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
    weight = std::max(weight, line[i].weight);
  }
  {
    display::StrokePainter painter(Gdiplus(), picture);
    DrawLine(painter, line, from);
  }
  // What the round ends reach, and a pixel of antialiasing around them.
  const int reach = static_cast<int>(std::ceil(InkWidth() * weight / 2)) + 2;
  // Rounded outwards so that no edge pixel is left out. With a side of 252 and weight 1 the ink is
  // about 9 pixels wide, and reach is 5 + 2 = 7.
  const RECT piece{static_cast<LONG>(std::floor(left)) - reach, static_cast<LONG>(std::floor(top)) - reach,
                   static_cast<LONG>(std::ceil(right)) + reach, static_cast<LONG>(std::ceil(bottom)) + reach};
  HDC screen = GetDC(Handle());
  BitBlt(screen, piece.left, piece.top, piece.right - piece.left, piece.bottom - piece.top, picture, piece.left,
         piece.top, SRCCOPY);
  ReleaseDC(Handle(), screen);
}

HDC TDrawingArea::Picture() {
  const SIZE size{std::max(Width(), 1), std::max(Height(), 1)};
  if (!pictureDc_ || size.cx != pictureSize_.cx || size.cy != pictureSize_.cy) {
    // A bitmap cannot be deleted while a DC has it selected, so the DC's own one goes back before
    // the old picture is dropped.
    if (pictureDc_ && pictureDefault_) SelectObject(pictureDc_.Get(), pictureDefault_);
    HDC screen = GetDC(nullptr);
    // Made to match the screen's DC: a new memory DC holds a monochrome bitmap, and a picture made
    // to match that would lose its colours.
    picture_.Reset(CreateCompatibleBitmap(screen, size.cx, size.cy));
    if (!pictureDc_) pictureDc_.Reset(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    if (!picture_ || !pictureDc_) return nullptr;
    pictureDefault_ = SelectObject(pictureDc_.Get(), picture_.Get());
    pictureSize_ = size;
    // A new bitmap has no defined content, so it must be drawn whole before anything is copied
    // from it.
    pictureStale_ = true;
  }
  if (pictureStale_) {
    DrawWhole(pictureDc_.Get());
    pictureStale_ = false;
  }
  return pictureDc_.Get();
}

const display::GdiplusSession& TDrawingArea::Gdiplus() {
  // Loaded with the first ink, not with the pad: the pad shows sooner, and
  // gdiplus.dll is loaded once for the run.
  if (!gdiplus_) gdiplus_.emplace();
  return *gdiplus_;
}

void TDrawingArea::DrawWhole(HDC dc) {
  const RECT all{0, 0, pictureSize_.cx, pictureSize_.cy};
  {
    forms::UniqueBrush around(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
    FillRect(dc, &all, around.Get());
  }
  const POINT origin = Origin();
  const int side = Side();
  const RECT square{origin.x, origin.y, origin.x + side, origin.y + side};
  {
    forms::UniqueBrush paper(CreateSolidBrush(back_));
    FillRect(dc, &square, paper.Get());
  }
  {
    // The cross of practice paper, dashed, and the square's edge.
    forms::UniqueHandle<HPEN, forms::GdiObjectTraits<HPEN>> dashed(CreatePen(PS_DOT, 1, Guide(back_, fore_)));
    forms::ScopedSelect pen(dc, dashed.Get());
    // The gaps of a dotted pen are filled with the background colour, which therefore has to be
    // the paper's.
    SetBkColor(dc, back_);
    MoveToEx(dc, origin.x + side / 2, origin.y, nullptr);
    LineTo(dc, origin.x + side / 2, origin.y + side);
    MoveToEx(dc, origin.x, origin.y + side / 2, nullptr);
    LineTo(dc, origin.x + side, origin.y + side / 2);
    forms::UniqueBrush edge(CreateSolidBrush(Guide(back_, fore_)));
    FrameRect(dc, &square, edge.Get());
  }
  if (ink_.Empty()) return;
  display::StrokePainter painter(Gdiplus(), dc);
  for (const core::InkLine& line : ink_.Lines()) DrawLine(painter, line, 0);
}

void TDrawingArea::DrawLine(display::StrokePainter& painter, const core::InkLine& line, std::size_t from) const {
  // The stretches of one weight go as one line (its joins round); where a
  // pen's pressure changes the width, piece by piece.
  std::size_t start = from;
  // With weights 1, 1, 2, 2 the first pass takes points 0 and 1, adds point 2 and draws at weight
  // 1; the second draws points 2 and 3 at weight 2.
  while (start < line.size()) {
    std::size_t end = start + 1;
    while (end < line.size() && line[end].weight == line[start].weight) ++end;
    std::vector<display::PixelPoint> points;
    points.reserve(end - start + 1);
    for (std::size_t i = start; i < end; ++i) points.push_back(ToPixels(line[i]));
    // The next stretch starts where this one ends: no gap between them.
    if (end < line.size()) points.push_back(ToPixels(line[end]));
    painter.Line(points, InkWidth() * line[start].weight, fore_);
    start = end;
  }
}

void TDrawingArea::Paint(HDC dc) {
  HDC picture = Picture();
  if (picture) BitBlt(dc, 0, 0, pictureSize_.cx, pictureSize_.cy, picture, 0, 0, SRCCOPY);
}

bool TDrawingArea::Pointer(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT32 id = GET_POINTERID_WPARAM(wParam);
  if (pointer_ && *pointer_ != id) return true;  // a second finger draws nothing
  const std::optional<PointerContact> contact = pointers_.PenOrTouch(id, lParam);
  // Neither pen nor finger: false leaves the message to the default handling, and the mouse draws
  // through its button messages.
  if (!contact) return false;
  POINT at = contact->screen;
  ScreenToClient(Handle(), &at);
  const float weight = contact->pressure ? core::InkWeight(*contact->pressure) : 1.0f;
  switch (message) {
    case WM_POINTERDOWN:
      SetFocus();
      pointer_ = id;
      Press(at, weight);
      break;
    case WM_POINTERUPDATE:
      // Updates also come from a pen that only hovers, and from a contact whose stroke Undo or
      // Clear has dropped; neither may draw.
      if (pointer_) Move(at, weight);
      break;
    default:  // up, or taken away
      // Nothing is left to end when the stroke was dropped or has ended already. The position goes
      // unused in this case, since for a lost capture lParam holds a window handle, not
      // coordinates.
      if (!pointer_) break;
      pointer_.reset();
      Release();
      break;
  }
  return true;
}

std::optional<LRESULT> TDrawingArea::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole client area
    case WM_PAINT: {
      forms::ScopedPaint paint(Handle());
      Paint(paint.Dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SIZE:
      pictureStale_ = true;
      InvalidateRect(Handle(), nullptr, FALSE);
      return std::nullopt;
    case WM_POINTERDOWN:
    case WM_POINTERUPDATE:
    case WM_POINTERUP:
    case WM_POINTERCAPTURECHANGED:
      if (Pointer(message == WM_POINTERCAPTURECHANGED ? WM_POINTERUP : message, wParam, lParam)) return 0;
      return std::nullopt;
    case WM_LBUTTONDOWN:
      // Windows can also make mouse messages from a pen or a touch; without this test one stroke
      // could be drawn twice.
      if (FromPenOrTouch()) return 0;
      SetFocus();
      // Keeps the moves coming when the mouse leaves the window. Coordinates can then be negative,
      // which GET_X_LPARAM and GET_Y_LPARAM preserve.
      SetCapture(Handle());
      mouseDrawing_ = true;
      Press(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      if (!mouseDrawing_ || FromPenOrTouch()) return std::nullopt;
      Move(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      if (!mouseDrawing_ || FromPenOrTouch()) return std::nullopt;
      // The button may come up where no move was reported, so the end point is offered to the ink
      // first.
      Move(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Cleared before ReleaseCapture, or the WM_CAPTURECHANGED it sends would end the stroke
      // before the call below does.
      mouseDrawing_ = false;
      ReleaseCapture();
      Release();
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse mid-stroke: the stroke ends where it got to.
      if (mouseDrawing_) {
        mouseDrawing_ = false;
        Release();
      }
      return std::nullopt;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (OnKey && OnKey(wParam)) return 0;
      return std::nullopt;
    case WM_SYSCHAR:
      if (OnAccessKey && OnAccessKey(wParam)) return 0;
      return std::nullopt;
    case WM_DESTROY:
      // Deselects the picture so that it can be deleted. With pictureDc_ empty, a later Picture()
      // makes both anew.
      if (pictureDc_ && pictureDefault_) SelectObject(pictureDc_.Get(), pictureDefault_);
      pictureDefault_ = nullptr;
      pictureDc_.Reset();
      picture_.Reset();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace draw
