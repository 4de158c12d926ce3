#pragma once
// The record's picture on any DC: a row of figures (the streak, today's
// answers, this month's retention, the cards by state), a year of days as a
// heat map (darker, more answers; today framed), the next 30 days' due
// cards as bars and the retention of this month and the 12 before it.
// Sizes are written at 96 dpi and scaled.
#include <windows.h>

#include <cstddef>
#include <string>

#include "core/review/review_record.h"
#include "forms/handles.h"

namespace record {

// The words of the picture, from the string table.
struct RecordTexts {
  std::wstring streak, days, today, retention, percent, learning, young, mature, year, due, months, skipped, none,
      separator, ahead;
  std::wstring monthNames[12];
};
RecordTexts LoadRecordTexts();

// Where the parts lie for a client area of `width` x `height` at `dpi`.
struct RecordLayout {
  int dpi = 96;
  RECT figures{};
  RECT heatTitle{};
  POINT heatOrigin{};  // the top left of the first column's Sunday
  int pitch = 0;       // from one cell to the next
  int cell = 0;        // a cell's side
  RECT dueTitle{}, dueBars{};
  RECT monthTitle{}, monthBars{};
};
RecordLayout LayOutRecord(int width, int height, int dpi);

// The heat map's cell of the day `daysBack` before today; empty when the
// map does not show it.
RECT HeatCell(const RecordLayout& layout, const core::review::ReviewRecord& record, std::size_t daysBack);

// The heat map's colours, lightest (no answer) to darkest.
inline constexpr COLORREF kHeatColors[] = {RGB(232, 234, 237), RGB(172, 222, 180), RGB(94, 186, 112),
                                           RGB(43, 140, 68), RGB(20, 88, 40)};
inline constexpr COLORREF kTodayFrame = RGB(230, 110, 0);
inline constexpr COLORREF kRecordBackground = RGB(255, 255, 255);

// The level of a day's colour (0 to 4) for `count` answers when the
// busiest day of the map has `busiest`.
int HeatLevel(std::int32_t count, std::int32_t busiest);

// The fonts the picture is drawn with, made once per density.
class RecordFonts {
 public:
  void Make(int dpi);
  HFONT Small() const { return small_.Get(); }
  HFONT Title() const { return title_.Get(); }
  HFONT Figure() const { return figure_.Get(); }

 private:
  int dpi_ = 0;
  forms::UniqueFont small_, title_, figure_;
};

void DrawRecord(HDC dc, const RecordLayout& layout, const core::review::ReviewRecord& record,
                const RecordTexts& texts, const RecordFonts& fonts);

// The record in words, as the window's text gives it to screen readers.
std::wstring RecordSummary(const core::review::ReviewRecord& record, const RecordTexts& texts);

}  // namespace record
