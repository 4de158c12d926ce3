/*
 * Runs the practice sheet window. ShowSheet builds the content, lays it out for a paper and shows
 * the first page; page keys from the preview and both buttons meet in MovePage. btnPrintClick
 * creates job_ and starts a timer on the preview, whose ticks run PrintStep until no page is left
 * or a step throws. A non-null job_ is what marks a print as running, and StopPrinting releases it
 * however the print ends.
 */
#include "sheet/sheet_form.h"

#include <algorithm>
#include <utility>

#include "core/integer_text.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/string_table.h"
#include "forms/window_place.h"
#include "resources/resource_ids.h"
#include "settings/settings_file.h"
#include "settings/stored_place.h"

namespace sheet {
namespace {

// The window's first size and its buttons, at 96 dpi.
constexpr int kFirstWidth = 560;
constexpr int kFirstHeight = 760;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 26;
constexpr int kGap = 8;
// A page is printed on each tick: the window's messages come between them.
constexpr UINT kPrintTickMs = 1;

// A paper every printer has, for a preview without one.
constexpr core::SheetPaper kA4{210, 297, 0, 0, 0, 0};

// These bounds are only a start, not scaled for the screen: PlaceWindow sets the real ones before
// the window is first shown.
forms::FormDesign SheetDesign(HWND owner) {
  forms::FormDesign design;
  design.caption = forms::LoadText(IDS_SHEET_CAPTION);
  design.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
  design.bounds = RECT{0, 0, kFirstWidth, kFirstHeight};
  design.owner = owner;
  return design;
}

}  // namespace

std::optional<LRESULT> TPageKeysButton::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && OnPageKey) {
    // Only keys that mean a page move are taken; the rest go on to TButton and keep their usual
    // effect.
    if (const int move = PageMove(wParam); move != 0) {
      OnPageKey(move);
      return 0;
    }
  }
  return TButton::HandleOwnMessage(message, wParam, lParam);
}

TfrmSheet::TfrmSheet(forms::TApplication& application, display::StrokeData& strokes, display::KanjiData& kanji,
                     HWND owner)
    : TForm(application, SheetDesign(owner)),
      preview(*this),
      btnPrint(*this, forms::LoadText(IDS_SHEET_PRINT), true),
      btnClose(*this, forms::LoadText(IDS_SHEET_CLOSE), false),
      strokes_(strokes),
      kanji_(kanji) {
  documentName = forms::LoadText(IDS_SHEET_DOCUMENT);
  words_.name = forms::LoadText(IDS_SHEET_NAME);
  words_.date = forms::LoadText(IDS_SHEET_DATE);
  words_.credit = forms::LoadText(IDS_SHEET_CREDIT);
  const auto pageKey = [this](int move) { MovePage(move); };
  preview.OnPageKey = pageKey;
  btnPrint.OnPageKey = pageKey;
  btnClose.OnPageKey = pageKey;
  // The print timer is set on the preview's window, so its ticks arrive through this handler.
  preview.OnTimer = [this](UINT_PTR id) {
    if (id == kPrintTimer) PrintStep();
  };
  btnPrint.OnClick = [this] { btnPrintClick(); };
  btnClose.OnClick = [this] { btnCloseClick(); };
  SetDefaultButton(&btnPrint);
  SetCancelButton(&btnClose);
}

TfrmSheet::~TfrmSheet() = default;

void TfrmSheet::Loaded() { OnResize(); }

void TfrmSheet::OnResize() {
  const int gap = Scale(kGap), w = Scale(kButtonWidth), h = Scale(kButtonHeight);
  const int width = ClientWidth(), height = ClientHeight();
  // Clamped at 0, as is the preview's height, so that a very low window gives no negative sizes.
  const int buttonsTop = std::max(0, height - gap - h);
  preview.SetBounds(0, 0, width, std::max(0, buttonsTop - gap));
  btnClose.SetBounds(width - gap - w, buttonsTop, w, h);
  // At 96 dpi and a client width of 560, Close starts at 560 - 8 - 96 = 456 and Print at 560 - 2 *
  // 104 = 352.
  btnPrint.SetBounds(width - 2 * (gap + w), buttonsTop, w, h);
}

std::size_t TfrmSheet::PageCount() const {
  // At least 1 even for an empty sheet, so that PageCount() - 1 in MovePage cannot wrap around.
  return layout_ ? std::max<std::size_t>(layout_->PageCount(content_.characters.size()), 1) : 1;
}

void TfrmSheet::ShowSheet(const SheetRequest& request) {
  // Done first: when it throws, the content, layout and page shown before stay as they were.
  content_ = MakeSheetContent(request, strokes_, kanji_);
  // The pages as the default printer will print them; A4 without one, or
  // when its paper cannot hold a row (printing says so).
  std::optional<core::SheetPaper> paper;
  if (const std::optional<core::DevicePage> page = FindDefaultPage ? FindDefaultPage() : std::nullopt) {
    paper = core::PaperOfDevice(*page);
  }
  layout_.reset();
  if (paper) layout_ = core::SheetLayout::ForPaper(*paper, content_.info);
  // Paper and layout fall back together, so the preview never gets one paper with another's
  // layout.
  if (!layout_) {
    paper = kA4;
    layout_ = core::SheetLayout::ForPaper(kA4, content_.info);
  }
  paper_ = *paper;
  page_ = 0;
  // Later calls leave the window where the user put it.
  if (!placed_) PlaceWindow();
  ShowPage();
  Show();
  preview.SetFocus();
}

void TfrmSheet::PlaceWindow() {
  // OnHide saves nothing until this is set, so a window never placed cannot overwrite the stored
  // bounds.
  placed_ = true;
  // The default place: in the middle of the work area the display window is on.
  const core::WindowBounds bounds =
      forms::PlaceFromStore(settings::ReadPlace(settings::SettingsFile(), settings::kSheetPlace),
                            GetWindow(Handle(), GW_OWNER), false, Scale(kFirstWidth), Scale(kFirstHeight));
  SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
}

void TfrmSheet::OnHide() {
  if (!placed_) return;
  settings::SettingsFile ini;
  settings::WritePlace(ini, settings::kSheetPlace, forms::NormalBounds(Handle()));
}

void TfrmSheet::MovePage(int move) {
  const std::size_t last = PageCount() - 1;
  std::size_t page = page_;
  // The two named moves are tested before the signs, so they are never taken for a single step.
  if (move == kPageFirst) {
    page = 0;
  } else if (move == kPageLast) {
    page = last;
  } else if (move < 0) {
    // page_ is unsigned, so a step back from 0 must be caught before subtracting.
    page = page_ > 0 ? page_ - 1 : 0;
  } else if (move > 0) {
    // With 3 pages last is 2: a step on from 2 gives min(3, 2), the same page, and nothing is
    // redrawn.
    page = std::min(page_ + 1, last);
  }
  if (page == page_) return;
  page_ = page;
  ShowPage();
}

void TfrmSheet::ShowPage() {
  // The preview receives addresses of this form's members, so a change of page or layout is
  // followed by a new call.
  preview.Show(&content_, &words_, paper_, layout_ ? &*layout_ : nullptr, page_);
  UpdateCaption();
}

void TfrmSheet::UpdateCaption() {
  std::wstring caption = forms::LoadText(IDS_SHEET_CAPTION) + L" " + forms::FromU16(core::DecimalText(page_ + 1)) +
                         L"/" + forms::FromU16(core::DecimalText(PageCount()));
  if (job_) caption += L" " + forms::LoadText(IDS_SHEET_PRINTING);
  SetWindowTextW(Handle(), caption.c_str());
}

void TfrmSheet::btnPrintClick() {
  // The method is public, so the disabled button alone would not keep a second job from starting.
  if (job_ || !layout_) return;
  DialogOutcome outcome;
  {
    // The scope covers the dialog alone and is over before an outcome throws or a job starts.
    forms::TApplication::ModalScope modal(Application());
    outcome = ChoosePrinter(Handle(), std::max<std::size_t>(content_.characters.size(), 1));
  }
  switch (outcome.result) {
    case DialogResult::kCancelled:
      return;
    case DialogResult::kNoPrinter:
      throw forms::Error(forms::LoadText(IDS_SHEET_NO_PRINTER));
    case DialogResult::kFailed:
      throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(IDS_SHEET_PRINT_ERROR), outcome.error));
    case DialogResult::kPrint:
      break;
  }
  // Created before the button and timer change: if the job cannot be made, the form stays ready
  // for another try.
  job_ = std::make_unique<SheetPrintJob>(outcome.choice, content_, words_, documentName);
  btnPrint.SetEnabled(false);
  UpdateCaption();
  SetTimer(preview.Handle(), kPrintTimer, kPrintTickMs, nullptr);
}

void TfrmSheet::PrintStep() {
  // KillTimer does not remove a WM_TIMER already posted, so a tick can come after the job is gone.
  if (!job_) {
    StopPrinting();
    return;
  }
  bool more = false;
  try {
    more = job_->Step();
  } catch (...) {
    // One box: the timer is stopped before it is shown.
    StopPrinting();
    throw;
  }
  if (!more) StopPrinting();
}

void TfrmSheet::StopPrinting() {
  KillTimer(preview.Handle(), kPrintTimer);
  // Noted before the reset, so that a late tick without a job does not call OnPrintingEnded.
  const bool ended = job_ != nullptr;
  job_.reset();
  btnPrint.SetEnabled(true);
  UpdateCaption();
  // Comes last, when Printing() is already false. The exchange empties the member before the call,
  // so the callback runs once and may set a new one.
  if (ended && OnPrintingEnded) std::exchange(OnPrintingEnded, nullptr)();
}

void TfrmSheet::EndPrintingNow() {
  if (!job_) return;
  // Stopped first, so that no further ticks are generated while EndNow finishes the document.
  KillTimer(preview.Handle(), kPrintTimer);
  try {
    job_->EndNow();
  } catch (...) {
    // The job is released on failure too; otherwise Printing() would stay true with no timer to
    // move it on.
    StopPrinting();
    throw;
  }
  StopPrinting();
}

TfrmSheet::Ending TfrmSheet::AskBeforeEnding() {
  if (!job_) return Ending::kNow;
  const std::wstring question = forms::FormatMessageWithPath(forms::LoadText(IDS_SHEET_END_WHILE_PRINTING),
                                                             forms::FromU16(core::DecimalText(job_->PagesLeft())));
  const int answer = Application().Ask(question, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1);
  // The pages went on under the box: the print may have ended meanwhile.
  switch (answer) {
    case IDYES:
      // kAfterPrinting is given only while a job exists, since without one OnPrintingEnded would
      // not come and the ending would wait for nothing.
      return job_ ? Ending::kAfterPrinting : Ending::kNow;
    case IDNO:
      // Does no harm if the job ended under the box: there is then nothing to abort and no
      // callback.
      StopPrinting();
      return Ending::kNow;
    default:
      // Cancel, and any answer other than yes or no, keeps the program running and the print
      // going.
      return Ending::kNot;
  }
}

}  // namespace sheet
