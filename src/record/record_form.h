#pragma once
// The record window (学習の記録): what the review log says of the learner's
// work, read from reviews.csv each time it opens. Resizable, drawn at the
// screen's density; Esc closes it.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "forms/form.h"
#include "record/record_drawing.h"
#include "record/record_view.h"

namespace record {

class TfrmRecord : public forms::TForm {
 public:
  // `owner`: the display window, which the record window stays above.
  TfrmRecord(forms::TApplication& application, HWND owner);

  TRecordView view;

  // Reads the log, works the record out and shows the window. A log that
  // cannot be read raises the usual error, the window left as it was.
  void ShowRecord();

  // The time the record is worked out for (tests fix it).
  std::function<std::int64_t()> Now;

 protected:
  void Loaded() override { OnResize(); }
  void OnResize() override;
  void OnDpiChanged() override;
  void OnGetMinMaxInfo(MINMAXINFO& info) override;

 private:
  RecordTexts texts_;
};

}  // namespace record
