#include "kanji/stroke_order_font.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "forms/handles.h"
#include "settings/program_dir.h"

namespace display {

StrokeOrderFont::StrokeOrderFont(std::wstring face, std::wstring folder)
    : face_(std::move(face)), folder_(std::move(folder)) {}

StrokeOrderFont::Source StrokeOrderFont::Where() {
  if (!source_) source_ = LookUp();
  return *source_;
}

StrokeOrderFont::Source StrokeOrderFont::LookUp() {
  if (forms::FaceAvailable(face_)) return Source::kInstalled;
  file_ = LoadFaceFromFiles(face_, FontFilesFor(face_, folder_.empty() ? settings::ProgramDir() : folder_));
  return file_.Loaded() ? Source::kBesideProgram : Source::kNone;
}

int StrokeOrderFont::CharacterHeightForLine(int lineHeight, forms::TextMeasure& measure) {
  constexpr int kProbeHeight = 1000;
  if (lineOfCharacter_ == 0) {
    LOGFONTW probe{};
    probe.lfHeight = -kProbeHeight;
    probe.lfCharSet = SHIFTJIS_CHARSET;
    face_.copy(probe.lfFaceName, std::min(face_.size(), std::size(probe.lfFaceName) - 1));
    // A face that cannot be measured is taken as one whose line is its characters' height.
    const int line = measure.LineHeight(probe);
    lineOfCharacter_ = line > 0 ? line : kProbeHeight;
  }
  // Rounded down: the line must not outgrow the height it is given.
  return lineHeight > 0 ? lineHeight * kProbeHeight / lineOfCharacter_ : 0;
}

std::vector<std::wstring> FontFilesFor(const std::wstring& face, const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  forms::UniqueFind find(FindFirstFileExW((folder + face + L"*.ttf").c_str(), FindExInfoBasic, &found,
                                          FindExSearchNameMatch, nullptr, 0));
  if (!find) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(find.Get(), &found));
  // Descending, so that the latest version is tried first. A handful of
  // names: an insertion sort, where std::sort would bring its introsort,
  // heap and partition code for strings.
  for (std::size_t i = 1; i < names.size(); ++i) {
    for (std::size_t j = i; j > 0 && names[j - 1] < names[j]; --j) names[j - 1].swap(names[j]);
  }
  for (auto& name : names) name.insert(0, folder);
  return names;
}

forms::PrivateFontFile LoadFaceFromFiles(const std::wstring& face, const std::vector<std::wstring>& files) {
  for (const auto& path : files) {
    forms::PrivateFontFile file(path);
    if (file.Loaded() && forms::FaceAvailable(face)) return file;
  }
  return {};
}

}  // namespace display
