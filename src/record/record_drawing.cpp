/*
 * Lays out and paints a review record: a row of figures, a heat map of days, a chart of due cards
 * and one of monthly retention; it also puts the main figures into one line of text. LayOutRecord
 * turns the window's size and dpi into rectangles, which DrawRecord then fills, with HeatCell
 * placing each day and DrawBars serving both charts. The fonts must have been made by
 * RecordFonts::Make, for the layout's dpi, before drawing. In the record, days and months are
 * stored oldest first, while the map counts days back from today.
 */
#include "record/record_drawing.h"

#include <algorithm>
#include <vector>

#include "core/integer_text.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace record {
namespace {

using core::review::kRecordDays;
using core::review::kRecordDueDays;
using core::review::kRecordMonths;
using core::review::ReviewRecord;

// At 96 dpi.
constexpr int kMargin = 16;
constexpr int kFiguresHeight = 58;
constexpr int kTitleHeight = 22;
constexpr int kMonthLabelHeight = 16;
constexpr int kLargestPitch = 18;
constexpr int kLabelHeight = 16;
constexpr int kGap = 14;
// Today's week and the 52 before it. That holds 365 days when today is a Sunday and 371 when it is
// a Saturday.
constexpr int kWeeks = 53;
constexpr int kFigureCount = 6;

constexpr COLORREF kLabel = RGB(96, 96, 96);
constexpr COLORREF kValue = RGB(24, 24, 24);
constexpr COLORREF kBar = RGB(96, 150, 214);
constexpr COLORREF kBarNow = RGB(30, 84, 160);
constexpr COLORREF kAxis = RGB(200, 200, 200);

std::wstring Number(std::int64_t value) { return forms::FromU16(core::DecimalText(value)); }

// The stock DC brush takes whatever colour the DC was last given, so no brush has to be created or
// freed for each cell and bar.
void Fill(HDC dc, const RECT& r, COLORREF color) {
  SetDCBrushColor(dc, color);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// DT_SINGLELINE is what makes DT_VCENTER and DT_BOTTOM work, and DT_NOPREFIX keeps an ampersand in
// the text from turning into an underline.
void Text(HDC dc, const std::wstring& text, RECT r, UINT format, COLORREF color, HFONT font) {
  forms::ScopedSelect selected(dc, font);
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOPREFIX | DT_SINGLELINE);
}

int TextWidth(HDC dc, const std::wstring& text, HFONT font) {
  forms::ScopedSelect selected(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

forms::UniqueFont MakeFont(int height, int weight) {
  LOGFONTW font{};
  // A negative height asks for the height of the characters, not of the whole line. Zero would let
  // GDI pick a default size, hence the minimum of 1.
  font.lfHeight = -std::max(height, 1);
  font.lfWeight = weight;
  // A face missing on this system falls back to one with Japanese.
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  // The structure starts zeroed and the copy leaves the last element alone, so the name stays
  // terminated.
  std::wstring(L"Meiryo UI").copy(font.lfFaceName, std::size(font.lfFaceName) - 1);
  return forms::UniqueFont(CreateFontIndirectW(&font));
}

// The share in whole percent, the number alone; none without answers.
std::wstring PercentNumber(const core::review::MonthRetention& month, const RecordTexts& texts) {
  // Also keeps the division below from dividing by zero.
  if (month.answers == 0) return texts.none;
  // Half the divisor is added to round to the nearest: 2 of 3 gives (200 + 1) / 3 = 67. The
  // product is taken in 64 bits so that large counts do not overflow.
  return Number((static_cast<std::int64_t>(month.passed) * 100 + month.answers / 2) / month.answers);
}

std::wstring Percent(const core::review::MonthRetention& month, const RecordTexts& texts) {
  // Tested here as well, so that the text for no answers is not wrapped in the percent pattern.
  if (month.answers == 0) return texts.none;
  return forms::FormatMessageWithPath(texts.percent, PercentNumber(month, texts));
}

// One bar: its height against the highest, its number and its label.
struct Bar {
  std::int64_t amount = 0;
  std::wstring text, label;
};

// The bars in `area`, each with its number above it where that fits its
// width, their labels under them; the bar `now` darker. One function for
// both charts, not one for each.
void DrawBars(HDC dc, const RECT& area, const std::vector<Bar>& bars, std::size_t now, std::int64_t highest,
              const RecordFonts& fonts, int dpi) {
  const std::size_t count = bars.size();
  const int numberHeight = MulDiv(kLabelHeight, dpi, 96);
  const int labelHeight = MulDiv(kLabelHeight, dpi, 96);
  const int width = area.right - area.left;
  // The strip kept free at the top is for the number above a bar of full height.
  const int top = area.top + numberHeight, bottom = area.bottom - labelHeight;
  // With no room for bars nothing is drawn, not even the axis; past this point the height used for
  // scaling is positive.
  if (width <= 0 || bottom <= top) return;
  RECT axis{area.left, bottom, area.right, bottom + std::max(1, MulDiv(1, dpi, 96))};
  Fill(dc, axis, kAxis);
  for (std::size_t i = 0; i < count; ++i) {
    // Both edges are computed from the whole width, so the rounding is spread over the bars and
    // each begins where the one before ends. A width of 100 for 12 bars gives edges 0, 8, 16, 25
    // and so on up to 100; a fixed pitch of 8 would leave 4 pixels over.
    const int left = area.left + static_cast<int>(width * static_cast<std::int64_t>(i) / static_cast<std::int64_t>(count));
    const int right = area.left + static_cast<int>(width * static_cast<std::int64_t>(i + 1) / static_cast<std::int64_t>(count));
    const int pitch = right - left;
    // A sixth of the pitch stays free on each side: a pitch of 24 gives a bar 16 wide.
    const int inset = std::max(1, pitch / 6);
    const std::int64_t amount = bars[i].amount;
    const std::wstring& text = bars[i].text;
    if (amount > 0 && highest > 0) {
      // A small amount still gets one pixel, so it can be told from none: 3 of 1000 over 100
      // pixels would otherwise round down to 0. The product is 64-bit because `amount` is.
      const int height = std::max(1, static_cast<int>((bottom - top) * amount / highest));
      RECT bar{left + inset, bottom - height, right - inset, bottom};
      Fill(dc, bar, i == now ? kBarNow : kBar);
      // A number wider than its bar's pitch is left out, since it would run into its neighbours.
      if (!text.empty() && TextWidth(dc, text, fonts.Small()) <= pitch) {
        RECT above{left - inset, bar.top - numberHeight, right + inset, bar.top};
        Text(dc, text, above, DT_CENTER | DT_BOTTOM, kValue, fonts.Small());
      }
    } else if (!text.empty()) {
      // No bar, but a text to show, as for a month without answers: it stands on the axis in the
      // paler label colour.
      RECT above{left - inset, bottom - numberHeight, right + inset, bottom};
      Text(dc, text, above, DT_CENTER | DT_BOTTOM, kLabel, fonts.Small());
    }
    const std::wstring& under = bars[i].label;
    if (!under.empty()) {
      // A label may reach one pitch into each neighbour's place, so callers must leave labels out
      // where the bars are narrow.
      RECT below{left - pitch, bottom + 1, right + pitch, area.bottom};
      Text(dc, under, below, DT_CENTER | DT_TOP, kLabel, fonts.Small());
    }
  }
}

}  // namespace

RecordTexts LoadRecordTexts() {
  RecordTexts texts;
  texts.streak = forms::LoadText(IDS_RECORD_STREAK);
  texts.days = forms::LoadText(IDS_RECORD_DAYS);
  texts.today = forms::LoadText(IDS_RECORD_TODAY);
  texts.retention = forms::LoadText(IDS_RECORD_RETENTION);
  texts.percent = forms::LoadText(IDS_RECORD_PERCENT);
  texts.learning = forms::LoadText(IDS_RECORD_LEARNING);
  texts.young = forms::LoadText(IDS_RECORD_YOUNG);
  texts.mature = forms::LoadText(IDS_RECORD_MATURE);
  texts.year = forms::LoadText(IDS_RECORD_YEAR);
  texts.due = forms::LoadText(IDS_RECORD_DUE);
  texts.months = forms::LoadText(IDS_RECORD_MONTHS);
  texts.skipped = forms::LoadText(IDS_RECORD_SKIPPED);
  texts.none = forms::LoadText(IDS_RECORD_NONE);
  texts.separator = forms::LoadText(IDS_RECORD_SEPARATOR);
  texts.ahead = forms::LoadText(IDS_RECORD_DAYS_AHEAD);
  const std::wstring names = forms::LoadText(IDS_RECORD_MONTH_NAMES);
  std::size_t from = 0;
  for (std::wstring& name : texts.monthNames) {
    // The names come as one comma-separated text. For "Jan,Feb" the first comma is at 3, so the
    // next name starts at 4; no further comma is found, and the minimum ends that name at the
    // text's end, 7. It also keeps `from` from wrapping round to 0, which would read the first
    // name again.
    const std::size_t comma = std::min(names.find(L',', from), names.size());
    // Once the names run out, `from` is past the end, where substr would throw; the remaining
    // names stay empty.
    if (from <= names.size()) name = names.substr(from, comma - from);
    from = comma + 1;
  }
  return texts;
}

RecordLayout LayOutRecord(int width, int height, int dpi) {
  const auto s = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  RecordLayout layout;
  layout.dpi = dpi;
  // A window narrower than its two margins gives a width of zero, not a negative one.
  const int left = s(kMargin), right = std::max(left, width - s(kMargin));
  int y = s(kMargin);
  layout.figures = {left, y, right, y + s(kFiguresHeight)};
  y = layout.figures.bottom + s(kGap);
  layout.heatTitle = {left, y, right, y + s(kTitleHeight)};
  y = layout.heatTitle.bottom + s(kMonthLabelHeight);
  // The pitch is the step from one cell to the next. At 96 dpi a window 600 wide leaves 568, and
  // 568 / 53 gives 10. The lower limit of 3 keeps the cells visible, so with less than 159 pixels
  // to fill the map runs past the right margin.
  layout.pitch = std::clamp((right - left) / kWeeks, 3, s(kLargestPitch));
  // The rest of the pitch is the gap between cells: at least one pixel, 2 for a pitch of 18.
  layout.cell = layout.pitch - std::max(1, layout.pitch / 7);
  // The map in the middle when the window is wider than its largest cells.
  layout.heatOrigin = {left + std::max(0, (right - left - layout.pitch * kWeeks) / 2), y};
  y += 7 * layout.pitch + s(kGap);
  // In a window too low for the charts the bottom still lies at the titles' lower edge or below,
  // so the bar areas can become empty but not inverted.
  const int bottom = std::max(y + s(kTitleHeight), height - s(kMargin));
  // The due cards on the left, wider; the months on the right.
  const int split = left + (right - left) * 3 / 5;
  // Each side gives up one gap at the split, so the two charts stand two gaps apart.
  layout.dueTitle = {left, y, split - s(kGap), y + s(kTitleHeight)};
  layout.dueBars = {left, layout.dueTitle.bottom, split - s(kGap), bottom};
  layout.monthTitle = {split + s(kGap), y, right, y + s(kTitleHeight)};
  layout.monthBars = {split + s(kGap), layout.monthTitle.bottom, right, bottom};
  return layout;
}

RECT HeatCell(const RecordLayout& layout, const ReviewRecord& record, std::size_t daysBack) {
  // Columns are weeks from Sunday, today's week the last.
  const std::int64_t slot = static_cast<std::int64_t>(kWeeks - 1) * 7 + record.todayWeekday - static_cast<std::int64_t>(daysBack);
  // An empty rectangle stands for a day off the map; callers tell it by its zero width.
  if (slot < 0 || daysBack >= kRecordDays) return {};
  // Rows run from Sunday, 0, to Saturday, 6. If today is a Wednesday (3), its slot is 52 * 7 + 3 =
  // 367: column 52, row 3. Four days back is slot 363: column 51, row 6, the Saturday before.
  const int column = static_cast<int>(slot / 7), row = static_cast<int>(slot % 7);
  const int x = layout.heatOrigin.x + column * layout.pitch, y = layout.heatOrigin.y + row * layout.pitch;
  return {x, y, x + layout.cell, y + layout.cell};
}

// The quarter is rounded up. With 10 on the busiest day, counts of 1 and 2 give level 1, 3 to 5
// give 2, 6 and 7 give 3, and 8 to 10 give 4. Level 0 is kept for days without answers.
int HeatLevel(std::int32_t count, std::int32_t busiest) {
  if (count <= 0 || busiest <= 0) return 0;
  // Four shades over the busiest day's count, the least answer already one.
  return std::clamp(static_cast<int>((static_cast<std::int64_t>(count) * 4 + busiest - 1) / busiest), 1, 4);
}

void RecordFonts::Make(int dpi) {
  // The dpi alone does not show that fonts exist, so one of them is tested too; if making it
  // failed, the next call tries again.
  if (dpi == dpi_ && small_) return;
  dpi_ = dpi;
  small_ = MakeFont(MulDiv(12, dpi, 96), FW_NORMAL);
  title_ = MakeFont(MulDiv(14, dpi, 96), FW_BOLD);
  figure_ = MakeFont(MulDiv(28, dpi, 96), FW_BOLD);
}

void DrawRecord(HDC dc, const RecordLayout& layout, const ReviewRecord& record, const RecordTexts& texts,
                const RecordFonts& fonts) {
  const int dpi = layout.dpi;
  const auto s = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  // Without this each text would paint a box of the background colour behind it, over cells and
  // bars already drawn.
  SetBkMode(dc, TRANSPARENT);

  // The figures: a label over each number.
  const std::int32_t today = record.reviews[kRecordDays - 1];
  // The labels are pointed to, since they live in `texts` throughout the call; the values are
  // composed here and owned by the array.
  const std::pair<const std::wstring*, std::wstring> figures[kFigureCount] = {
      {&texts.streak, forms::FormatMessageWithPath(texts.days, Number(record.streak))},
      {&texts.today, Number(today)},
      {&texts.retention, Percent(record.months[kRecordMonths - 1], texts)},
      {&texts.learning, Number(record.learning)},
      {&texts.young, Number(record.young)},
      {&texts.mature, Number(record.mature)},
  };
  const RECT& f = layout.figures;
  for (int i = 0; i < kFigureCount; ++i) {
    const int left = f.left + (f.right - f.left) * i / kFigureCount;
    const int right = f.left + (f.right - f.left) * (i + 1) / kFigureCount;
    RECT label{left, f.top, right, f.top + s(kLabelHeight)};
    Text(dc, *figures[i].first, label, DT_LEFT | DT_TOP | DT_END_ELLIPSIS, kLabel, fonts.Small());
    RECT number{left, label.bottom, right, f.bottom};
    Text(dc, figures[i].second, number, DT_LEFT | DT_VCENTER, kValue, fonts.Figure());
  }

  // A year of days.
  Text(dc, forms::FormatMessageWithPath(texts.year, Number(record.reviewsInYear)), layout.heatTitle,
       DT_LEFT | DT_VCENTER, kValue, fonts.Title());
  // Shares the title's rectangle, set against its right edge, and shows only when something was
  // skipped.
  if (record.skipped > 0) {
    Text(dc, forms::FormatMessageWithPath(texts.skipped, Number(static_cast<std::int64_t>(record.skipped))),
         layout.heatTitle, DT_RIGHT | DT_VCENTER, kLabel, fonts.Small());
  }
  // The shades are relative to the busiest day of this record. If there were no reviews it stays
  // 0, and HeatLevel answers 0 for each day.
  std::int32_t busiest = 0;
  for (const std::int32_t count : record.reviews) busiest = std::max(busiest, count);
  for (std::size_t back = 0; back < kRecordDays; ++back) {
    const RECT cell = HeatCell(layout, record, back);
    // A day off the map gets neither a cell nor a month's name.
    if (cell.right <= cell.left) continue;
    // Today is the last element of `reviews`, so the index runs from the end while `back` counts
    // up.
    Fill(dc, cell, kHeatColors[HeatLevel(record.reviews[kRecordDays - 1 - back], busiest)]);
    // A month's name over the week its first day falls in.
    const core::review::CivilDate date = core::review::DateOfDay(record.today - static_cast<std::int64_t>(back));
    // The name goes above the whole map, in the column of the 1st, whichever row that day is in.
    // Months count from 1, the names from 0.
    if (date.day == 1) {
      RECT name{cell.left, layout.heatOrigin.y - s(kMonthLabelHeight), cell.left + 6 * layout.pitch, layout.heatOrigin.y};
      Text(dc, texts.monthNames[date.month - 1], name, DT_LEFT | DT_BOTTOM, kLabel, fonts.Small());
    }
  }
  // Drawn after all the cells, because the frame covers the gap round today's cell and can reach
  // into its neighbours.
  RECT mark = HeatCell(layout, record, 0);
  const int frame = std::max(2, s(2));
  InflateRect(&mark, frame, frame);
  SetDCBrushColor(dc, kTodayFrame);
  // FrameRect draws a border one pixel thick, so the frame is built from rings, going inwards.
  // With a thickness of 2 they lie two pixels and one pixel outside the cell, whose own shade
  // stays uncovered.
  for (int i = 0; i < frame; ++i) {
    FrameRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    InflateRect(&mark, -1, -1);
  }

  // The next 30 days' due cards.
  std::int64_t dueTotal = 0, dueHighest = 0;
  for (const std::int32_t count : record.due) {
    dueTotal += count;
    dueHighest = std::max<std::int64_t>(dueHighest, count);
  }
  Text(dc, forms::FormatMessageWithPath(texts.due, Number(dueTotal)), layout.dueTitle, DT_LEFT | DT_VCENTER, kValue,
       fonts.Title());
  std::vector<Bar> bars(kRecordDueDays);
  for (std::size_t i = 0; i < kRecordDueDays; ++i) {
    bars[i].amount = record.due[i];
    // A day with nothing due keeps an empty text, so DrawBars leaves its place blank above the
    // axis.
    if (record.due[i]) bars[i].text = Number(record.due[i]);
    if (i == 0) bars[i].label = texts.today;
    // One label a week, at 7, 14, 21 and 28 days ahead, which gives each the width of several
    // bars.
    if (i > 0 && i % 7 == 0) bars[i].label = forms::FormatMessageWithPath(texts.ahead, Number(static_cast<std::int64_t>(i)));
  }
  DrawBars(dc, layout.dueBars, bars, 0, dueHighest, fonts, dpi);

  // The retention of each month, over 100 %.
  Text(dc, texts.months, layout.monthTitle, DT_LEFT | DT_VCENTER, kValue, fonts.Title());
  // Every other month's name where the bars are narrow, this month's always.
  const bool narrow = (layout.monthBars.right - layout.monthBars.left) / static_cast<int>(kRecordMonths) < s(34);
  // Replaces each element, so no number or label of the due chart is left in the reused vector.
  bars.assign(kRecordMonths, {});
  for (std::size_t i = 0; i < kRecordMonths; ++i) {
    const auto& month = record.months[i];
    // The share is in thousandths: 45 of 50 gives 900. A month with answers but none passed gets
    // 1, not 0, since DrawBars takes 0 as having no bar and would show its number in the paler
    // style for months without answers.
    bars[i].amount =
        month.answers ? std::max<std::int64_t>(1, static_cast<std::int64_t>(month.passed) * 1000 / month.answers) : 0;
    // The title says they are percent: the bars hold the numbers alone.
    bars[i].text = PercentNumber(month, texts);
    // Counted back from the newest month, so that the last bar keeps its label: with 12 bars,
    // indexes 11, 9, 7 and so on are named.
    if (!narrow || (kRecordMonths - 1 - i) % 2 == 0) bars[i].label = texts.monthNames[month.month - 1];
  }
  // Full height is a fixed 1000, not the best month, so a bar's height reads as a share of 100 %.
  DrawBars(dc, layout.monthBars, bars, kRecordMonths - 1, 1000, fonts, dpi);
}

// Follows the order of the picture: the figures, the year's total, then the due total. The counts
// of single days and the earlier months' retention are left out.
std::wstring RecordSummary(const ReviewRecord& record, const RecordTexts& texts) {
  std::int64_t dueTotal = 0;
  for (const std::int32_t count : record.due) dueTotal += count;
  // The underscore is needed because `and` is an operator in C++.
  const std::wstring& and_ = texts.separator;
  std::wstring summary = texts.streak + L" " + forms::FormatMessageWithPath(texts.days, Number(record.streak)) + and_ +
                         texts.today + L" " + Number(record.reviews[kRecordDays - 1]) + and_ + texts.retention + L" " +
                         Percent(record.months[kRecordMonths - 1], texts) + and_ + texts.learning + L" " +
                         Number(record.learning) + and_ + texts.young + L" " + Number(record.young) + and_ +
                         texts.mature + L" " + Number(record.mature) + and_ +
                         forms::FormatMessageWithPath(texts.year, Number(record.reviewsInYear)) + and_ +
                         forms::FormatMessageWithPath(texts.due, Number(dueTotal));
  if (record.skipped > 0) {
    summary += and_ + forms::FormatMessageWithPath(texts.skipped, Number(static_cast<std::int64_t>(record.skipped)));
  }
  return summary;
}

}  // namespace record
