#pragma once
// The record window (学習の記録): what the review log says of the learner's
// work, worked out anew each time it opens. Resizable, drawn at the
// screen's density; Esc closes it.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include <vector>

#include "core/review/review_deck.h"
#include "core/review/review_log.h"
#include "forms/form.h"
#include "record/record_drawing.h"
#include "record/record_view.h"

namespace record {

class TfrmRecord : public forms::TForm {
 public:
  // `owner`: the display window, which the record window stays above.
  TfrmRecord(forms::TApplication& application, HWND owner);

  TRecordView view;

  // Works the record out of the log's cards at `nowMs` (UTC milliseconds)
  // and shows the window.
  // `deck`: the cards and answers the log replays to; `skipped`: its lines
  // that were not read.
  void ShowRecord(const core::review::ReviewDeck& deck, std::size_t skipped, std::int64_t nowMs);

 protected:
  void Loaded() override { OnResize(); }
  void OnResize() override;
  void OnDpiChanged() override;
  void OnGetMinMaxInfo(MINMAXINFO& info) override;

 private:
  RecordTexts texts_;
};

}  // namespace record
