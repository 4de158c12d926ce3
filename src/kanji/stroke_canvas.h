#pragma once
// The canvas that takes the place of the display's box while the text's
// characters are drawn the way they are written: side by side from the
// left, each in a square as tall as the canvas (or, fitting the whole
// phrase, small enough for all of them to fit), stroke after stroke, each
// growing from its start to its end, the stroke being drawn in an accent,
// each stroke's number shown as it begins. Its window text is what it
// shows: the characters, a space, the strokes shown and their total
// ("鬱 3/29"), so that a screen reader reads it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/stroke_data.h"
#include "core/stroke_playback.h"
#include "forms/colors.h"
#include "forms/control.h"
#include "forms/handles.h"
#include "kanji/stroke_painter.h"

namespace display {

class StrokeData;

class TStrokeCanvas : public forms::TControl {
 public:
  // The identifier of its frame timer, which runs only while it plays.
  static constexpr UINT_PTR kFrameTimer = 1;
  static constexpr UINT kFrameMs = 15;

  // `designFace`: the face of the strokes' numbers.
  TStrokeCanvas(forms::TForm& owner, StrokeData& data, std::wstring designFace);

  // Plays `characters` from their first stroke (the canvas must be shown
  // for the frames to come). False, nothing changed, when a character's
  // strokes would flatten into more points than the bound
  // (core::kMostCharacterPoints): the data is damaged.
  bool Play(const std::vector<char32_t>& characters);
  // The whole phrase fits: the characters' squares are made small enough
  // for all of them to fit the width.
  void SetFit(bool fit);
  // The face a character without strokes is drawn in, and the display's
  // colours.
  void SetLook(const std::wstring& face, forms::TColor back, forms::TColor fore);
  // Stops the clock (the canvas is put away).
  void Stop();

  const core::StrokePlayback& Playback() const { return playback_; }
  // Whether the frame timer runs.
  bool TimerRunning() const { return timerRunning_; }

  // Esc and a double click: back to the text.
  std::function<void()> OnLeave;
  // A character typed on the canvas: back to the text, with it.
  std::function<void(WPARAM character, LPARAM keyData)> OnTyped;

  bool WantsKey(WPARAM key) const override { return key == VK_ESCAPE; }
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Character {
    char32_t codePoint = 0;
    std::vector<core::StrokePath> strokes;  // empty: drawn whole in the face
    std::size_t first = 0;                  // the play's index of its first stroke
    std::vector<std::vector<core::StrokePoint>> flat;  // at the current size
  };

  // What the pictures are made for: remade when any of it changes.
  struct Shape {
    int width = 0;
    int height = 0;
    int side = 0;              // of each character's square
    unsigned long long look = 0;  // the characters, face and colours (a count of changes)
    friend bool operator==(const Shape&, const Shape&) = default;
  };

  void Key(WPARAM key);
  // After the clock moved: the text, the timer and a frame.
  void Changed();
  void Tick();
  Shape WantedShape() const;
  // Each character's square in the pictures made last (drawn only once made).
  int Side() const { return prepared_ ? prepared_->side : 1; }
  // The flattened strokes, fonts and bitmaps for `shape`.
  void Prepare(const Shape& shape);
  void Paint(HDC dc);
  void PaintBase(HDC dc, std::size_t drawn);
  void DrawStroke(class StrokePainter& painter, std::size_t character, std::size_t stroke, double growth,
                  COLORREF color) const;
  void DrawNumber(HDC dc, std::size_t character, std::size_t stroke) const;
  std::vector<PixelPoint> ToPixels(std::size_t character, const std::vector<core::StrokePoint>& points) const;
  std::wstring ShownText() const;

  StrokeData& data_;
  std::optional<GdiplusSession> gdiplus_;
  std::vector<Character> characters_;
  core::StrokePlayback playback_;
  bool timerRunning_ = false;
  unsigned long long lastTick_ = 0;

  std::wstring designFace_;
  std::wstring face_;
  COLORREF back_ = RGB(0, 0, 0);
  COLORREF fore_ = RGB(255, 255, 255);
  COLORREF accent_ = RGB(255, 0, 0);
  COLORREF numberColor_ = RGB(128, 128, 128);

  bool fit_ = false;
  unsigned long long look_ = 0;

  // The strokes already drawn, kept as a picture and drawn anew only when
  // their number or the shape changes; a frame copies it and adds the
  // growing stroke. `prepared_` is set once everything for it was made.
  std::optional<Shape> prepared_;
  std::optional<std::size_t> baseDrawn_;
  forms::UniqueBitmap base_;
  forms::UniqueBitmap frame_;
  forms::UniqueFont numberFont_;
  forms::UniqueFont glyphFont_;
};

}  // namespace display
