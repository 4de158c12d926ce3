#pragma once
// What was drawn on the handwriting pad: strokes of points in units of the
// drawing area's side (0 at its left or top edge, 1 at its right or
// bottom), so that the ink keeps its shape when the pad is resized. A point
// outside the area is brought to its edge: a stroke that leaves the area
// follows the edge and comes back, nothing is lost.
#include <cstddef>
#include <vector>

namespace core {

struct InkDot {
  float x = 0;
  float y = 0;
  // The ink's width at this point as a multiple of the usual one (a pen's
  // pressure; 1 for the mouse and touch).
  float weight = 1;
  friend bool operator==(const InkDot&, const InkDot&) = default;
};

using InkLine = std::vector<InkDot>;

// How far a press and release without movement reaches: a dot is a short
// stroke down and to the right (as 丶 is written), a point alone has no
// direction to match.
inline constexpr float kInkDotLength = 0.02f;
// A pen's pressure (0 to 1) widens the ink from half to one and a half of
// the usual width; no pressure known draws the usual width.
float InkWeight(float pressure);

class InkDrawing {
 public:
  // A press: a new stroke starts at the point.
  void Begin(float x, float y, float weight = 1);
  // The pointer moved with the button down: false when there is no stroke
  // being drawn or the point (once clipped) is where the last one is.
  bool Extend(float x, float y, float weight = 1);
  // The button up (or the pointer taken away): the stroke is done; a stroke
  // of one point becomes a dot. False when no stroke was being drawn.
  bool End();
  bool Drawing() const { return drawing_; }

  // Takes the last stroke away (the one being drawn, when one is); false
  // when there was none.
  bool Undo();
  void Clear();
  bool Empty() const { return lines_.empty(); }

  const std::vector<InkLine>& Lines() const { return lines_; }

 private:
  std::vector<InkLine> lines_;
  bool drawing_ = false;
};

}  // namespace core
