// A word written from memory character by character, each in the same
// square, each graded by its own StrokeGrader; the strokes, taken strokes
// and misses counted across the word; and the grade proposed at its end.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/stroke_grader.h"

namespace core {

// Across a word: its strokes, those taken so far, the misses, and whether
// a stroke was taken under the hint's rule.
struct WritingTally {
  std::size_t strokes = 0;
  std::size_t taken = 0;
  int misses = 0;
  bool hinted = false;
  friend bool operator==(const WritingTally&, const WritingTally&) = default;
};

// The review grades the writing proposes (the keys 1 to 4 choose any).
inline constexpr int kGradeAgain = 1;  // もう一度
inline constexpr int kGradeHard = 2;   // 難しい
inline constexpr int kGradeGood = 3;   // 普通
// No miss: good; one or two misses and no hint: hard; a hint or more
// misses: again.
int ProposedGrade(const WritingTally& tally);

class WordWriting {
 public:
  WordWriting() = default;  // no characters: done from the start
  explicit WordWriting(std::vector<StrokeGrader> characters) : characters_(std::move(characters)) { SkipDone(); }

  // The character being written (the count when done).
  std::size_t Current() const { return current_; }
  std::size_t CharacterCount() const { return characters_.size(); }
  const StrokeGrader& Character(std::size_t index) const { return characters_[index]; }
  bool Done() const { return current_ == characters_.size(); }
  WritingTally Tally() const;

  // The stroke, graded against the current character's expected one; a
  // character written whole hands on to the next. Refused once Done.
  StrokeGrade Grade(const InkStroke& ink);
  // The last taken stroke of the word given back, going back into the
  // character before when the current one has none taken. False when the
  // word has none.
  bool TakeBack();

 private:
  void SkipDone();
  std::vector<StrokeGrader> characters_;
  std::size_t current_ = 0;
};

}  // namespace core
