// Feeds arbitrary strokes to the stroke grader of one character of
// strokes.dat. The first two bytes choose the character, the next four the
// square's side (a float taken as it is: NaN, zero and negatives come too);
// the rest become strokes of points: a byte of 0xFF ends a stroke, 0xFE
// takes the last taken stroke back, otherwise eight bytes are a point whose
// two floats are taken as they are. ASan and UBSan catch a fault inside;
// the checks below catch a grader that loses count: a stroke taken that
// does not move on by one, a miss that is not counted, a grade naming no
// stroke of the character or a later stroke that is not later, a hint
// before three misses, and another grade for the same strokes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/stroke_data.h"
#include "core/stroke_grader.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "stroke grader: %s\n", what);
  std::abort();
}

const core::StrokeTable& Strokes() {
  static const core::StrokeTable table = [] {
    std::ifstream in(MIHARUKA_STROKES_FULL, std::ios::binary);
    return core::StrokeTable(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }();
  return table;
}

struct Step {
  bool takeBack = false;
  core::InkStroke stroke;
};

std::vector<core::StrokeGrade> Run(const std::vector<core::StrokePath>& model, core::InkSquare square,
                                   const std::vector<Step>& steps) {
  core::StrokeGrader grader(model, square);
  std::vector<core::StrokeGrade> grades;
  for (const Step& step : steps) {
    const std::size_t taken = grader.Taken();
    const int misses = grader.Misses();
    if (step.takeBack) {
      if (grader.TakeBack() != (taken > 0)) Fail("taking back answered wrongly");
      if (grader.Taken() != (taken > 0 ? taken - 1 : 0)) Fail("taking back did not step back by one");
      continue;
    }
    const bool done = grader.Done();
    const bool hinting = grader.Hinting();
    if (hinting && grader.MissesOnStroke() < core::kHintAfterMisses) Fail("a hint before three misses");
    const core::StrokeGrade grade = grader.Grade(step.stroke);
    grades.push_back(grade);
    if (done) {
      if (grade.verdict == core::StrokeVerdict::kTaken || grader.Taken() != taken || grader.Misses() != misses) {
        Fail("a stroke graded after the last");
      }
      continue;
    }
    if (grade.verdict == core::StrokeVerdict::kTaken) {
      if (grader.Taken() != taken + 1 || grade.stroke != taken || grader.Misses() != misses) Fail("a taken stroke miscounted");
      if (grade.byHint && !hinting) Fail("taken by a hint not given");
    } else {
      if (grader.Taken() != taken || grader.Misses() != misses + 1) Fail("a refused stroke miscounted");
      if (grade.stroke >= model.size()) Fail("a grade naming no stroke");
      if (grade.verdict == core::StrokeVerdict::kTooEarly && grade.stroke <= taken) Fail("too early, but not later");
      if (grade.verdict != core::StrokeVerdict::kTooEarly && grade.stroke != taken) Fail("a miss naming another stroke");
    }
  }
  return grades;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Strokes().Size() == 0) Fail("no strokes: the build left no strokes.dat");
  if (size < 6) return 0;
  const std::size_t index = (data[0] | std::size_t{data[1]} << 8) % Strokes().Size();
  const std::vector<core::StrokePath> model = *Strokes().Find(Strokes().CodePointAt(index));
  float side;
  std::memcpy(&side, data + 2, 4);
  const core::InkSquare square{0, 0, side};
  std::vector<Step> steps(1);
  std::size_t at = 6;
  while (at < size) {
    if (data[at] == 0xFF || data[at] == 0xFE) {
      if (data[at] == 0xFE) steps.back().takeBack = true;
      steps.emplace_back();
      ++at;
      continue;
    }
    if (size - at < 8) break;
    core::InkPoint p;
    std::memcpy(&p.x, data + at, 4);
    std::memcpy(&p.y, data + at + 4, 4);
    steps.back().stroke.push_back(p);
    at += 8;
  }
  const std::vector<core::StrokeGrade> first = Run(model, square, steps);
  const std::vector<core::StrokeGrade> second = Run(model, square, steps);
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i].verdict != second[i].verdict || first[i].stroke != second[i].stroke) Fail("the same strokes graded otherwise");
  }
  return 0;
}
