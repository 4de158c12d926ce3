#include "draw/draw_form.h"

#include <algorithm>
#include <cwctype>

#include "display/main_form.h"
#include "display/screen_fit.h"
#include "display/texts.h"
#include "forms/code_page.h"
#include "forms/string_table.h"
#include "forms/window_place.h"
#include "resources/resource_ids.h"
#include "settings/appearance.h"
#include "settings/settings_file.h"
#include "settings/stored_place.h"

namespace draw {

TfrmDraw* frmDraw = nullptr;

namespace {

// Pixels at 96 dpi.
constexpr int kDefaultWidth = 380;
constexpr int kDefaultHeight = 560;
constexpr int kMinWidth = 220;
constexpr int kMinHeight = 260;
constexpr int kMargin = 8;
constexpr int kButtonHeight = 30;
constexpr int kCell = 52;
// The room beside the area a wide pad keeps for the buttons and the list.
constexpr int kSideRoom = 150;

constexpr wchar_t kAppIcon[] = L"MAINICON";

forms::FormDesign DrawDesign(const display::TfrmMain& display) {
  forms::FormDesign design;
  design.caption = forms::LoadText(IDS_DRAW_CAPTION);
  design.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                 WS_CLIPCHILDREN;
  design.bounds = RECT{0, 0, kDefaultWidth, kDefaultHeight};
  // Owned by the display window: in front of it, also while it is always
  // on top, as the settings dialog is.
  design.owner = display.Handle();
  return design;
}

}  // namespace

std::optional<LRESULT> TPadButton::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Enter presses the button, with Shift or Ctrl held as well (the form
  // presses the focused button on Enter alone): the pad's keys would take
  // it for the selected candidate.
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    Click();
    return 0;
  }
  if (message == WM_KEYDOWN && OnKey && OnKey(wParam)) return 0;
  if (message == WM_SYSCHAR && OnAccessKey && OnAccessKey(wParam)) return 0;
  return TButton::HandleOwnMessage(message, wParam, lParam);
}

TfrmDraw::TfrmDraw(forms::TApplication& application, display::TfrmMain& display)
    : TForm(application, DrawDesign(display)),
      area(*this),
      btnUndo(*this, forms::LoadText(IDS_DRAW_UNDO), false),
      btnClear(*this, forms::LoadText(IDS_DRAW_CLEAR), false),
      lstCandidates(*this),
      display_(display),
      icons_(kAppIcon) {
  area.OnStroke = [this] { UpdateCandidates(); };
  lstCandidates.OnPick = [this](std::size_t index) { Choose(index); };
  const auto key = [this](WPARAM pressed) { return PadKey(pressed); };
  area.OnKey = key;
  lstCandidates.OnKey = key;
  btnUndo.OnKey = key;
  btnClear.OnKey = key;
  const auto access = [this](WPARAM character) { return AccessKey(character); };
  area.OnAccessKey = access;
  lstCandidates.OnAccessKey = access;
  btnUndo.OnAccessKey = access;
  btnClear.OnAccessKey = access;
  btnUndo.OnClick = [this] { btnUndoClick(); };
  btnClear.OnClick = [this] { btnClearClick(); };
}

void TfrmDraw::Loaded() {
  icons_.Load(Handle(), Dpi());
  for (forms::TControl* control : {static_cast<forms::TControl*>(&btnUndo), static_cast<forms::TControl*>(&btnClear)}) {
    control->Font().SetName(display::kDesignFontName);
    control->Font().SetCharset(SHIFTJIS_CHARSET);
    control->Font().SetHeight(-16);
    control->SetColor(forms::clBtnFace);
  }
}

void TfrmDraw::OnDpiChanged() { icons_.Load(Handle(), Dpi()); }

void TfrmDraw::FormCreate() {
  // The references: every character of strokes.dat, the facts' frequency
  // ranks breaking near ties. Read here, at the first opening, not at the
  // program's start; the files on this thread (the display reads them too),
  // the references made on one of their own.
  const core::KanjiTable& facts = display_.kanji.Data().Table();
  recogniser_.emplace(display_.kanji.Strokes().Table(),
                      facts.State() == core::KanjiDataState::kOk ? &facts : nullptr);
  PlaceControls();
}

void TfrmDraw::ShowPad() {
  ApplyLook();
  if (!placed_) ApplyStoredPlace();
  Show();
  area.SetFocus();
}

void TfrmDraw::ApplyLook() {
  const settings::Appearance look = settings::ReadAppearance(settings::SettingsFile());
  const auto back = static_cast<COLORREF>(look.backColor);
  const auto fore = static_cast<COLORREF>(look.foreColor);
  area.SetLook(back, fore);
  lstCandidates.SetLook(look.fontName.empty() ? std::wstring(display::kDesignFontName) : look.fontName, back, fore);
  // The list's paper where it has no items.
  lstCandidates.SetColor(static_cast<forms::TColor>(look.backColor));
}

void TfrmDraw::ApplyStoredPlace() {
  // The default place: beside the display, on the work area it is on.
  const core::WindowBounds bounds =
      forms::PlaceFromStore(settings::ReadPlace(settings::SettingsFile(), settings::kDrawPlace), display_.Handle(),
                            true, Scale(kDefaultWidth), Scale(kDefaultHeight));
  SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
  placed_ = true;
}

void TfrmDraw::OnGetMinMaxInfo(MINMAXINFO& info) {
  info.ptMinTrackSize.x = Scale(kMinWidth);
  info.ptMinTrackSize.y = Scale(kMinHeight);
}

void TfrmDraw::PlaceControls() {
  const int width = ClientWidth(), height = ClientHeight();
  const int margin = Scale(kMargin), buttonHeight = Scale(kButtonHeight), cell = Scale(kCell);
  const auto dpi = static_cast<UINT>(Dpi());
  // What the list box takes beside its cells: its scroll bar and its edge.
  const int listFrame =
      GetSystemMetricsForDpi(SM_CYHSCROLL, dpi) + 2 * GetSystemMetricsForDpi(SM_CYEDGE, dpi);
  // Whole rows of cells fill the list's height, each at least a cell high
  // and at most a third more (larger, fewer candidates would be in sight).
  const auto placeList = [&](int left, int top, int listWidth, int listHeight) {
    const int inner = std::max(1, listHeight - listFrame);
    lstCandidates.SetCell(std::min(inner / std::max(1, inner / cell), cell * 4 / 3));
    lstCandidates.SetBounds(left, top, std::max(1, listWidth), std::max(1, listHeight));
  };
  if (width >= height + Scale(kSideRoom) / 2) {
    // Wide: the area on the left, the buttons and the list beside it.
    const int side = std::max(1, std::min(height - 2 * margin, width - 3 * margin - Scale(kSideRoom)));
    area.SetBounds(margin, margin, side, side);
    const int left = 2 * margin + side;
    const int room = std::max(1, width - left - margin);
    const int buttonWidth = std::max(1, (room - margin) / 2);
    btnUndo.SetBounds(left, margin, buttonWidth, buttonHeight);
    btnClear.SetBounds(left + buttonWidth + margin, margin, room - buttonWidth - margin, buttonHeight);
    const int listTop = 2 * margin + buttonHeight;
    placeList(left, listTop, room, height - listTop - margin);
    return;
  }
  // Tall: the area on top, the buttons under it, the list at the bottom,
  // at least a row of cells high.
  const int side = std::max(1, std::min(width - 2 * margin, height - 4 * margin - buttonHeight - cell - listFrame));
  area.SetBounds((width - side) / 2, margin, side, side);
  const int buttonsTop = 2 * margin + side;
  const int buttonWidth = std::max(1, (width - 3 * margin) / 2);
  btnUndo.SetBounds(margin, buttonsTop, buttonWidth, buttonHeight);
  btnClear.SetBounds(2 * margin + buttonWidth, buttonsTop, width - 3 * margin - buttonWidth, buttonHeight);
  const int listTop = buttonsTop + buttonHeight + margin;
  placeList(margin, listTop, width - 2 * margin, height - listTop - margin);
}

void TfrmDraw::UpdateCandidates() {
  std::vector<core::InkStroke> drawing;
  const float side = static_cast<float>(area.Side());
  drawing.reserve(area.Ink().Lines().size());
  for (const core::InkLine& line : area.Ink().Lines()) {
    core::InkStroke& stroke = drawing.emplace_back();
    stroke.reserve(line.size());
    for (const core::InkDot& dot : line) stroke.push_back(core::InkPoint{dot.x * side, dot.y * side});
  }
  // strokes.dat found damaged since the references were made (a play
  // refused): nothing from it any more, as the tray item no longer opens
  // the pad.
  const bool usable = recogniser_ && display_.kanji.Strokes().Usable();
  lstCandidates.SetCandidates(usable ? recogniser_->Get().Recognise(drawing, kMaxCandidates)
                                     : std::vector<char32_t>{});
}

void TfrmDraw::btnUndoClick() {
  if (area.Undo()) UpdateCandidates();
}

void TfrmDraw::btnClearClick() {
  area.Clear();
  lstCandidates.SetCandidates({});
}

void TfrmDraw::Choose(std::size_t index) {
  if (index >= lstCandidates.Count()) return;
  const std::wstring character = lstCandidates.Item(index);
  btnClearClick();
  display_.InsertAtCaret(forms::ToU16(character));
  // The pad stays in front for the next character of the word.
  if (Visible()) {
    SetForegroundWindow(Handle());
    area.SetFocus();
  }
}

bool TfrmDraw::PadKey(WPARAM key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  if (alt) return false;
  switch (key) {
    case VK_BACK:
      btnUndoClick();
      return true;
    case 'Z':
      if (!control) return false;
      btnUndoClick();
      return true;
    case VK_DELETE:
      btnClearClick();
      return true;
    case VK_RETURN:
      if (const auto selected = lstCandidates.Selected()) Choose(*selected);
      return true;
    case VK_ESCAPE:
      Close();
      return true;
    default:
      break;
  }
  if (control) return false;
  if (key >= '1' && key <= '9') {
    Choose(key - '1');
    return true;
  }
  if (key >= VK_NUMPAD1 && key <= VK_NUMPAD9) {
    Choose(key - VK_NUMPAD1);
    return true;
  }
  return false;
}

bool TfrmDraw::AccessKey(WPARAM character) {
  for (TPadButton* button : {&btnUndo, &btnClear}) {
    const std::wstring caption = button->Text();
    const std::size_t mark = caption.find(L'&');
    if (mark == std::wstring::npos || mark + 1 >= caption.size()) continue;
    if (std::towupper(caption[mark + 1]) == std::towupper(static_cast<wint_t>(character))) {
      button->Click();
      return true;
    }
  }
  return false;
}

void TfrmDraw::OnClose(forms::TCloseAction& action) {
  // Only hidden: the ink is there at the next opening.
  Hide();
  action = forms::TCloseAction::caNone;
}

void TfrmDraw::OnHide() {
  settings::SettingsFile ini;
  settings::WritePlace(ini, settings::kDrawPlace, forms::NormalBounds(Handle()));
}

}  // namespace draw
