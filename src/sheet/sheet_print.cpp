/*
 * Asks for a printer and pages, reads a printer's paper, and prints a sheet one page at a time.
 * ShowPrintDialog returns the choice as plain copies, so nothing of the dialog's memory is needed
 * afterwards. SheetPrintJob opens a DC from that choice, lays the sheet out for its paper and
 * starts the document; each Step then prints one page, and the Step after the last page ends the
 * document. The flag open_ tells whether a document is under way, and so whether it must still be
 * ended or aborted.
 */
#include "sheet/sheet_print.h"

#include <objbase.h>
// objbase.h first: the print dialog's structure names COM interfaces.
#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "core/integer_text.h"
#include "forms/code_page.h"
#include "forms/errors.h"
#include "forms/string_table.h"
#include "forms/system_library.h"
#include "forms/thread_windows.h"
#include "resources/resource_ids.h"

namespace sheet {
namespace {

struct GlobalTraits {
  static HGLOBAL Invalid() { return nullptr; }
  static void Close(HGLOBAL h) { GlobalFree(h); }
};
using UniqueGlobal = forms::UniqueHandle<HGLOBAL, GlobalTraits>;

// Locks a global block for a scope.
class GlobalLock {
 public:
  // The class hides the system function of the same name, hence the `::`. A null block or a failed
  // lock leaves Data null and Size 0, so callers need only check the size.
  explicit GlobalLock(HGLOBAL block) : block_(block), data_(block ? ::GlobalLock(block) : nullptr) {}
  ~GlobalLock() {
    if (data_) GlobalUnlock(block_);
  }
  GlobalLock(const GlobalLock&) = delete;
  GlobalLock& operator=(const GlobalLock&) = delete;
  void* Data() const { return data_; }
  std::size_t Size() const { return data_ ? GlobalSize(block_) : 0; }

 private:
  HGLOBAL block_;
  void* data_;
};

// The dialog's page ranges: a few are plenty for a sheet.
constexpr std::size_t kMostRanges = 16;

// The device named by DEVNAMES, and a copy of the DEVMODEW.
void ReadChoice(HGLOBAL devNames, HGLOBAL devMode, PrinterChoice& choice) {
  GlobalLock names(devNames);
  if (names.Size() >= sizeof(DEVNAMES)) {
    const auto* header = static_cast<const DEVNAMES*>(names.Data());
    const auto* base = static_cast<const wchar_t*>(names.Data());
    const std::size_t chars = names.Size() / sizeof(wchar_t);
    // DEVNAMES offsets count characters from the start of the block, not bytes. The name is read
    // no further than the block's end, even without a terminator.
    if (header->wDeviceOffset < chars) {
      const wchar_t* device = base + header->wDeviceOffset;
      choice.device.assign(device, wcsnlen(device, chars - header->wDeviceOffset));
    }
  }
  GlobalLock mode(devMode);
  if (mode.Size() >= sizeof(DEVMODEW)) {
    const auto* dm = static_cast<const DEVMODEW*>(mode.Data());
    // The driver's private data follows the public structure and must be copied with it. The block
    // may be larger than both: with dmSize 220 and 1000 extra bytes, 1220 are kept, or fewer if
    // the block is smaller.
    const std::size_t size = std::min<std::size_t>(mode.Size(), std::size_t{dm->dmSize} + dm->dmDriverExtra);
    const auto* bytes = static_cast<const std::uint8_t*>(mode.Data());
    choice.devMode.assign(bytes, bytes + size);
  }
}

// The print dialog, from comdlg32.dll loaded for the call: linked, it would
// load with every start of the program.
struct PrintDialogFunction {
  forms::SystemLibrary library{L"comdlg32.dll"};
  decltype(PrintDlgExW)* show = library.Function<decltype(PrintDlgExW)>("PrintDlgExW");
  decltype(CommDlgExtendedError)* error = library.Function<decltype(CommDlgExtendedError)>("CommDlgExtendedError");
};

}  // namespace

// Gives the system's text for a code without its trailing line break, or eight hexadecimal digits
// when there is none: 0x1234 becomes 0x00001234. Inserts are ignored because no arguments are
// passed for them.
std::wstring SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring result = length ? std::wstring(text, length) : std::wstring();
  // FormatMessageW allocated this buffer itself, so it is freed here once the text is copied.
  if (text) LocalFree(text);
  while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' || result.back() == L' ')) {
    result.pop_back();
  }
  if (result.empty()) {
    // No words for it: the code, as the system's documents list it.
    result = L"0x";
    for (int shift = 28; shift >= 0; shift -= 4) result += L"0123456789ABCDEF"[(code >> shift) & 0xF];
  }
  return result;
}

// Failures come back in the outcome's result, not as exceptions. The page ranges stay empty unless
// the user chose page numbers.
DialogOutcome ShowPrintDialog(HWND owner, std::size_t mostPages) {
  std::array<PRINTPAGERANGE, kMostRanges> ranges{};
  PRINTDLGEXW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  // The copies are the driver's (it knows whether it can make them); there
  // is no selection or current page to print.
  dialog.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION | PD_NOCURRENTPAGE;
  dialog.nMaxPageRanges = static_cast<DWORD>(ranges.size());
  dialog.lpPageRanges = ranges.data();
  dialog.nMinPage = 1;
  dialog.nMaxPage = static_cast<DWORD>(std::max<std::size_t>(mostPages, 1));
  dialog.nCopies = 1;
  dialog.nStartPage = START_PAGE_GENERAL;
  DialogOutcome outcome;
  const PrintDialogFunction functions;
  if (!functions.show || !functions.error) {
    outcome.result = DialogResult::kFailed;
    outcome.error = SystemErrorText(ERROR_PROC_NOT_FOUND);
    return outcome;
  }
  HRESULT result = E_FAIL;
  {
    // The dialog disables only its owner; the display window waits too.
    forms::OtherThreadWindowsDisabled others(owner);
    result = functions.show(&dialog);
  }
  // The dialog leaves both blocks to its caller. Owning them before the result is checked frees
  // them on each return below.
  UniqueGlobal devMode(dialog.hDevMode), devNames(dialog.hDevNames);
  if (dialog.hDC) DeleteDC(dialog.hDC);

  if (result != S_OK) {
    // The common dialog's own code tells a missing printer from other failures; the HRESULT serves
    // only when that code is 0.
    const DWORD detail = functions.error();
    if (detail == PDERR_NODEFAULTPRN || detail == PDERR_PRINTERNOTFOUND || detail == PDERR_NODEVICES) {
      outcome.result = DialogResult::kNoPrinter;
    } else {
      outcome.result = DialogResult::kFailed;
      outcome.error = SystemErrorText(detail ? detail : static_cast<DWORD>(result));
    }
    return outcome;
  }
  // S_OK means only that the dialog worked: Cancel returns it too, so the action decides.
  if (dialog.dwResultAction != PD_RESULT_PRINT) return outcome;  // cancelled, or only applied
  outcome.result = DialogResult::kPrint;
  ReadChoice(devNames.Get(), devMode.Get(), outcome.choice);
  if (dialog.Flags & PD_PAGENUMS) {
    for (DWORD i = 0; i < dialog.nPageRanges && i < ranges.size(); ++i) {
      outcome.choice.ranges.emplace_back(ranges[i].nFromPage, ranges[i].nToPage);
    }
  }
  return outcome;
}

// All values are in the device's pixels, apart from the two dpi. For a printer HORZRES and VERTRES
// cover only the printable area, which starts at the physical offsets from the paper's corner.
core::DevicePage PageOfDc(HDC dc) {
  core::DevicePage page;
  page.paperWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
  page.paperHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  page.printableLeft = GetDeviceCaps(dc, PHYSICALOFFSETX);
  page.printableTop = GetDeviceCaps(dc, PHYSICALOFFSETY);
  page.printableWidth = GetDeviceCaps(dc, HORZRES);
  page.printableHeight = GetDeviceCaps(dc, VERTRES);
  page.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  page.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  return page;
}

std::optional<std::wstring> DefaultPrinterName() {
  const forms::SystemLibrary spooler(L"winspool.drv");
  auto* getDefault = spooler.Function<decltype(GetDefaultPrinterW)>("GetDefaultPrinterW");
  if (!getDefault) return std::nullopt;
  DWORD size = 0;
  // The first call is meant to fail and only reports the length, terminator included; 0 means
  // there is no name to fetch. The terminator is cut off after the second call.
  getDefault(nullptr, &size);
  if (size == 0) return std::nullopt;
  std::wstring name(size, L'\0');
  if (!getDefault(name.data(), &size)) return std::nullopt;
  name.resize(wcsnlen(name.c_str(), name.size()));
  return name;
}

std::optional<core::DevicePage> DefaultPrinterPage() {
  const std::optional<std::wstring> name = DefaultPrinterName();
  if (!name) return std::nullopt;
  forms::UniqueDc dc(CreateDCW(L"WINSPOOL", name->c_str(), nullptr, nullptr));
  if (!dc) return std::nullopt;
  return PageOfDc(dc.Get());
}

// StartDocW comes last, so paper too small or an empty page choice throws before the spooler has a
// document. A constructor that throws runs no destructor, but dc_ is still released as a member.
SheetPrintJob::SheetPrintJob(const PrinterChoice& choice, SheetContent content, SheetWords words,
                             const std::wstring& documentName)
    : content_(std::move(content)), words_(std::move(words)) {
  // A copy too short for a whole DEVMODEW is not passed on; with null the driver uses its default
  // settings.
  const DEVMODEW* mode =
      choice.devMode.size() >= sizeof(DEVMODEW) ? reinterpret_cast<const DEVMODEW*>(choice.devMode.data()) : nullptr;
  dc_.Reset(CreateDCW(L"WINSPOOL", choice.device.c_str(), nullptr, mode));
  if (!dc_) Fail(ERROR_INVALID_PRINTER_NAME);
  page_ = PageOfDc(dc_.Get());
  if (const std::optional<core::SheetPaper> paper = core::PaperOfDevice(page_)) {
    layout_ = core::SheetLayout::ForPaper(*paper, content_.info);
  }
  if (!layout_) throw forms::Error(forms::LoadText(IDS_SHEET_PAPER_TOO_SMALL));
  const std::size_t pageCount = layout_->PageCount(content_.characters.size());
  pages_ = core::SheetPagesToPrint(choice.ranges, pageCount);
  if (pages_.empty()) {
    throw forms::Error(
        forms::FormatMessageWithPath(forms::LoadText(IDS_SHEET_NO_PAGES), forms::FromU16(core::DecimalText(pageCount))));
  }
  DOCINFOW document{};
  document.cbSize = sizeof(document);
  document.lpszDocName = documentName.c_str();
  if (StartDocW(dc_.Get(), &document) <= 0) Fail(ERROR_PRINT_CANCELLED);
  open_ = true;
}

SheetPrintJob::~SheetPrintJob() {
  if (open_) AbortDoc(dc_.Get());
}

// Reads the last error before another call can change it; `otherwise` stands in when none was set.
// It always throws, and clears open_ first so that the destructor does not abort again.
void SheetPrintJob::Fail(DWORD otherwise) {
  DWORD code = GetLastError();
  if (code == ERROR_SUCCESS) code = otherwise;
  if (open_) AbortDoc(dc_.Get());
  open_ = false;
  throw forms::Error(forms::FormatMessageWithPath(forms::LoadText(IDS_SHEET_PRINT_ERROR), SystemErrorText(code)));
}

// Ends the document early, keeping the pages already printed. open_ is cleared before EndDoc so
// that Fail does not abort a document EndDoc has already tried to close.
void SheetPrintJob::EndNow() {
  if (!open_) return;
  open_ = false;
  if (EndDoc(dc_.Get()) <= 0) Fail(ERROR_PRINT_CANCELLED);
}

// Call it until it returns false. With three pages the first three calls print and return true,
// the fourth ends the document and returns false, and so does any call after that. A failure
// throws from Fail with the document aborted if it was still open.
bool SheetPrintJob::Step() {
  if (!open_) return false;
  if (next_ < pages_.size()) {
    if (StartPage(dc_.Get()) <= 0) Fail(ERROR_PRINT_CANCELLED);
    DrawSheetPage(dc_.Get(), core::SheetDeviceScale::OfDevice(page_), *layout_, content_, words_, pages_[next_]);
    if (EndPage(dc_.Get()) <= 0) Fail(ERROR_PRINT_CANCELLED);
    ++next_;
    return true;
  }
  open_ = false;
  if (EndDoc(dc_.Get()) <= 0) Fail(ERROR_PRINT_CANCELLED);
  return false;
}

}  // namespace sheet
