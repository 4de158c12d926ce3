// Feeds arbitrary drawings to the handwriting recogniser, with every
// character of strokes.dat as its references. The first byte asks for up to
// 24 candidates; the rest become strokes of points: a byte of 0xFF ends a
// stroke, otherwise eight bytes are a point
// whose two floats are taken as they are (so NaN, infinities and numbers
// far beyond any screen come too). ASan catches a read out of bounds;
// libFuzzer's timeout and memory limit catch a blow-up; the checks below
// catch answers no drawing should get: more than asked, a character twice,
// one that is no reference or lies outside the stroke-count window, or
// another list for the same drawing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/handwriting_recogniser.h"
#include "core/stroke_data.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "handwriting recogniser: %s\n", what);
  std::abort();
}

const core::StrokeTable& Strokes() {
  static const core::StrokeTable table = [] {
    std::ifstream in(MIHARUKA_STROKES_FULL, std::ios::binary);
    return core::StrokeTable(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }();
  return table;
}

const core::HandwritingRecogniser& Recogniser() {
  static const core::HandwritingRecogniser recogniser(Strokes(), nullptr);
  return recogniser;
}

}  // namespace

// The references are built before the first input: built in it, they counted
// against that input's timeout, which a loaded machine's ASan build ran past.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Recogniser();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Recogniser().ReferenceCount() == 0) Fail("no references: the build left no strokes.dat");
  const std::size_t wanted = size > 0 ? data[0] % 25 : 20;
  std::vector<core::InkStroke> drawing(1);
  std::size_t at = 1;
  while (at < size) {
    if (data[at] == 0xFF) {
      drawing.emplace_back();
      ++at;
      continue;
    }
    if (size - at < 8) break;
    core::InkPoint p;
    std::memcpy(&p.x, data + at, 4);
    std::memcpy(&p.y, data + at + 4, 4);
    drawing.back().push_back(p);
    at += 8;
  }
  std::size_t drawn = 0;
  for (const core::InkStroke& stroke : drawing) drawn += stroke.empty() ? 0 : 1;
  const std::vector<char32_t> candidates = Recogniser().Recognise(drawing, wanted);
  if (candidates.size() > wanted) Fail("more candidates than asked for");
  if (std::set<char32_t>(candidates.begin(), candidates.end()).size() != candidates.size()) Fail("a candidate twice");
  for (char32_t c : candidates) {
    const auto strokes = Strokes().Find(c);
    if (!strokes) Fail("a candidate that is no reference");
    // Strokes with no usable point are dropped before counting.
    if (strokes->size() > drawn + 2) Fail("a candidate with far more strokes than were drawn");
  }
  if (Recogniser().Recognise(drawing, wanted) != candidates) Fail("the same drawing gave another list");
  return 0;
}
