/*
 * Turns the text shown into the lines of the strip: up to kStripCharacters code points are picked,
 * looked up in the character table and formatted with words from the string table. Those words are
 * loaded on a call that needs them and held in LineLabels until its lines are done.
 */
#include "kanji/kanji_facts.h"

#include <windows.h>

#include <array>

#include "forms/code_page.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace display {
namespace {

// The words of a line, from the string table; the views of Labels() point
// into this object.
class LineLabels {
 public:
  LineLabels()
      : strokes_(Load(IDS_KANJI_STROKES)), jouyou_(Load(IDS_KANJI_JOUYOU)), jinmeiyou_(Load(IDS_KANJI_JINMEIYOU)) {
    // Grade i has the id IDS_KANJI_GRADE_1 + i, so the six ids must stay consecutive.
    for (std::size_t i = 0; i < grades_.size(); ++i) grades_[i] = Load(IDS_KANJI_GRADE_1 + static_cast<UINT>(i));
  }
  core::KanjiLineLabels Labels() const {
    core::KanjiLineLabels labels;
    labels.strokes = strokes_;
    for (std::size_t i = 0; i < grades_.size(); ++i) labels.schoolGrades[i] = grades_[i];
    labels.jouyou = jouyou_;
    labels.jinmeiyou = jinmeiyou_;
    return labels;
  }

 private:
  static std::u16string Load(UINT id) { return forms::ToU16(forms::LoadText(id)); }

  std::u16string strokes_;
  std::array<std::u16string, 6> grades_;
  std::u16string jouyou_;
  std::u16string jinmeiyou_;
};

}  // namespace

std::vector<std::wstring> KanjiStripLines(std::wstring_view text, KanjiData& data, bool codePointsOnly) {
  std::vector<std::wstring> lines;
  const std::vector<char32_t> picked = core::PickCharacters(forms::ToU16(text), kStripCharacters);
  if (codePointsOnly) {
    for (char32_t codePoint : picked) lines.push_back(forms::FromU16(core::CodePointText(codePoint)));
    return lines;
  }
  if (picked.empty()) return lines;
  const core::KanjiTable& table = data.Table();
  // Kept in a local for the whole loop: the views handed to FormatKanjiLine need its strings
  // alive.
  const LineLabels labels;
  for (char32_t codePoint : picked) {
    lines.push_back(forms::FromU16(core::FormatKanjiLine(codePoint, table.Find(codePoint), labels.Labels(),
                                                         kStripMeanings)));
  }
  // The notice comes after the characters' own lines, so four characters without a table give five
  // lines.
  if (table.State() == core::KanjiDataState::kMissing) {
    lines.push_back(forms::LoadText(IDS_KANJI_DATA_MISSING));
  } else if (table.State() == core::KanjiDataState::kDamaged) {
    lines.push_back(forms::LoadText(IDS_KANJI_DATA_DAMAGED));
  }
  return lines;
}

}  // namespace display
