/*
 * Keeps the candidates as the strings of a native owner-drawn list box and paints each one large
 * in a square cell. The list box holds the items and the selection, so count, text and selection
 * are asked of it by message; the look, the cell size and the pressed item are kept here. Face and
 * cell size decide two fonts, which are dropped when either changes and made again at the next
 * paint. Keys are offered to the callbacks before the list box sees them, while a click is
 * reported only after the list box has handled the release.
 */
#include "draw/candidate_list.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "core/utf16.h"
#include "forms/code_page.h"
#include "forms/font.h"
#include "forms/string_table.h"
#include "resources/resource_ids.h"

namespace draw {

TCandidateList::TCandidateList(forms::TForm& owner) : TControl(owner) {
  SetText(forms::LoadText(IDS_DRAW_CANDIDATES));
  SetNativeClass(L"LISTBOX",
                 WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_CLIPSIBLINGS | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                     LBS_NOTIFY | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT,
                 WS_EX_CLIENTEDGE);
}

// A cell size set before the window existed was only remembered; it reaches the list box here.
void TCandidateList::HandleCreated() { ApplyCell(); }

void TCandidateList::SetCandidates(const std::vector<char32_t>& candidates) {
  if (!Handle()) return;
  // A press on an item that is gone chooses nothing.
  pressed_.reset();
  // Painting is off while the items are replaced, so no half-filled list is seen. Turning it on
  // again draws nothing by itself, hence the InvalidateRect at the end.
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  for (char32_t c : candidates) {
    std::u16string unit;
    core::AppendCodePoint(unit, c);
    const std::wstring text = forms::FromU16(unit);
    SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (!candidates.empty()) SendMessageW(Handle(), LB_SETCURSEL, 0, 0);
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(Handle(), nullptr, TRUE);
}

std::size_t TCandidateList::Count() const {
  if (!Handle()) return 0;
  const LRESULT count = SendMessageW(Handle(), LB_GETCOUNT, 0, 0);
  // LB_ERR is negative and counts as no items.
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::optional<std::size_t> TCandidateList::Selected() const {
  if (!Handle()) return std::nullopt;
  const LRESULT at = SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
  if (at == LB_ERR) return std::nullopt;
  return static_cast<std::size_t>(at);
}

std::optional<std::size_t> TCandidateList::ItemAt(LPARAM point) const {
  const LRESULT hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, point);
  // The high word is 1 when the point is on no item (the nearest one is given).
  const auto index = static_cast<std::size_t>(LOWORD(hit));
  // The test against Count means an empty list never yields an item, whatever index the message
  // gives.
  if (HIWORD(hit) != 0 || index >= Count()) return std::nullopt;
  return index;
}

std::wstring TCandidateList::Item(std::size_t index) const {
  if (!Handle()) return {};
  const LRESULT length = SendMessageW(Handle(), LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return {};
  // One unit more than the length, since LB_GETTEXT also writes the ending zero; the resize takes
  // it off again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void TCandidateList::SetLook(const std::wstring& face, COLORREF back, COLORREF fore) {
  // The pad sets the look at each showing; an unchanged one keeps the fonts and causes no repaint.
  if (face == face_ && back == back_ && fore == fore_) return;
  face_ = face;
  back_ = back;
  fore_ = fore;
  characterFont_.Reset();
  numberFont_.Reset();
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TCandidateList::SetCell(int side) {
  // The floor is applied before the comparison and keeps the font heights worked out from the cell
  // above zero.
  side = std::max(side, 8);
  if (side == cell_) return;
  cell_ = side;
  characterFont_.Reset();
  numberFont_.Reset();
  ApplyCell();
}

void TCandidateList::ApplyCell() {
  if (!Handle()) return;
  // Row height and column width get the same value, which makes the cells square.
  SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, cell_);
  SendMessageW(Handle(), LB_SETCOLUMNWIDTH, cell_, 0);
  InvalidateRect(Handle(), nullptr, TRUE);
}

HFONT TCandidateList::CharacterFont() {
  // Three quarters of the cell's height: a cell of 52 gives a font of 39.
  if (!characterFont_) characterFont_ = forms::CreateJapaneseFont(face_, cell_ * 3 / 4);
  return characterFont_.Get();
}

HFONT TCandidateList::NumberFont() {
  // A quarter of the cell, but at least 8: a cell of 52 gives 13, one of 24 would give 6 and gets
  // 8.
  if (!numberFont_) numberFont_ = forms::CreateJapaneseFont(face_, std::max(cell_ / 4, 8));
  return numberFont_.Get();
}

// A fixed-height list box asks this while it is being created; later sizes are sent by ApplyCell.
void TCandidateList::MeasureItem(MEASUREITEMSTRUCT& item) { item.itemHeight = static_cast<UINT>(cell_); }

void TCandidateList::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT cell = item.rcItem;
  if (item.itemID == static_cast<UINT>(-1)) {
    // An empty list with the focus: the focus rectangle alone.
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &cell);
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF paper = selected ? GetSysColor(COLOR_HIGHLIGHT) : back_;
  const COLORREF ink = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : fore_;
  {
    forms::UniqueBrush brush(CreateSolidBrush(paper));
    FillRect(dc, &cell, brush.Get());
  }
  // Without a background of its own, the number drawn over the cell's corner doesn't blot out
  // strokes of the character.
  SetBkMode(dc, TRANSPARENT);
  const std::wstring text = Item(item.itemID);
  {
    forms::ScopedSelect font(dc, CharacterFont());
    SetTextColor(dc, ink);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // Items 0 to 8 bear the digits 1 to 9: item 2 gives L'1' + 2, which is 3.
  if (item.itemID < 9) {
    const wchar_t number[2] = {static_cast<wchar_t>(L'1' + item.itemID), 0};
    forms::ScopedSelect font(dc, NumberFont());
    // Half way between paper and ink: there, but not in the way.
    SetTextColor(dc, RGB((GetRValue(paper) + GetRValue(ink)) / 2, (GetGValue(paper) + GetGValue(ink)) / 2,
                         (GetBValue(paper) + GetBValue(ink)) / 2));
    RECT corner = cell;
    corner.left += 2;
    DrawTextW(dc, number, 1, &corner, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  // DrawFocusRect inverts what is under it, so it comes last, on a cell just painted afresh; a
  // second one over the first would erase it.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &cell);
}

std::optional<LRESULT> TCandidateList::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      // A key the callback uses stops here; nullopt leaves the others to the list box, such as the
      // arrows that move the selection.
      if (OnKey && OnKey(wParam)) return 0;
      return std::nullopt;
    case WM_SYSCHAR:
      if (OnAccessKey && OnAccessKey(wParam)) return 0;
      return std::nullopt;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The list box selects the item under the press itself (and moves the
      // selection with the pointer while the button is down).
      pressed_ = ItemAt(lParam);
      return std::nullopt;
    case WM_LBUTTONUP: {
      // Taken out before the default handling: the list box gives up the mouse capture there, and
      // the WM_CAPTURECHANGED this sends would clear pressed_ before it was compared.
      const std::optional<std::size_t> pressed = std::exchange(pressed_, std::nullopt);
      const LRESULT result = CallDefault(message, wParam, lParam);
      // Called last because the callback may empty the list through SetCandidates, as the pad's
      // does when it takes a character; the list box must be done with the release by then.
      if (pressed && ItemAt(lParam) == pressed && OnPick) OnPick(*pressed);
      return result;
    }
    case WM_CAPTURECHANGED:
      // The press taken away (a box, another window): no click.
      if (reinterpret_cast<HWND>(lParam) != Handle()) pressed_.reset();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace draw
