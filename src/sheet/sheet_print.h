#pragma once
// Printing a practice sheet: the system's print dialog (PrintDlgExW: the
// printer, the copies, the pages, the printer's own properties), the
// default printer's page for the preview, and the job that hands the pages
// to the spooler one at a time, so that the program's window and tray stay
// answered between them.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/sheet_layout.h"
#include "forms/handles.h"
#include "sheet/sheet_page.h"

namespace sheet {

// The printer the user chose and how.
struct PrinterChoice {
  std::wstring device;
  std::vector<std::uint8_t> devMode;  // the DEVMODEW with its driver's part; empty: the printer's defaults
  // The pages asked for, from 1, each range's first and last; empty: all.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
};

enum class DialogResult { kPrint, kCancelled, kNoPrinter, kFailed };

struct DialogOutcome {
  DialogResult result = DialogResult::kCancelled;
  PrinterChoice choice;
  std::wstring error;  // kFailed: what the system said
};

// Shows the print dialog over `owner`; its pages run from 1 to `mostPages`.
// The printer chosen in it lays the sheet out anew on its own paper, so the
// dialog cannot know the page count: it is given the most pages any paper
// prints (a page holds a row at least: one a character), and a range the
// chosen paper has no page of is said by the job.
DialogOutcome ShowPrintDialog(HWND owner, std::size_t mostPages);

// The default printer's name and page; nothing when there is no printer.
std::optional<std::wstring> DefaultPrinterName();
std::optional<core::DevicePage> DefaultPrinterPage();

// The page of any device context.
core::DevicePage PageOfDc(HDC dc);

// The system's words for an error code.
std::wstring SystemErrorText(DWORD code);

// One print job: the printer's DC, the document started, the pages left.
// Dropped before its end, the document is aborted.
class SheetPrintJob {
 public:
  // Opens the printer, lays the sheet out on its paper, takes the pages the
  // choice's ranges ask for (page N is the printed layout's page N) and
  // starts the document; a forms::Error that says why, with nothing sent,
  // when the printer cannot be opened, its paper cannot hold a row, the
  // ranges hold none of its pages or the spooler refuses the document.
  SheetPrintJob(const PrinterChoice& choice, SheetContent content, SheetWords words, const std::wstring& documentName);
  ~SheetPrintJob();
  SheetPrintJob(const SheetPrintJob&) = delete;
  SheetPrintJob& operator=(const SheetPrintJob&) = delete;

  // Prints the next page; after the last, ends the document. False once
  // the document is ended. A forms::Error when the spooler fails.
  bool Step();
  // Ends the document with the pages sent so far, each of them whole (the
  // session ends: what was printed is kept, not thrown away).
  void EndNow();
  std::size_t PagesLeft() const { return pages_.size() - next_; }
  std::size_t PagesSent() const { return next_; }

 private:
  // Says why, with the system's words for the last error (`otherwise`
  // when the call set none).
  [[noreturn]] void Fail(DWORD otherwise);

  forms::UniqueDc dc_;
  SheetContent content_;
  SheetWords words_;
  core::DevicePage page_;
  std::optional<core::SheetLayout> layout_;
  std::vector<std::size_t> pages_;
  std::size_t next_ = 0;
  bool open_ = false;
};

}  // namespace sheet
