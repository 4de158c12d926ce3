#include "core/ink_drawing.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

// NaN (a broken pointer report) is taken as the area's corner: every
// comparison with it is false, and it must not reach the ink.
float Clip(float value) {
  if (!(value >= 0)) return 0;
  return std::min(value, 1.0f);
}

float ClipWeight(float weight) { return std::isfinite(weight) ? std::clamp(weight, 0.25f, 4.0f) : 1.0f; }

}  // namespace

float InkWeight(float pressure) {
  if (!std::isfinite(pressure)) return 1;
  return 0.5f + std::clamp(pressure, 0.0f, 1.0f);
}

void InkDrawing::Begin(float x, float y, float weight) {
  if (drawing_) End();
  lines_.push_back({InkDot{Clip(x), Clip(y), ClipWeight(weight)}});
  drawing_ = true;
}

bool InkDrawing::Extend(float x, float y, float weight) {
  if (!drawing_) return false;
  const InkDot dot{Clip(x), Clip(y), ClipWeight(weight)};
  InkLine& line = lines_.back();
  if (line.back().x == dot.x && line.back().y == dot.y) return false;
  line.push_back(dot);
  return true;
}

bool InkDrawing::End() {
  if (!drawing_) return false;
  drawing_ = false;
  InkLine& line = lines_.back();
  if (line.size() == 1) {
    InkDot tip = line.front();
    // Down and to the right, or back from an edge the dot is pressed on.
    tip.x = tip.x + kInkDotLength <= 1 ? tip.x + kInkDotLength : tip.x - kInkDotLength;
    tip.y = tip.y + kInkDotLength <= 1 ? tip.y + kInkDotLength : tip.y - kInkDotLength;
    line.push_back(tip);
  }
  return true;
}

bool InkDrawing::Undo() {
  if (lines_.empty()) return false;
  lines_.pop_back();
  drawing_ = false;
  return true;
}

void InkDrawing::Clear() {
  lines_.clear();
  drawing_ = false;
}

}  // namespace core
