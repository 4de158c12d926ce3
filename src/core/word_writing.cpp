/*
 * Leads the writer through a word one character at a time: each stroke goes to the current
 * character's grader, and the graders' counts add up to the tally a grade is proposed from. The
 * position passes finished characters after each stroke and returns when one is taken back.
 */
#include "core/word_writing.h"

namespace core {

int ProposedGrade(const WritingTally& tally) {
  // One or two misses without a hint still give kGradeHard.
  if (tally.hinted || tally.misses > 2) return kGradeAgain;
  return tally.misses == 0 ? kGradeGood : kGradeHard;
}

WritingTally WordWriting::Tally() const {
  WritingTally tally;
  for (const StrokeGrader& character : characters_) {
    tally.strokes += character.StrokeCount();
    tally.taken += character.Taken();
    tally.misses += character.Misses();
    tally.hinted = tally.hinted || character.Hinted();
  }
  return tally;
}

void WordWriting::SkipDone() {
  while (current_ < characters_.size() && characters_[current_].Done()) ++current_;
}

StrokeGrade WordWriting::Grade(const InkStroke& ink) {
  if (Done()) return {StrokeVerdict::kRefused, 0, false};
  const StrokeGrade grade = characters_[current_].Grade(ink);
  SkipDone();
  return grade;
}

bool WordWriting::TakeBack() {
  // Back over characters with no stroke taken (a model of no strokes too).
  std::size_t at = current_;
  while (at > 0 && (at == characters_.size() || characters_[at].Taken() == 0)) --at;
  // The index equals the size here only for an empty word.
  if (at >= characters_.size() || !characters_[at].TakeBack()) return false;
  current_ = at;
  return true;
}

}  // namespace core
