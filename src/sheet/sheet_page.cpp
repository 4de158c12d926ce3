#include "sheet/sheet_page.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/integer_text.h"
#include "core/outline_lines.h"
#include "core/stroke_geometry.h"
#include "forms/code_page.h"
#include "forms/font.h"
#include "forms/handles.h"
#include "kanji/stroke_drawing.h"
#include "sheet/text_ink.h"

namespace sheet {
namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
// Earlier strokes of a step, and the trace copies' 25 % black.
constexpr COLORREF kEarlierStroke = RGB(160, 160, 160);
constexpr COLORREF kTraceInk = RGB(191, 191, 191);
constexpr COLORREF kGuide = RGB(150, 150, 150);
constexpr COLORREF kStepFrame = RGB(120, 120, 120);
constexpr COLORREF kNumberInk = RGB(90, 90, 90);

// Pens and type in millimetres on the paper.
constexpr double kFrameMm = 0.25;
constexpr double kGuideMm = 0.15;
constexpr double kGuideDashMm = 1.0;
constexpr double kGuideGapMm = 0.8;
constexpr double kTitleMm = 5.0;
constexpr double kLabelMm = 3.5;
constexpr double kPageNumberMm = 3.2;
constexpr double kCreditMm = 2.2;
constexpr double kFactsMm = 2.6;
constexpr double kBlankMm = 32.0;
// A character without strokes fills this much of its box.
constexpr double kGlyphShare = 0.8;

using UniquePen = forms::UniqueHandle<HPEN, forms::GdiObjectTraits<HPEN>>;

int Pixels(double mm, double dots) { return std::max(1, static_cast<int>(std::lround(mm * dots))); }

// A pen `width` pixels wide with `style`'s ends and joins; a line a pixel
// wide is the device's own thin line, the one it draws quickest.
UniquePen Pen(DWORD width, COLORREF color, DWORD style, DWORD dashCount = 0, const DWORD* dashes = nullptr) {
  LOGBRUSH brush{BS_SOLID, color, 0};
  if (width <= 1) style = PS_COSMETIC | (style & PS_STYLE_MASK);
  return UniquePen(ExtCreatePen(style, std::max<DWORD>(width, 1), &brush, dashCount, dashes));
}

UniquePen SolidPen(double widthPx, COLORREF color) {
  // Square ends: the outlines' lines meet at the corners.
  return Pen(static_cast<DWORD>(std::max(1.0, std::round(widthPx))), color,
             PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER);
}

RECT ToRect(const core::SheetRectPx& r) { return {r.left, r.top, r.right, r.bottom}; }

void Text(HDC dc, const std::wstring& text, RECT rect, UINT format, COLORREF color) {
  TextInk ink(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_NOPREFIX | DT_SINGLELINE);
}

class PagePainter {
 public:
  PagePainter(HDC dc, const core::SheetDeviceScale& scale, const core::SheetLayout& layout,
              const SheetContent& content, SheetStrokeImage* image)
      : dc_(dc), scale_(scale), layout_(layout), content_(content), image_(image) {
    const double dots = std::min(scale.dotsX, scale.dotsY);
    frame_ = SolidPen(kFrameMm * dots, kInk);
    stepFrame_ = SolidPen(kFrameMm * dots / 2, kStepFrame);
    const DWORD dashes[] = {static_cast<DWORD>(Pixels(kGuideDashMm, dots)), static_cast<DWORD>(Pixels(kGuideGapMm, dots))};
    guide_ = Pen(static_cast<DWORD>(Pixels(kGuideMm, dots)), kGuide, PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT,
                 static_cast<DWORD>(std::size(dashes)), dashes);
    const int box = Pixels(layout.Box(), scale.dotsY);
    numbers_ = forms::CreateJapaneseFont(content.textFace,
                                         static_cast<int>(std::lround(display::kStrokeNumberSize * box / core::kStrokeBox)));
    glyph_ = forms::CreateJapaneseFont(content.face, static_cast<int>(std::lround(box * kGlyphShare)));
    facts_ = forms::CreateJapaneseFont(content.textFace, Pixels(kFactsMm, scale.dotsY));
    SetBkMode(dc, TRANSPARENT);
  }

  void Header(const SheetWords& words) {
    const RECT header = ToRect(core::ToDevice(layout_.Header(), scale_));
    forms::UniqueFont title = forms::CreateJapaneseFont(content_.textFace, Pixels(kTitleMm, scale_.dotsY), FW_BOLD);
    forms::UniqueFont label = forms::CreateJapaneseFont(content_.textFace, Pixels(kLabelMm, scale_.dotsY));
    // Two blanks from the right: the date, then the name before it.
    const int blank = Pixels(kBlankMm, scale_.dotsX);
    const int gap = Pixels(3, scale_.dotsX);
    int right = header.right;
    int titleRight = header.right;
    forms::ScopedSelect selected(dc_, label.Get());
    forms::ScopedSelect pen(dc_, frame_.Get());
    for (const std::wstring* word : {&words.date, &words.name}) {
      const int lineLeft = right - blank;
      MoveToEx(dc_, lineLeft, header.bottom, nullptr);
      LineTo(dc_, right, header.bottom);
      SIZE size{};
      GetTextExtentPoint32W(dc_, word->c_str(), static_cast<int>(word->size()), &size);
      const RECT wordRect{lineLeft - gap - size.cx, header.top, lineLeft - gap / 2, header.bottom};
      Text(dc_, *word, wordRect, DT_LEFT | DT_BOTTOM, kInk);
      right = wordRect.left - 2 * gap;
      titleRight = right;
    }
    SelectObject(dc_, title.Get());
    Text(dc_, content_.title, {header.left, header.top, titleRight, header.bottom}, DT_LEFT | DT_BOTTOM | DT_END_ELLIPSIS,
         kInk);
    SelectObject(dc_, label.Get());
  }

  void Footer(const SheetWords& words, std::size_t page, std::size_t pages) {
    const RECT footer = ToRect(core::ToDevice(layout_.Footer(), scale_));
    forms::UniqueFont number = forms::CreateJapaneseFont(content_.textFace, Pixels(kPageNumberMm, scale_.dotsY));
    forms::UniqueFont credit = forms::CreateJapaneseFont(content_.textFace, Pixels(kCreditMm, scale_.dotsY));
    forms::ScopedSelect selected(dc_, number.Get());
    const std::wstring pageText = forms::FromU16(core::DecimalText(page + 1)) + L" / " +
                                  forms::FromU16(core::DecimalText(pages));
    Text(dc_, pageText, footer, DT_CENTER | DT_BOTTOM, kInk);
    SelectObject(dc_, credit.Get());
    Text(dc_, words.credit, footer, DT_RIGHT | DT_BOTTOM, kInk);
    SelectObject(dc_, number.Get());
  }

  void Row(std::size_t row, const SheetCharacter& character) {
    // A character whose strokes are beyond the bound is drawn whole in the face.
    const int strokes = Flatten(character) ? static_cast<int>(character.strokes.size()) : 0;
    const std::vector<core::SheetCell> cells = layout_.Cells(row, strokes);
    // The guides first, the frames over them, the strokes over both.
    for (const core::SheetCell& cell : cells) {
      if (cell.kind != core::SheetCellKind::kStep) Guides(ToRect(core::ToDevice(cell.box, scale_)));
    }
    // The steps' small boxes in thin grey, then the other boxes and the
    // steps' columns framed as one over them, between the model and the
    // first trace copy, however many steps the last of them holds.
    // (The steps' boxes from the front, the others from the back.)
    std::vector<core::SheetRectPx> rects(cells.size() + 1);
    std::size_t steps = 0, others = rects.size();
    for (const core::SheetCell& cell : cells) {
      (cell.kind == core::SheetCellKind::kStep ? rects[steps++] : rects[--others]) = core::ToDevice(cell.box, scale_);
    }
    if (steps > 0) {
      const auto firstTrace = std::find_if(cells.begin(), cells.end(),
                                           [](const core::SheetCell& c) { return c.kind != core::SheetCellKind::kModel &&
                                                                                 c.kind != core::SheetCellKind::kStep; });
      const double right = firstTrace != cells.end() ? firstTrace->box.left : layout_.Row(row).right;
      rects[--others] = core::ToDevice({cells.front().box.right, cells.front().box.top, right, cells.front().box.bottom},
                                       scale_);
    }
    Outlines({rects.data(), steps}, stepFrame_.Get());
    Outlines({rects.data() + others, rects.size() - others}, frame_.Get());
    // The model and its trace copies at the model's size.
    const RECT model = ToRect(core::ToDevice(cells.front().box, scale_));
    drawn_ = false;
    for (const core::SheetCell& cell : cells) {
      const RECT box = ToRect(core::ToDevice(cell.box, scale_));
      switch (cell.kind) {
        case core::SheetCellKind::kModel:
        case core::SheetCellKind::kTrace:
          Character(box, Side(model), cell.kind == core::SheetCellKind::kModel ? kInk : kTraceInk);
          break;
        case core::SheetCellKind::kStep:
          for (int s = 0; s < cell.strokes; ++s) {
            Stroke(dc_, box, Side(box), static_cast<std::size_t>(s), s + 1 == cell.strokes ? kInk : kEarlierStroke);
          }
          break;
        case core::SheetCellKind::kEmpty:
          break;
      }
    }
    if (strokes > 0) {
      forms::ScopedSelect font(dc_, numbers_.Get());
      SetTextAlign(dc_, TA_BASELINE | TA_LEFT);
      {
        TextInk ink(dc_, kNumberInk);
        for (std::size_t s = 0; s < character.strokes.size(); ++s) {
          display::DrawStrokeNumber(dc_, character.strokes[s].numberAt, s + 1, model.left, model.top, Side(model));
        }
      }
      SetTextAlign(dc_, TA_TOP | TA_LEFT);
    } else {
      forms::ScopedSelect font(dc_, glyph_.Get());
      const std::wstring text = forms::FromU16(core::CharacterText(character.codePoint));
      for (const core::SheetCell& cell : cells) {
        if (cell.kind != core::SheetCellKind::kModel && cell.kind != core::SheetCellKind::kTrace) continue;
        Text(dc_, text, ToRect(core::ToDevice(cell.box, scale_)), DT_CENTER | DT_VCENTER | DT_NOCLIP,
             cell.kind == core::SheetCellKind::kModel ? kInk : kTraceInk);
      }
    }
    if (content_.info) Facts(row, character);
  }

 private:
  static int Side(const RECT& box) { return box.right - box.left; }

  // The character's strokes flattened for the boxes; false (none) beyond the bound.
  bool Flatten(const SheetCharacter& character) {
    const double side = layout_.Box() * std::max(scale_.dotsX, scale_.dotsY);
    const double tolerance = display::kStrokeFlatteningPixels * core::kStrokeBox / std::max(side, 1.0);
    auto flat = core::FlattenCharacter(character.strokes, tolerance);
    flat_ = flat ? std::move(*flat) : std::vector<std::vector<core::StrokePoint>>{};
    return flat.has_value();
  }

  // The whole character in the square `side` wide at the box's corner: its
  // strokes drawn there, or drawn once a row on the image, black on white
  // and grey on white side by side, and put into the box: black over
  // anything is black (AND), grey goes over white (OR with the black's
  // inverse, then AND). Raster operations of two bitmaps alone, no brush:
  // the quick ones; and white leaves the box as it is.
  void Character(const RECT& box, int side, COLORREF color) {
    if (image_ && !drawn_ && side > 0) {
      if (!image_->dc) image_->dc.Reset(CreateCompatibleDC(dc_));
      forms::UniqueBitmap bitmap(image_->side == side ? nullptr : CreateCompatibleBitmap(dc_, 2 * side, side));
      if (bitmap && image_->dc) {
        SelectObject(image_->dc.Get(), bitmap.Get());
        image_->bitmap = std::move(bitmap);
        image_->side = side;
      }
    }
    // Without the image (a printer, or no DC or bitmap to be had), each box
    // draws its own.
    if (!image_ || image_->side != side) {
      for (std::size_t s = 0; s < flat_.size(); ++s) Stroke(dc_, box, side, s, color);
      return;
    }
    if (flat_.empty()) return;
    if (!drawn_) {
      const HDC image = image_->dc.Get();
      const RECT black{0, 0, side, side}, grey{side, 0, 2 * side, side};
      FillRect(image, &black, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      for (std::size_t s = 0; s < flat_.size(); ++s) Stroke(image, black, side, s, kInk);
      forms::UniqueBrush traceInk(CreateSolidBrush(kTraceInk));
      FillRect(image, &grey, traceInk.Get());
      BitBlt(image, side, 0, side, side, image, 0, 0, SRCPAINT);
      drawn_ = true;
    }
    if (color != kInk) BitBlt(dc_, box.left, box.top, side, side, image_->dc.Get(), 0, 0, MERGEPAINT);
    BitBlt(dc_, box.left, box.top, side, side, image_->dc.Get(), color == kInk ? 0 : side, 0, SRCAND);
  }

  // A stroke with GDI's own round pen, as a line of the device: a printer
  // draws it at its resolution, and GDI+ would hand the printer each
  // antialiased stroke as a picture of its own (Wine's GDI+ does).
  void Stroke(HDC dc, const RECT& box, int side, std::size_t stroke, COLORREF color) {
    if (stroke >= flat_.size()) return;
    const std::vector<display::PixelPoint> pixels = display::StrokePixels(flat_[stroke], box.left, box.top, side);
    points_.clear();
    for (const display::PixelPoint& p : pixels) {
      const POINT point{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
      if (!points_.empty() && point.x == points_.back().x && point.y == points_.back().y) continue;
      // A point on the line on from the two before it, the same way, only
      // lengthens that line: one segment fewer to draw, the same line.
      if (points_.size() >= 2) {
        const POINT a = points_[points_.size() - 2], b = points_.back();
        const double ux = b.x - a.x, uy = b.y - a.y, vx = point.x - b.x, vy = point.y - b.y;
        if (ux * vy == uy * vx && ux * vx + uy * vy > 0) points_.pop_back();
      }
      points_.push_back(point);
    }
    // One point draws nothing: a dot is a line of no length.
    if (points_.size() == 1) points_.push_back(points_.back());
    forms::ScopedSelect pen(dc, StrokePen(core::kStrokeWidth * side / core::kStrokeBox, color));
    Polyline(dc, points_.data(), static_cast<int>(points_.size()));
  }

  // The round pens of the strokes, made once a page for each width and colour.
  // (A page has two widths, the model's and the steps', in three inks;
  // another takes the last place.)
  HPEN StrokePen(double width, COLORREF color) {
    const DWORD w = static_cast<DWORD>(std::max(1.0, std::round(width)));
    StrokePenEntry* free = &strokePens_[std::size(strokePens_) - 1];
    for (StrokePenEntry& entry : strokePens_) {
      if (!entry.pen) {
        free = &entry;
        break;
      }
      if (entry.width == w && entry.color == color) return entry.pen.Get();
    }
    *free = {w, color, Pen(w, color, PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND)};
    return free->pen.Get();
  }

  // The outlines of `boxes`, each stretch of a line drawn once.
  void Outlines(std::span<const core::SheetRectPx> boxes, HPEN pen) const {
    forms::ScopedSelect selectedPen(dc_, pen);
    for (const core::AxisLine& line : core::OutlineLines(boxes)) {
      const int end = line.to + 1;
      MoveToEx(dc_, line.vertical ? line.at : line.from, line.vertical ? line.from : line.at, nullptr);
      LineTo(dc_, line.vertical ? line.at : end, line.vertical ? end : line.at);
    }
  }

  // The dashed cross of school paper through the box's middle.
  void Guides(const RECT& box) const {
    forms::ScopedSelect pen(dc_, guide_.Get());
    const int midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
    MoveToEx(dc_, midX, box.top, nullptr);
    LineTo(dc_, midX, box.bottom);
    MoveToEx(dc_, box.left, midY, nullptr);
    LineTo(dc_, box.right, midY);
  }

  void Facts(std::size_t row, const SheetCharacter& character) const {
    const RECT band = ToRect(core::ToDevice(layout_.InfoBand(row), scale_));
    const int middle = (band.top + band.bottom) / 2;
    forms::ScopedSelect font(dc_, facts_.Get());
    Text(dc_, forms::FromU16(character.facts.readings), {band.left, band.top, band.right, middle},
         DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS, kInk);
    Text(dc_, forms::FromU16(character.facts.meaning), {band.left, middle, band.right, band.bottom},
         DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS, kInk);
  }

  HDC dc_;
  const core::SheetDeviceScale& scale_;
  const core::SheetLayout& layout_;
  const SheetContent& content_;
  SheetStrokeImage* image_;
  bool drawn_ = false;  // the row's character is on the image
  UniquePen frame_, stepFrame_, guide_;
  forms::UniqueFont numbers_, glyph_, facts_;
  std::vector<std::vector<core::StrokePoint>> flat_;
  struct StrokePenEntry {
    DWORD width;
    COLORREF color;
    UniquePen pen;
  };
  StrokePenEntry strokePens_[6]{};
  std::vector<POINT> points_;
};

}  // namespace

void DrawSheetPage(HDC dc, const core::SheetDeviceScale& scale, const core::SheetLayout& layout,
                   const SheetContent& content, const SheetWords& words, std::size_t page, SheetStrokeImage* image) {
  const std::size_t count = content.characters.size();
  PagePainter painter(dc, scale, layout, content, image);
  painter.Header(words);
  const std::size_t first = layout.FirstOnPage(page), end = layout.EndOfPage(page, count);
  for (std::size_t i = first; i < end; ++i) painter.Row(i - first, content.characters[i]);
  painter.Footer(words, page, std::max<std::size_t>(layout.PageCount(count), 1));
}

}  // namespace sheet
