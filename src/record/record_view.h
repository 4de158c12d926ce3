#pragma once
// The record window's picture (record_drawing.h) as a control: drawn on a
// bitmap kept while neither the record nor the size changes, its window
// text the record in words, for screen readers. Esc asks to close.
#include <functional>
#include <optional>

#include "core/review/review_record.h"
#include "forms/handles.h"
#include "forms/painted_control.h"
#include "record/record_drawing.h"

namespace record {

class TRecordView : public forms::TPaintedControl {
 public:
  explicit TRecordView(forms::TForm& owner);

  void Show(const core::review::ReviewRecord& record, const RecordTexts& texts);
  // Draws the picture anew (the density changed).
  void Redraw();
  const core::review::ReviewRecord& Record() const { return record_; }
  RecordLayout Layout() const { return LayOutRecord(Width(), Height(), Dpi()); }

  std::function<void()> OnEscape;

  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void Paint(HDC dc) override;

 private:
  core::review::ReviewRecord record_;
  const RecordTexts* texts_ = nullptr;
  RecordFonts fonts_;
  forms::UniqueBitmap picture_;
  SIZE pictureSize_{};
  bool drawn_ = false;
};

}  // namespace record
