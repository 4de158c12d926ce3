#pragma once
// The sheet window: the preview of a practice sheet page by page (←/→,
// PageUp/PageDown, Home/End), its caption with the page ("練習シート 1/3"),
// Print (the system's dialog, then the spooler a page at a time) and Close
// (Esc). Resizable; its place is kept in set.ini's [Sheet] once it was used.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/sheet_layout.h"
#include "forms/button.h"
#include "forms/form.h"
#include "kanji/kanji_facts.h"
#include "kanji/stroke_data_file.h"
#include "sheet/sheet_content.h"
#include "sheet/sheet_preview.h"
#include "sheet/sheet_print.h"

namespace sheet {

// A push button that hands the page keys on, so that they turn the pages
// whichever control has the focus.
class TPageKeysButton : public forms::TButton {
 public:
  using TButton::TButton;
  std::function<void(int move)> OnPageKey;
  std::optional<LRESULT> HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TfrmSheet : public forms::TForm {
 public:
  // `owner`: the display window, which the sheet window stays above.
  TfrmSheet(forms::TApplication& application, display::StrokeData& strokes, display::KanjiData& kanji, HWND owner);
  ~TfrmSheet() override;

  TSheetPreview preview;
  TPageKeysButton btnPrint;
  TPageKeysButton btnClose;

  // Shows the window on the first page of a sheet of `request`.
  void ShowSheet(const SheetRequest& request);
  std::size_t Page() const { return page_; }
  std::size_t PageCount() const;
  // A move of the page keys (PageMove); the page stays within the sheet.
  void MovePage(int move);
  void btnPrintClick();
  void btnCloseClick() { Close(); }
  // A print job is handing its pages to the spooler.
  bool Printing() const { return job_ != nullptr; }
  // Stops the print: the document is aborted, nothing of it printed.
  void StopPrinting();
  // Ends the document with the pages sent so far (the session ends).
  void EndPrintingNow();
  // The program or the session would end while the pages go to the
  // printer: the user is asked whether to finish the print first (it goes
  // on; the ending waits for it), to stop it (aborted) or not to end.
  enum class Ending { kNow, kAfterPrinting, kNot };
  Ending AskBeforeEnding();
  // Called once when the print job in hand ends, however it ends.
  std::function<void()> OnPrintingEnded;
  // The pages of the print in hand handed to the spooler so far.
  std::size_t PagesSent() const { return job_ ? job_->PagesSent() : 0; }
  // The document's name in the printer's queue.
  std::wstring documentName;
  const core::SheetLayout* Layout() const { return layout_ ? &*layout_ : nullptr; }

  // How the printer is chosen and the preview's paper found (tests put
  // their own in place of the system's dialog). The dialog's pages run to
  // the most any paper prints, one a character: the printer's paper lays
  // the sheet out anew, and page N is that layout's page N.
  std::function<DialogOutcome(HWND owner, std::size_t mostPages)> ChoosePrinter = ShowPrintDialog;
  std::function<std::optional<core::DevicePage>()> FindDefaultPage = DefaultPrinterPage;

  // The work timer's id on the preview: a page printed on each tick.
  static constexpr UINT_PTR kPrintTimer = 1;

 protected:
  void Loaded() override;
  void OnResize() override;
  void OnHide() override;
  void OnDpiChanged() override { OnResize(); }

 private:
  void UpdateCaption();
  void ShowPage();
  void PrintStep();
  void PlaceWindow();

  display::StrokeData& strokes_;
  display::KanjiData& kanji_;
  SheetContent content_;
  SheetWords words_;
  core::SheetPaper paper_;
  std::optional<core::SheetLayout> layout_;
  std::size_t page_ = 0;
  std::unique_ptr<SheetPrintJob> job_;
  bool placed_ = false;
};

}  // namespace sheet
