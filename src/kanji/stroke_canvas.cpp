/*
 * Plays the strokes of a few characters, laid side by side in squares, one stroke after another.
 * Play loads the strokes and numbers them through the whole run; timer ticks and keys then move
 * the playback, and Changed brings the window text, the timer and the picture into line with it.
 * Paint works in two layers: a base bitmap of the finished strokes, redrawn when their count
 * changes, and a frame that adds the growing stroke. Fonts, bitmaps and flattened strokes are
 * remade when the Shape differs, and look_ is the part of it that stands for changes other than
 * size.
 */
#include "kanji/stroke_canvas.h"

#include <algorithm>
#include <cmath>

#include "core/integer_text.h"
#include "core/stroke_colors.h"
#include "core/stroke_geometry.h"
#include "core/utf16.h"
#include "forms/code_page.h"
#include "forms/form.h"
#include "kanji/stroke_data_file.h"
#include "kanji/stroke_drawing.h"

namespace display {
namespace {

constexpr wchar_t kCanvasClassName[] = L"MiharukaStrokeCanvas";

core::Rgb ToRgb(COLORREF color) {
  return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

COLORREF ToColorRef(core::Rgb rgb) { return RGB(rgb.r, rgb.g, rgb.b); }

std::wstring Characters(const std::vector<char32_t>& codePoints) {
  return forms::FromU16(core::FromCodePoints(codePoints));
}

// A positive height is that of the whole character cell, a negative one that of the characters
// alone. The LOGFONTW starts zeroed and the copy stops one short of the array, so a long face name
// is cut but still terminated.
forms::UniqueFont MakeFont(const std::wstring& face, int height) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;
  face.copy(font.lfFaceName, std::size(font.lfFaceName) - 1);
  return forms::UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace

TStrokeCanvas::TStrokeCanvas(forms::TForm& owner, StrokeData& data, std::wstring designFace)
    : TControl(owner), data_(data), designFace_(std::move(designFace)), face_(designFace_) {
  // Double clicks go back to the text.
  RegisterPaintedClass(kCanvasClassName, CS_DBLCLKS);
  SetNativeClass(kCanvasClassName, WS_CLIPSIBLINGS, 0);
  SetVisible(false);
}

void TStrokeCanvas::SetLook(const std::wstring& face, forms::TColor back, forms::TColor fore) {
  // Every show hands the look over: only a change remakes fonts and pictures.
  const std::wstring newFace = face.empty() ? face_ : face;
  const COLORREF newBack = forms::ColorToRgb(back), newFore = forms::ColorToRgb(fore);
  if (newFace == face_ && newBack == back_ && newFore == fore_) return;
  face_ = newFace;
  back_ = newBack;
  fore_ = newFore;
  accent_ = ToColorRef(core::AccentColor(ToRgb(back_), ToRgb(fore_)));
  numberColor_ = ToColorRef(core::MiddleColor(ToRgb(back_), ToRgb(fore_)));
  // The size may be unchanged, so the new count is what makes the next Paint see another Shape and
  // remake the fonts and the base.
  ++look_;
  Invalidate();
}

// look_ can stay as it is: WantedShape works out the side from fit_, so Paint notices when the
// squares change.
void TStrokeCanvas::SetFit(bool fit) {
  if (fit == fit_) return;
  fit_ = fit;
  Invalidate();
}

bool TStrokeCanvas::Play(const std::vector<char32_t>& codePoints) {
  if (!gdiplus_) gdiplus_.emplace();
  const core::StrokeTable& table = data_.Table();
  // Built apart from characters_, so that a refusal below leaves the former characters and their
  // playback untouched.
  std::vector<Character> characters;
  std::size_t total = 0;
  for (char32_t c : codePoints) {
    Character& character = characters.emplace_back();
    character.codePoint = c;
    // The index of the character's first stroke in the whole run. Characters of 3, 0 and 5 strokes
    // get 0, 3 and 3, with a total of 8; one without an entry stays in the list and is drawn as a
    // glyph.
    character.first = total;
    if (std::optional<std::vector<core::StrokePath>> strokes = table.Find(c)) character.strokes = std::move(*strokes);
    total += character.strokes.size();
    if (!core::FlattensWithinBound(character.strokes)) return false;
  }
  characters_ = std::move(characters);
  playback_ = core::StrokePlayback(total);
  // Other characters at the same size would otherwise match the prepared Shape, and the old
  // flattened strokes and base would be drawn.
  ++look_;
  // Changed sets this only when it starts the timer; a replay while the timer already runs needs
  // it set here.
  lastTick_ = GetTickCount64();
  Changed();
  return true;
}

void TStrokeCanvas::Stop() {
  // PlayOrPause is a toggle: called on a paused playback, it would set it going.
  if (playback_.Playing()) playback_.PlayOrPause();
  Changed();
}

std::wstring TStrokeCanvas::ShownText() const {
  std::vector<char32_t> codePoints;
  for (const Character& c : characters_) codePoints.push_back(c.codePoint);
  return Characters(codePoints) + L" " + forms::FromU16(core::DecimalText(playback_.Begun())) + L"/" +
         forms::FromU16(core::DecimalText(playback_.Total()));
}

void TStrokeCanvas::Changed() {
  const std::wstring text = ShownText();
  if (text != Text()) SetText(text);
  if (HandleAllocated()) {
    if (playback_.Playing() && !timerRunning_) {
      // Time spent paused must not count: after ten seconds' pause the first tick would otherwise
      // advance the strokes by all ten.
      lastTick_ = GetTickCount64();
      timerRunning_ = SetTimer(Handle(), kFrameTimer, kFrameMs, nullptr) != 0;
    } else if (!playback_.Playing() && timerRunning_) {
      KillTimer(Handle(), kFrameTimer);
      timerRunning_ = false;
    }
    InvalidateRect(Handle(), nullptr, FALSE);
  }
}

void TStrokeCanvas::Tick() {
  const unsigned long long now = GetTickCount64();
  // A canvas put away with its window stops: no timer runs for nothing.
  if (!IsWindowVisible(Handle())) {
    Stop();
    return;
  }
  // Advances by the time measured, not by a fixed step for each tick, so late or merged timer
  // messages do not slow the strokes down.
  playback_.Advance(static_cast<long long>(now - lastTick_));
  lastTick_ = now;
  Changed();
}

void TStrokeCanvas::Key(WPARAM key) {
  switch (key) {
    case VK_SPACE: playback_.PlayOrPause(); break;
    case VK_RIGHT: playback_.StepForward(); break;
    case VK_LEFT: playback_.StepBack(); break;
    case VK_HOME: playback_.Home(); break;
    case VK_END: playback_.End(); break;
    case VK_F5: {
      // As the menu item: the same characters from their first stroke.
      std::vector<char32_t> codePoints;
      // Copied out first, because Play replaces characters_.
      for (const Character& c : characters_) codePoints.push_back(c.codePoint);
      Play(codePoints);
      return;
    }
    case VK_ESCAPE:
      if (OnLeave) OnLeave();
      return;
    default:
      return;
  }
  Changed();
}

TStrokeCanvas::Shape TStrokeCanvas::WantedShape() const {
  // At least one pixel each way, since Prepare divides by the side and std::clamp below needs a
  // height of 1 or more.
  Shape shape{std::max(Width(), 1), std::max(Height(), 1), 0, look_};
  shape.side = shape.height;
  // Fitting, the squares share the width as the phrase's characters do.
  if (fit_ && !characters_.empty()) {
    // In 800 by 300, four characters get squares of 200; two would get 400 and are held to the
    // height, 300.
    shape.side = std::clamp(shape.width / static_cast<int>(characters_.size()), 1, shape.height);
  }
  return shape;
}

void TStrokeCanvas::Prepare(const Shape& shape) {
  // Nothing is taken as made until all of it is: a failure part way has
  // the next paint start again, never draw from a half-made picture.
  prepared_.reset();
  baseDrawn_.reset();
  // The tolerance is set in pixels but the strokes are in box units, one pixel being kStrokeBox /
  // side of them. Twice the side halves the tolerance, so curves stay smooth when enlarged.
  const double tolerance = kStrokeFlatteningPixels * core::kStrokeBox / shape.side;
  for (Character& c : characters_) {
    // Play refused a character beyond the bound; were one here, its strokes
    // would draw nothing.
    c.flat = core::FlattenCharacter(c.strokes, tolerance)
                 .value_or(std::vector<std::vector<core::StrokePoint>>(c.strokes.size()));
  }
  numberFont_ =
      MakeFont(designFace_, -static_cast<int>(std::lround(kStrokeNumberSize * shape.side / core::kStrokeBox)));
  glyphFont_ = MakeFont(face_, shape.side);
  // Made like the screen, not like the DC painted on: a memory DC handed
  // over for WM_PRINTCLIENT may hold any bitmap.
  HDC screen = GetDC(nullptr);
  // A new bitmap's contents are undefined; baseDrawn_, reset above, has PaintBase fill it before
  // it is copied.
  base_.Reset(CreateCompatibleBitmap(screen, shape.width, shape.height));
  frame_.Reset(CreateCompatibleBitmap(screen, shape.width, shape.height));
  ReleaseDC(nullptr, screen);
  prepared_ = shape;
}

std::vector<PixelPoint> TStrokeCanvas::ToPixels(std::size_t character, const std::vector<core::StrokePoint>& points) const {
  // Character 2 at a side of 200 starts 400 pixels from the left.
  return StrokePixels(points, static_cast<double>(character) * Side(), 0, Side());
}

void TStrokeCanvas::DrawStroke(StrokePainter& painter, std::size_t character, std::size_t stroke, double growth,
                               COLORREF color) const {
  const auto& flat = characters_[character].flat[stroke];
  const float width = static_cast<float>(core::kStrokeWidth * Side() / core::kStrokeBox);
  painter.Line(ToPixels(character, growth >= 1 ? flat : core::PolylinePrefix(flat, growth)), width, color);
}

// Numbers restart at 1 in each character. Both callers first select the number font, its colour
// and baseline alignment into the DC.
void TStrokeCanvas::DrawNumber(HDC dc, std::size_t character, std::size_t stroke) const {
  DrawStrokeNumber(dc, characters_[character].strokes[stroke].numberAt, stroke + 1,
                   static_cast<double>(character) * Side(), 0, Side());
}

// The background, every stroke before `drawn` whole in the text colour with
// its number, and each character without strokes whose turn has come.
void TStrokeCanvas::PaintBase(HDC dc, std::size_t drawn) {
  RECT client{0, 0, Width(), Height()};
  forms::UniqueBrush background(CreateSolidBrush(back_));
  FillRect(dc, &client, background.Get());
  SetBkMode(dc, TRANSPARENT);
  {
    StrokePainter painter(*gdiplus_, dc);
    for (std::size_t i = 0; i < characters_.size(); ++i) {
      const Character& c = characters_[i];
      // Compared by place in the whole run: with firsts of 0, 3 and 3 and `drawn` at 4, the first
      // character has its three strokes and the third its first one.
      for (std::size_t s = 0; s < c.strokes.size() && c.first + s < drawn; ++s) DrawStroke(painter, i, s, 1, fore_);
    }
  }
  forms::ScopedSelect numbers(dc, numberFont_.Get());
  SetTextColor(dc, numberColor_);
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  // A second pass, so that no stroke in the base covers a number.
  for (std::size_t i = 0; i < characters_.size(); ++i) {
    const Character& c = characters_[i];
    for (std::size_t s = 0; s < c.strokes.size() && c.first + s < drawn; ++s) DrawNumber(dc, i, s);
  }
  // DrawTextW places its text by top-left alignment; the baseline setting would shift the glyphs.
  SetTextAlign(dc, TA_TOP | TA_LEFT);
  forms::ScopedSelect glyphs(dc, glyphFont_.Get());
  SetTextColor(dc, fore_);
  for (std::size_t i = 0; i < characters_.size(); ++i) {
    const Character& c = characters_[i];
    if (!c.strokes.empty() || c.first > drawn) continue;
    RECT square{static_cast<LONG>(i) * Side(), 0, static_cast<LONG>(i + 1) * Side(), Side()};
    const std::wstring text = Characters({c.codePoint});
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &square,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  }
}

void TStrokeCanvas::Paint(HDC dc) {
  if (!gdiplus_) gdiplus_.emplace();
  const Shape shape = WantedShape();
  if (prepared_ != shape) Prepare(shape);
  const int width = shape.width, height = shape.height;
  forms::UniqueDc baseDc(CreateCompatibleDC(dc));
  // Declared after its DC and so destroyed before it: the bitmap is out of the DC when that is
  // deleted, and free for Prepare to replace.
  forms::ScopedSelect baseBitmap(baseDc.Get(), base_.Get());
  const std::size_t drawn = playback_.Drawn();
  if (baseDrawn_ != drawn) {
    PaintBase(baseDc.Get(), drawn);
    baseDrawn_ = drawn;
  }
  if (playback_.Begun() == drawn) {
    // Nothing grows: the picture is the frame.
    BitBlt(dc, 0, 0, width, height, baseDc.Get(), 0, 0, SRCCOPY);
    return;
  }
  forms::UniqueDc frameDc(CreateCompatibleDC(dc));
  forms::ScopedSelect frameBitmap(frameDc.Get(), frame_.Get());
  BitBlt(frameDc.Get(), 0, 0, width, height, baseDc.Get(), 0, 0, SRCCOPY);
  for (std::size_t i = 0; i < characters_.size(); ++i) {
    const Character& c = characters_[i];
    // Finds the character that owns stroke `drawn`. With firsts of 0, 3 and 3, stroke 3 is past
    // the first character, an empty range for the second, and stroke 0 of the third.
    if (drawn < c.first || drawn >= c.first + c.strokes.size()) continue;
    {
      StrokePainter painter(*gdiplus_, frameDc.Get());
      DrawStroke(painter, i, drawn - c.first, playback_.Growth(), accent_);
    }
    forms::ScopedSelect numbers(frameDc.Get(), numberFont_.Get());
    SetBkMode(frameDc.Get(), TRANSPARENT);
    SetTextColor(frameDc.Get(), numberColor_);
    SetTextAlign(frameDc.Get(), TA_BASELINE | TA_LEFT);
    DrawNumber(frameDc.Get(), i, drawn - c.first);
  }
  // The frame reaches the window in one copy, so the base never shows without its growing stroke.
  BitBlt(dc, 0, 0, width, height, frameDc.Get(), 0, 0, SRCCOPY);
}

std::optional<LRESULT> TStrokeCanvas::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole client area
    case WM_PAINT: {
      forms::ScopedPaint paint(Handle());
      Paint(paint.Dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam != kFrameTimer) return std::nullopt;
      Tick();
      return 0;
    case WM_GETDLGCODE:
      // Keeps dialog navigation from taking the arrows and Esc before WM_KEYDOWN.
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      Key(wParam);
      return 0;
    case WM_CHAR:
      // Space, Esc and the other controls are keys of the canvas; any
      // other character is typing, which belongs to the text.
      if (wParam > L' ' && OnTyped) OnTyped(wParam, lParam);
      return 0;
    // A double click sends this first, so it toggles the playback once before WM_LBUTTONDBLCLK
    // leaves the canvas.
    case WM_LBUTTONDOWN:
      SetFocus();
      playback_.PlayOrPause();
      Changed();
      return 0;
    case WM_LBUTTONDBLCLK:
      if (OnLeave) OnLeave();
      return 0;
    case WM_SIZE:
      // Nothing is remade during the resize itself; the next Paint finds a different Shape and
      // prepares for it.
      InvalidateRect(Handle(), nullptr, FALSE);
      return std::nullopt;
    case WM_DESTROY:
      if (timerRunning_) KillTimer(Handle(), kFrameTimer);
      // Cleared so that Changed can start a timer again should the window be made anew.
      timerRunning_ = false;
      return std::nullopt;
    default:
      (void)lParam;
      return std::nullopt;
  }
}

}  // namespace display
