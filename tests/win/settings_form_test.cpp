// The settings dialog under Wine: its layout, what it reads from set.ini when
// it is created, what OK writes (byte for byte) and what Cancel does not,
// how it refreshes a shown display window, a refused write, and the colour
// dialog behind the two colour panels, worked from a helper thread as a
// user would work it.
#include <gtest/gtest.h>
#include <windows.h>
#include <colordlg.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dialog/settings_form.h"
#include "display/main_form.h"
#include "display/texts.h"
#include "settings/word_file.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/handles.h"
#include "hotkey_probe.h"
#include "settings/settings_file.h"
#include "modal_dialog_driver.h"
#include "test_files.h"

namespace {

// Shift-JIS. ListedJapaneseFace decodes names with it, and the tests that compare set.ini byte for
// byte skip unless GetACP() equals it: an ANSI set.ini is written in the system's code page, so
// their Sjis() expectations hold on a Japanese system alone.
constexpr UINT kShiftJisCodePage = 932;

// --- files beside the test program (its own set.ini and words.txt) ---

using testing_files::FileExists;
using testing_files::RemoveFile;
using testing_files::Sjis;

// The file's lines without the blank ones: the profile functions decide
// about blank lines between sections, not the program.
std::vector<std::string> NonBlankLines(const std::string& bytes) {
  // Splits at CR LF and drops empty pieces. With "a\r\n\r\nb" the first end is 1 and gives "a",
  // the next search finds end equal to start (3) and adds nothing, and the last finds no line end,
  // so end becomes the size, 6, and "b" is kept. start is then 8, past the size, which ends the
  // loop.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    if (end > start) lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// --- windows ---

std::wstring WindowText(HWND window) {
  // Longer texts are cut to 511 characters and the terminator. The helper thread calls this too:
  // for a window of the same process the text is fetched by a message, so the window's own thread
  // has to be handling messages, as it does inside a dialog's loop.
  wchar_t text[512] = {};
  GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  return text;
}

// GetWindowRect answers in screen coordinates. Mapping from the null window to the parent treats
// the RECT as two points, top left and bottom right, and gives the parent's client coordinates,
// the ones the designed positions are stated in.
RECT RectInParent(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// GW_CHILD is the child at the top of the Z-order and GW_HWNDNEXT the one below it. The dialog
// manager walks the children in this same order for Tab, so the list can be compared with the
// designed tab order. Children of the controls themselves are not listed.
std::vector<HWND> ChildrenInZOrder(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// What a window paints into a DC it is given, as 0x00BBGGRR values.
struct Painted {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  // Row by row from the top: in a picture 105 wide, (2, 1) is entry 107. There is no bounds check,
  // and pixels is empty when no bitmap could be made, so check that it is not empty before the
  // first call.
  COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Sends the window a message that carries a DC in wParam (WM_ERASEBKGND or WM_PRINTCLIENT here)
// and copies what it draws. The drawing goes to a memory bitmap of the client size, so a hidden or
// covered window can be examined as well. flags becomes lParam: PRF_CLIENT for WM_PRINTCLIENT, 0
// for WM_ERASEBKGND.
Painted Paint(HWND window, UINT message, WPARAM flags) {
  RECT client{};
  GetClientRect(window, &client);
  Painted result;
  result.width = client.right;
  result.height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = result.width;
  info.bmiHeader.biHeight = -result.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a row fills whole four-byte units whatever the width, so the rows follow one
  // another without padding and the loop below can read them as one run.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  forms::UniqueDc dc(CreateCompatibleDC(nullptr));
  void* bits = nullptr;
  forms::UniqueBitmap bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // The size is already set at this point while pixels stays empty. Callers therefore test pixels,
  // not width and height, to see whether there is a picture.
  if (!bitmap) return result;
  // Declared after the DC and the bitmap, so it is destroyed before either of them: a bitmap
  // should not be deleted while it is still selected into a DC.
  forms::ScopedSelect select(dc.Get(), bitmap.Get());
  SendMessageW(window, message, reinterpret_cast<WPARAM>(dc.Get()), static_cast<LPARAM>(flags));
  // GDI may hold drawing calls back in a batch. The bits are read directly below, not through GDI,
  // so the batch has to be carried out first or the picture could lack its last strokes.
  GdiFlush();
  const auto* raw = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < result.width * result.height; ++i) {
    const std::uint32_t p = raw[i];
    // The bitmap's value reads 0x00RRGGBB, a COLORREF is 0x00BBGGRR, so red and blue change
    // places: a red pixel 0x00FF0000 becomes RGB(255, 0, 0), which is 0x000000FF and compares
    // equal to a TColor of 0x0000FF.
    result.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  }
  return result;
}

using testing_dialogs::ModalDialogDriver;

// --- the system colour dialog, from the helper thread ---

void PressButton(HWND dialog, int id) {
  // Sends what the button itself would send its parent when clicked. As it is sent, not posted,
  // the dialog has dealt with it on return, and the helper thread can go straight on to read or
  // fill the fields.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// "Define custom colours >>": the red, green and blue fields show the
// current colour from then on.
void OpenColourMixer(HWND dialog) { PressButton(dialog, COLOR_MIX); }

// Puts the colour together from the three number fields, so OpenColourMixer has to come first. A
// field that holds no number counts as 0.
COLORREF CurrentColour(HWND dialog) {
  return RGB(GetDlgItemInt(dialog, COLOR_RED, nullptr, FALSE), GetDlgItemInt(dialog, COLOR_GREEN, nullptr, FALSE),
             GetDlgItemInt(dialog, COLOR_BLUE, nullptr, FALSE));
}

void TypeColour(HWND dialog, COLORREF colour) {
  // Changes the current colour through the three fields. It enters a custom colour box only when
  // COLOR_ADD is pressed afterwards, and reaches a panel only when the dialog is then closed with
  // IDOK.
  SetDlgItemInt(dialog, COLOR_RED, GetRValue(colour), FALSE);
  SetDlgItemInt(dialog, COLOR_GREEN, GetGValue(colour), FALSE);
  SetDlgItemInt(dialog, COLOR_BLUE, GetBValue(colour), FALSE);
}

// A click on the first of the custom colour boxes makes it the current colour.
void PickFirstCustomColour(HWND dialog) {
  // The clicks go to the dialog and not to the control, so the position has to be in the dialog's
  // client coordinates, which RectInParent gives. Three pixels in from the area's top left corner
  // lies inside the first box.
  const RECT area = RectInParent(GetDlgItem(dialog, COLOR_CUSTOM1));
  const LPARAM at = MAKELPARAM(area.left + 3, area.top + 3);
  SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(dialog, WM_LBUTTONUP, 0, at);
}

void CloseDialog(HWND dialog, int button) {
  // Posted, unlike PressButton: the helper thread does not wait for a dialog that is just ending.
  // Whatever was sent to the dialog earlier has been handled by then, so the closing comes last.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// --- the program's windows ---

// A hidden main window in place of the display window where a test needs
// none: the settings dialog must not be the application's main window,
// since closing that one ends the program.
class TStandInMainForm : public forms::TForm {
 public:
  explicit TStandInMainForm(forms::TApplication& application) : TForm(application, forms::FormDesign{}) {}
};

// Gives each test a new application without a set.ini, so the defaults hold unless the test writes
// a file before it creates the windows. The dialog and the display window are reached through the
// globals frmSet and frmMain, which are filled by the two Create helpers; a test calls one of
// these first. The form created first is the main one, which is why frmSet comes second in both.
class SettingsDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    RemoveFile(settings::SettingsPath());
    // Noted before any window exists: creating the display window can bring words.txt into being,
    // and TearDown may remove the file only when it was not there before the test.
    wordsExisted_ = FileExists(settings::WordFilePath());
    application_.Initialize();
    application_.SetTitle(L"ミハルカ");
  }

  void TearDown() override {
    // Taking the windows down hides a shown display window, which writes
    // set.ini: it must be writable again first.
    SetFileAttributesW(settings::SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    // Has to come before set.ini is removed. In the other order the closing display window would
    // write the file again and leave it behind after the test.
    application_.DestroyForms();
    display::WordList.reset();
    RemoveFile(settings::SettingsPath());
    if (!wordsExisted_) RemoveFile(settings::WordFilePath());
  }

  void CreateSettingsDialog() {
    application_.CreateForm(standIn_);
    application_.CreateForm(dialog::frmSet);
  }

  // The display window (tray icon, words.txt) first, as the program does.
  void CreateDisplayAndDialog() {
    application_.CreateForm(display::frmMain);
    application_.CreateForm(dialog::frmSet);
  }

  // Dereferences the global, so it is valid only between one of the Create helpers and TearDown.
  dialog::TfrmSet& Dialog() { return *dialog::frmSet; }

  // A listed face whose name is not plain ASCII and survives the trip
  // through Shift-JIS; empty when the machine has none.
  std::wstring ListedJapaneseFace() {
    // Takes the first name in the list that has a character from 0x80 up and is the same after
    // encoding and decoding. A name Shift-JIS cannot hold comes back changed, with '?' or a
    // look-alike, and would not be found again under what set.ini stores for it.
    const auto& fore = Dialog().Fore;
    for (int i = 0; i < fore.ItemCount(); ++i) {
      const std::wstring name = fore.ItemText(i);
      bool ascii = true;
      for (wchar_t c : name) ascii = ascii && c < 0x80;
      if (ascii) continue;
      const std::string bytes = Sjis(name);
      // One wide character per byte is room enough, since a Shift-JIS character takes one or two
      // bytes; the resize then cuts the string to the number decoded. The bytes are not empty
      // here, because an empty name counts as ASCII and was passed over.
      std::wstring back(bytes.size(), L'\0');
      back.resize(static_cast<std::size_t>(MultiByteToWideChar(kShiftJisCodePage, 0, bytes.data(),
                                                               static_cast<int>(bytes.size()), back.data(),
                                                               static_cast<int>(back.size()))));
      if (back == name) return name;
    }
    return {};
  }

  // The face the list shows for a stored name: that name when listed, else
  // its first entry.
  std::wstring ShownFace(std::wstring_view stored) {
    // Gives the list's own spelling and not the one passed in, so a name stored in another letter
    // case compares equal to what the dialog shows. Tests use this because the faces installed
    // differ from machine to machine.
    const auto& fore = Dialog().Fore;
    const int index = fore.FindStringExact(stored);
    return fore.ItemText(index < 0 ? 0 : index);
  }

  forms::TApplication application_;
  TStandInMainForm* standIn_ = nullptr;
  bool wordsExisted_ = false;
};

// --- the window and its layout ---

TEST_F(SettingsDialogTest, IsAHiddenFixedWindowWithCaptionIconAndDesignedClientSize) {
  CreateSettingsDialog();
  const HWND window = Dialog().Handle();
  EXPECT_FALSE(IsWindowVisible(window)) << "created hidden";
  EXPECT_EQ(WindowText(window), L"設定");

  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask requires
  // both, whereas a plain test for non-zero would also pass for a window with a mere border.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the border must not size the dialog";

  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);

  RECT client{};
  GetClientRect(window, &client);
  // The client area is measured, not the window, since the thickness of caption and borders
  // depends on the system. The designed numbers go through Scale because the dialog grows with the
  // DPI.
  EXPECT_EQ(client.right, Dialog().Scale(471));
  EXPECT_EQ(client.bottom, Dialog().Scale(185)) << "grown downward by the hotkey's row";

  const Painted background = Paint(window, WM_ERASEBKGND, 0);
  ASSERT_FALSE(background.pixels.empty());
  // The last pixel, (470, 184) when nothing is scaled, lies clear of the controls: the lowest one
  // ends at 144 + 33 = 177 and the one furthest right at 120 + 345 = 465. It shows the dialog's
  // own background.
  EXPECT_EQ(background.At(client.right - 1, client.bottom - 1), GetSysColor(COLOR_BTNFACE));
}

// One control as designed, in unscaled units. handle is a function, not a window, because the
// table exists before the dialog does. Where text is null the caption is not compared, which holds
// for Fore and hkShow.
struct ControlLayout {
  const char* name;
  HWND (*handle)(dialog::TfrmSet&);
  int left, top, width, height;
  int characterHeight;
  const wchar_t* text;  // nullptr: the font list, whose text is the selected face
};

// A '&' in the text does more than mark the access key: it picks the rows, chkJotyu and lblHotKey,
// whose font may be smaller than designed. The other rows must match their character height
// exactly.
const ControlLayout kLayout[] = {
    {"BackColor", [](dialog::TfrmSet& d) { return d.BackColor.Handle(); }, 8, 8, 105, 41, 32, L"背景色"},
    {"FontColor", [](dialog::TfrmSet& d) { return d.FontColor.Handle(); }, 8, 56, 105, 41, 32, L"文字色"},
    {"btnOK", [](dialog::TfrmSet& d) { return d.btnOK.Handle(); }, 184, 104, 153, 33, 27, L"OK"},
    {"btnCancel", [](dialog::TfrmSet& d) { return d.btnCancel.Handle(); }, 344, 104, 113, 33, 27, L"ｷｬﾝｾﾙ"},
    {"Fore", [](dialog::TfrmSet& d) { return d.Fore.Handle(); }, 120, 8, 345, 49, 29, nullptr},
    {"chkJotyu", [](dialog::TfrmSet& d) { return d.chkJotyu.Handle(); }, 120, 67, 337, 25, 24,
     L"常駐する(次回起動時から有効)(&R)"},
    {"lblHotKey", [](dialog::TfrmSet& d) { return d.lblHotKey.Handle(); }, 8, 148, 105, 25, 20, L"ホットキー(&H)"},
    {"hkShow", [](dialog::TfrmSet& d) { return d.hkShow.Handle(); }, 120, 144, 337, 33, 24, nullptr},
};

TEST_F(SettingsDialogTest, ControlsHaveTheDesignedBoundsFontsAndTexts) {
  CreateSettingsDialog();
  for (const ControlLayout& row : kLayout) {
    SCOPED_TRACE(row.name);
    const HWND control = row.handle(Dialog());
    ASSERT_TRUE(control);
    const RECT r = RectInParent(control);
    EXPECT_EQ(r.left, Dialog().Scale(row.left));
    EXPECT_EQ(r.top, Dialog().Scale(row.top));
    EXPECT_EQ(r.right - r.left, Dialog().Scale(row.width));
    EXPECT_EQ(r.bottom - r.top, Dialog().Scale(row.height));

    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    // GetObjectW returns the number of bytes it filled in. A control without a font of its own
    // answers WM_GETFONT with null, which gives 0 here and stops the test before lf is read.
    ASSERT_EQ(GetObjectW(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
    // The null check comes first because a string_view cannot be made from a null pointer.
    const bool accessKey = row.text && std::wstring_view(row.text).find(L'&') != std::wstring_view::npos;
    if (accessKey) {
      // The access key's "(R)" may need a smaller font for the caption to fit its room.
      EXPECT_LE(-lf.lfHeight, MulDiv(row.characterHeight, Dialog().Dpi(), 96)) << "a character height";
      // A negative lfHeight means the height of the characters, a positive one that of the whole
      // cell, so the sign is turned for the comparison. At 96 DPI the check box, designed at 24,
      // may have 18 to 24 and the label, designed at 20, may have 15 to 20. A cell height would
      // turn negative and fail here.
      EXPECT_GE(-lf.lfHeight, MulDiv(row.characterHeight * 3 / 4, Dialog().Dpi(), 96)) << "a character height";
    } else {
      EXPECT_EQ(lf.lfHeight, MulDiv(-row.characterHeight, Dialog().Dpi(), 96)) << "a character height";
    }
    EXPECT_STREQ(lf.lfFaceName, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_FALSE(lf.lfUnderline);

    if (row.text) {
      EXPECT_EQ(WindowText(control), row.text);
    }
  }
}

TEST_F(SettingsDialogTest, FontListIsSetUpAsDesigned) {
  CreateSettingsDialog();
  const auto& fore = Dialog().Fore;
  EXPECT_EQ(fore.CollectFilters(), core::kAllFontNameFilters);
  EXPECT_FALSE(fore.IconVisible());
  EXPECT_TRUE(fore.TextFontFace());
  EXPECT_EQ(fore.ItemHeight(), 43);
  // The control keeps the designed 43 and the window has the scaled pixels, so both are checked.
  // Index 0 asks for the height of the entries in the list; -1 would ask for the selection field.
  EXPECT_EQ(SendMessageW(fore.Handle(), CB_GETITEMHEIGHT, 0, 0), Dialog().Scale(43));
  EXPECT_FALSE(fore.Loading()) << "the layout's loading has ended";
  EXPECT_EQ(fore.ChangeControl(), nullptr) << "picking a face changes nothing until OK";
}

TEST_F(SettingsDialogTest, TabOrderIsTheDesignedOneWithTheColourPanelsFirst) {
  CreateSettingsDialog();
  auto& d = Dialog();
  // The hotkey's row comes after the controls that were there before it.
  const std::vector<HWND> designed = {d.BackColor.Handle(), d.FontColor.Handle(), d.btnOK.Handle(),
                                      d.btnCancel.Handle(), d.Fore.Handle(),     d.chkJotyu.Handle(),
                                      d.lblHotKey.Handle(), d.hkShow.Handle()};
  // The label has to stand directly before hkShow: an access key on a static text moves the focus
  // to the next control that can take it.
  EXPECT_EQ(ChildrenInZOrder(d.Handle()), designed);

  for (HWND panel : {d.BackColor.Handle(), d.FontColor.Handle()}) {
    EXPECT_TRUE(GetWindowLongPtrW(panel, GWL_STYLE) & WS_TABSTOP);
  }
  EXPECT_FALSE(GetWindowLongPtrW(d.lblHotKey.Handle(), GWL_STYLE) & WS_TABSTOP);
  d.Show();
  application_.ProcessMessages();
  EXPECT_EQ(GetFocus(), d.btnOK.Handle()) << "the default button has the focus at first: Enter is OK";
  std::vector<HWND> cycle;
  HWND at = d.btnOK.Handle();
  // Eight children less the label leave seven tab stops, so seven steps from btnOK end on btnOK
  // again. A stop too many or too few would shift the end of the list.
  for (int i = 0; i < 7; ++i) cycle.push_back(at = GetNextDlgTabItem(d.Handle(), at, FALSE));
  EXPECT_EQ(cycle, (std::vector<HWND>{d.btnCancel.Handle(), d.Fore.Handle(), d.chkJotyu.Handle(), d.hkShow.Handle(),
                                      d.BackColor.Handle(), d.FontColor.Handle(), d.btnOK.Handle()}));
}

TEST_F(SettingsDialogTest, FirstShowingCentresLaterShowingsKeepThePlace) {
  CreateSettingsDialog();
  dialog::ShowSettings();
  RECT r{};
  GetWindowRect(Dialog().Handle(), &r);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The whole monitor, not its work area: the taskbar does not count for the centring.
  const RECT screen = monitor.rcMonitor;
  // The margins on both sides are compared. When the free space is odd they cannot be equal: 803
  // free pixels split into 401 and 402, hence the tolerance of 1.
  EXPECT_NEAR(r.left - screen.left, screen.right - r.right, 1);
  EXPECT_NEAR(r.top - screen.top, screen.bottom - r.bottom, 1);

  // Where the user dragged it.
  SetWindowPos(Dialog().Handle(), nullptr, 17, 23, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Cancel hides the window without destroying it, so the second ShowSettings works on the same
  // window. Centring it again would move it away from (17, 23).
  Dialog().btnCancelClick();
  ASSERT_FALSE(Dialog().Visible());
  dialog::ShowSettings();
  EXPECT_TRUE(Dialog().Visible());
  GetWindowRect(Dialog().Handle(), &r);
  EXPECT_EQ(r.left, 17);
  EXPECT_EQ(r.top, 23);
}

TEST_F(SettingsDialogTest, ShowingAnOpenDialogBringsItToTheFront) {
  CreateDisplayAndDialog();
  dialog::ShowSettings();
  display::frmMain->mnuShowClick();
  // Makes sure the dialog has lost the foreground. If it still had it, the last check would pass
  // even when ShowSettings did nothing for an open dialog.
  ASSERT_EQ(GetForegroundWindow(), display::frmMain->Handle());
  dialog::ShowSettings();
  EXPECT_EQ(GetForegroundWindow(), Dialog().Handle());
}

// --- the colour panels ---

TEST_F(SettingsDialogTest, PanelIsFilledWithItsColourAndTextIsDrawnInWindowTextColourCentred) {
  // The panel is painted three times and its pixels are counted by colour. The last row gives it
  // the text's own colour, which depends on the system's settings, so it is read here and not
  // written as a number.
  CreateSettingsDialog();
  const COLORREF textColour = GetSysColor(COLOR_WINDOWTEXT);
  const struct {
    const char* label;
    forms::TColor colour;
  } rows[] = {{"white", 0xFFFFFF}, {"red", 0x0000FF}, {"the window-text colour itself", static_cast<forms::TColor>(textColour)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    Dialog().BackColor.SetColor(row.colour);
    const Painted panel = Paint(Dialog().BackColor.Handle(), WM_PRINTCLIENT, PRF_CLIENT);
    ASSERT_FALSE(panel.pixels.empty());
    int own = 0, text = 0;
    // The bounds start inside out, left at the width and right at -1, so the first text pixel sets
    // all four of them.
    int left = panel.width, right = -1, top = panel.height, bottom = -1;
    for (int y = 0; y < panel.height; ++y) {
      for (int x = 0; x < panel.width; ++x) {
        const COLORREF p = panel.At(x, y);
        if (p == static_cast<COLORREF>(row.colour)) ++own;
        if (p != textColour) continue;
        ++text;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(own, panel.width * panel.height / 2) << "the panel takes its own colour";
    if (static_cast<COLORREF>(row.colour) == textColour) {
      // Text and ground cannot be told apart in this case, so the whole area must have the one
      // colour. A border or a text in some other colour would show as missing pixels.
      EXPECT_EQ(own, panel.width * panel.height) << "the text disappears in a panel of its colour";
      continue;
    }
    ASSERT_GT(text, 0) << "no text drawn in the window-text colour";
    // For centred text the first and last column add up to the width less 1: in a panel 105 wide,
    // text from 30 to 74 gives 104. A shift by one pixel changes the sum by 2, so a tolerance of 6
    // allows the text to be 3 pixels off.
    EXPECT_NEAR(left + right, panel.width - 1, Dialog().Scale(6)) << "centred across";
    EXPECT_NEAR(top + bottom, panel.height - 1, Dialog().Scale(6)) << "centred down";
  }
}

TEST_F(SettingsDialogTest, PanelOpensTheColourDialogOnlyWhenPressAndReleaseAreOnIt) {
  CreateSettingsDialog();
  Dialog().Show();
  Dialog().BackColor.SetColor(0x00336699);
  const struct {
    const char* label;
    int releaseX, releaseY;
    bool opens;
  } rows[] = {{"released on the panel", 5, 5, true}, {"released off the panel", -4, 5, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const HWND panel = Dialog().BackColor.Handle();
    COLORREF openedOn = 0;
    // The driver has to be waiting before the click, because the WM_LBUTTONUP below does not
    // return while the colour dialog is open; the lambda on the helper thread is what closes it.
    // Finish tells whether a dialog came up, and the locals the lambda writes are read only after
    // it.
    ModalDialogDriver driver(Dialog().Handle(), [&](HWND colourDialog) {
      OpenColourMixer(colourDialog);
      openedOn = CurrentColour(colourDialog);
      CloseDialog(colourDialog, IDCANCEL);
    });
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(row.releaseX, row.releaseY));
    EXPECT_EQ(driver.Finish(), row.opens);
    if (row.opens) {
      // A TColor holds blue, green, red from high to low: 0x00336699 appears in the fields as red
      // 153, green 102 and blue 51, and CurrentColour puts these together to the same number.
      EXPECT_EQ(openedOn, 0x00336699u);
    }
    EXPECT_EQ(Dialog().BackColor.Color(), 0x00336699) << "cancelling leaves the panel";
  }
}

TEST_F(SettingsDialogTest, ColourDialogOpensOnTheClickedPanelsColourAndCancelChangesNothing) {
  CreateSettingsDialog();
  Dialog().Show();
  Dialog().BackColor.SetColor(0x0000FF);
  Dialog().FontColor.SetColor(0x00FF00);
  // The first panel comes round again in the last row. Both panels share the one dialog object cd,
  // so this shows that it opens on the clicked panel's colour also after it has served the other.
  const struct {
    const char* label;
    void (dialog::TfrmSet::*click)();
    forms::TPanel dialog::TfrmSet::*panel;
    forms::TColor colour;
  } rows[] = {{"BackColor", &dialog::TfrmSet::BackColorClick, &dialog::TfrmSet::BackColor, 0x0000FF},
              {"FontColor", &dialog::TfrmSet::FontColorClick, &dialog::TfrmSet::FontColor, 0x00FF00},
              {"BackColor again", &dialog::TfrmSet::BackColorClick, &dialog::TfrmSet::BackColor, 0x0000FF}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    COLORREF openedOn = 0;
    ModalDialogDriver driver(Dialog().Handle(), [&](HWND colourDialog) {
      OpenColourMixer(colourDialog);
      openedOn = CurrentColour(colourDialog);
      // Gives Cancel something to throw away. Without a changed colour the panel would look the
      // same whether the dialog's result was taken or not.
      TypeColour(colourDialog, RGB(1, 2, 3));
      CloseDialog(colourDialog, IDCANCEL);
    });
    (Dialog().*row.click)();
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(openedOn, static_cast<COLORREF>(row.colour));
    EXPECT_EQ((Dialog().*row.panel).Color(), row.colour);
  }
}

// While the colour dialog waits for the user, the tray's presses bring it
// to the front: the display window does not come up under it and the tray
// menu (with its Exit) does not open.
TEST_F(SettingsDialogTest, TrayPressesWhileTheColourDialogIsOpenBringItToTheFront) {
  CreateDisplayAndDialog();
  Dialog().Show();
  const HWND displayWindow = display::frmMain->Handle();
  // Both start with the value that fails, so the expectations hold only if the lambda has really
  // looked.
  bool shownUnderIt = true;
  bool menuOpened = true;
  HWND colourDialogWindow = nullptr;
  HWND foreground = nullptr;
  ModalDialogDriver driver(Dialog().Handle(), [&](HWND colourDialog) {
    colourDialogWindow = colourDialog;
    PostMessageW(displayWindow, display::WM_TRAYNOTIFY, 0, WM_LBUTTONDOWN);
    // The right outcome is that nothing appears, and there is no event to wait for in that case.
    // The pause gives the dialog's thread time to handle the posted press before the window is
    // looked at.
    Sleep(400);
    shownUnderIt = IsWindowVisible(displayWindow) != FALSE;
    PostMessageW(displayWindow, display::WM_TRAYNOTIFY, 0, WM_RBUTTONDOWN);
    Sleep(400);
    // "#32768" is the system's window class for popup menus, so an open tray menu is found without
    // knowing its owner.
    const HWND menu = FindWindowW(L"#32768", nullptr);
    menuOpened = menu && IsWindowVisible(menu);
    // A menu left open would hold the dialog's thread.
    if (menuOpened) PostMessageW(displayWindow, WM_CANCELMODE, 0, 0);
    foreground = GetForegroundWindow();
    CloseDialog(colourDialog, IDCANCEL);
  });
  Dialog().BackColorClick();
  ASSERT_TRUE(driver.Finish());
  EXPECT_FALSE(shownUnderIt);
  EXPECT_FALSE(menuOpened);
  EXPECT_EQ(foreground, colourDialogWindow);
  EXPECT_EQ(display::frmMain->mnuShow->Caption(), L"表示(&V)");
}

// The shell answers a tray press by making the icon's owner the foreground
// window, from another process, and under Wine that can arrive after a box
// or dialog the press opened: the disabled display window is activated
// over it. The dialog is put back in front, where the keyboard reaches it.
TEST_F(SettingsDialogTest, TheDisplayWindowActivatedUnderTheColourDialogPutsTheDialogBackInFront) {
  CreateDisplayAndDialog();
  // Unlike in the test before, the display window must be visible here, since a hidden one could
  // not come up over the dialog.
  display::frmMain->Show();
  Dialog().Show();
  const HWND displayWindow = display::frmMain->Handle();
  HWND colourDialogWindow = nullptr;
  HWND foreground = nullptr;
  ModalDialogDriver driver(Dialog().Handle(), [&](HWND colourDialog) {
    colourDialogWindow = colourDialog;
    SetForegroundWindow(displayWindow);
    // Sent after the activation: when it returns, the activation has been
    // handled by the dialog's thread.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(displayWindow, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
    // Waits up to 100 times 20 ms, two seconds, for the dialog to be in front again and goes on as
    // soon as it is. If it does not come back, the window then in front is recorded and the
    // comparison fails.
    for (int i = 0; i < 100 && GetForegroundWindow() != colourDialog; ++i) Sleep(20);
    foreground = GetForegroundWindow();
    CloseDialog(colourDialog, IDCANCEL);
  });
  Dialog().BackColorClick();
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(foreground, colourDialogWindow);
}

// The program is told to end while the colour dialog runs its own loop
// (here a WM_CLOSE of a non-resident display window): the message loop
// ends as soon as the dialog closes, not at some later message.
TEST_F(SettingsDialogTest, AnEndAskedForWhileTheColourDialogIsOpenEndsTheLoopWhenItCloses) {
  testing_files::WriteFileBytes(settings::SettingsPath(), "[Jotyu]\r\nis=0\r\n");
  CreateDisplayAndDialog();
  // Nothing shown: no repaint after the dialog wakes the loop by chance.
  application_.SetShowMainForm(false);
  const HWND displayWindow = display::frmMain->Handle();
  const DWORD loopThread = GetCurrentThreadId();
  // Three threads use these flags: the driver's helper sets dialogClosed, the test thread
  // loopEnded and the watchdog wokenByTheTest.
  std::atomic<bool> dialogClosed{false};
  std::atomic<bool> loopEnded{false};
  std::atomic<bool> wokenByTheTest{false};
  ModalDialogDriver driver(Dialog().Handle(), [&](HWND colourDialog) {
    PostMessageW(displayWindow, WM_CLOSE, 0, 0);
    Sleep(300);
    CloseDialog(colourDialog, IDCANCEL);
    dialogClosed = true;
  });
  // Keeps a failure from hanging the test run. It waits at most 30 seconds for the dialog to
  // close, then 3 seconds for the loop to end by itself. If the loop still sleeps, a WM_NULL wakes
  // it, and wokenByTheTest records that the end came only through this message.
  std::thread watchdog([&] {
    for (int i = 0; i < 3000 && !dialogClosed && !loopEnded; ++i) Sleep(10);
    for (int i = 0; i < 300 && !loopEnded; ++i) Sleep(10);
    if (!loopEnded) {
      wokenByTheTest = true;
      PostThreadMessageW(loopThread, WM_NULL, 0, 0);
    }
  });
  const HWND panel = Dialog().BackColor.Handle();
  // Posted, not sent, so that the click is handled inside Run and the colour dialog opens on top
  // of the running message loop. Sent from here, it would open before the loop had started.
  PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  application_.Run();
  // Set before the join: the watchdog looks at this flag, and without it would wait out its time
  // and report a wake that was not needed.
  loopEnded = true;
  watchdog.join();
  EXPECT_TRUE(driver.Finish());
  EXPECT_TRUE(application_.Terminated());
  EXPECT_FALSE(wokenByTheTest) << "the loop slept on after the dialog closed";
}

TEST_F(SettingsDialogTest, ConfirmedColourGoesToThePanelAndConfirmedCustomColoursAreOfferedAgain) {
  CreateSettingsDialog();
  Dialog().Show();
  Dialog().BackColor.SetColor(0x0000FF);
  Dialog().FontColor.SetColor(0x00FF00);
  const COLORREF defined = RGB(10, 20, 30);
  const COLORREF white = RGB(255, 255, 255);
  const auto& custom = Dialog().cd.CustomColors();
  // White in all sixteen boxes is the state before any custom colour is defined, which makes the
  // counts of 1 and 15 below meaningful.
  EXPECT_EQ(std::count(custom.begin(), custom.end(), white), 16) << "no preset custom colours";

  // Text colour: define a custom colour, take it, OK.
  {
    ModalDialogDriver driver(Dialog().Handle(), [&](HWND colourDialog) {
      OpenColourMixer(colourDialog);
      TypeColour(colourDialog, defined);
      // Typing alone leaves the boxes as they are; this press puts the colour into one of them. OK
      // then confirms both the boxes and the current colour.
      PressButton(colourDialog, COLOR_ADD);
      CloseDialog(colourDialog, IDOK);
    });
    Dialog().FontColorClick();
    ASSERT_TRUE(driver.Finish());
  }
  EXPECT_EQ(Dialog().FontColor.Color(), static_cast<forms::TColor>(defined));
  EXPECT_EQ(Dialog().BackColor.Color(), 0x0000FF);
  // A copy, unlike the reference above, so that it can be compared with the dialog's list after
  // the cancelled run.
  const auto kept = Dialog().cd.CustomColors();
  EXPECT_EQ(std::count(kept.begin(), kept.end(), defined), 1);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), white), 15);

  // Background: the custom colour is offered; define another one, Cancel.
  {
    COLORREF openedOn = 0;
    COLORREF offered = 0;
    ModalDialogDriver driver(Dialog().Handle(), [&](HWND colourDialog) {
      OpenColourMixer(colourDialog);
      // Read before the custom box is clicked, since the click replaces the current colour. The
      // two values answer two questions: which colour the dialog opened on, and what the first box
      // offers.
      openedOn = CurrentColour(colourDialog);
      PickFirstCustomColour(colourDialog);
      offered = CurrentColour(colourDialog);
      // A second custom colour is added and then cancelled. Neither it nor the colour picked from
      // the box may remain, and the next run must offer the first colour in the first box again.
      TypeColour(colourDialog, RGB(200, 100, 50));
      PressButton(colourDialog, COLOR_ADD);
      CloseDialog(colourDialog, IDCANCEL);
    });
    Dialog().BackColorClick();
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(openedOn, 0x0000FFu) << "opened on the clicked panel, not on the colour last picked";
    EXPECT_EQ(offered, defined);
  }
  EXPECT_EQ(Dialog().BackColor.Color(), 0x0000FF);
  EXPECT_EQ(Dialog().cd.CustomColors(), kept) << "a cancelled run keeps the custom colours";

  // Background again: still the first custom colour; take it, OK.
  {
    COLORREF offered = 0;
    ModalDialogDriver driver(Dialog().Handle(), [&](HWND colourDialog) {
      OpenColourMixer(colourDialog);
      PickFirstCustomColour(colourDialog);
      offered = CurrentColour(colourDialog);
      CloseDialog(colourDialog, IDOK);
    });
    Dialog().BackColorClick();
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(offered, defined);
  }
  EXPECT_EQ(Dialog().BackColor.Color(), static_cast<forms::TColor>(defined));
}

// --- reading set.ini ---

TEST_F(SettingsDialogTest, CreationLoadsTheStoredSettings) {
  // Written before the dialog is created, because creation is when it is read. The numbers are
  // colours as decimals: 255 is 0x0000FF, red, and 65280 is 0x00FF00, green. The face need not be
  // installed, so the check goes through ShownFace.
  testing_files::WriteFileBytes(settings::SettingsPath(), "[Color]\r\nBack=255\r\nFore=65280\r\n[Jotyu]\r\nis=0\r\n[Font]\r\nName=Wine Test Face\r\n");
  CreateSettingsDialog();
  EXPECT_EQ(Dialog().BackColor.Color(), 255);
  EXPECT_EQ(Dialog().FontColor.Color(), 65280);
  EXPECT_FALSE(Dialog().chkJotyu.Checked());
  EXPECT_EQ(Dialog().Fore.Value(), ShownFace(L"Wine Test Face"));
}

TEST_F(SettingsDialogTest, FormCreateTakesEachValueFromItsKeyOrItsDefault) {
  CreateSettingsDialog();
  const struct {
    const char* label;
    std::optional<std::string> file;  // nullopt: no set.ini
    forms::TColor back, fore;
    bool jotyu;
  } rows[] = {
      {"no file: the defaults", std::nullopt, 0, 16777215, true},
      {"an empty file: the defaults", "", 0, 16777215, true},
      {"stored values", "[Color]\r\nBack=255\r\nFore=65280\r\n[Jotyu]\r\nis=0\r\n", 255, 65280, false},
      {"names in another case", "[color]\r\nFORE=16711680\r\nback=65280\r\n[JOTYU]\r\nIs=0\r\n", 65280, 16711680, false},
      {"unreadable values: the defaults", "[Color]\r\nBack=red\r\nFore=\r\n[Jotyu]\r\nis=true\r\n", 0, 16777215, true},
      {"any number but 0 is true", "[Jotyu]\r\nis=-1\r\n", 0, 16777215, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    RemoveFile(settings::SettingsPath());
    if (row.file) testing_files::WriteFileBytes(settings::SettingsPath(), *row.file);
    // The controls are first given values that no row expects, and the check box the opposite of
    // its row's, so a value FormCreate fails to set shows up, even where the default is expected.
    // The same window serves every row: FormCreate is simply called again.
    Dialog().BackColor.SetColor(0x123456);
    Dialog().FontColor.SetColor(0x654321);
    Dialog().chkJotyu.SetChecked(!row.jotyu);
    Dialog().FormCreate();
    EXPECT_EQ(Dialog().BackColor.Color(), row.back);
    EXPECT_EQ(Dialog().FontColor.Color(), row.fore);
    EXPECT_EQ(Dialog().chkJotyu.Checked(), row.jotyu);
  }
}

TEST_F(SettingsDialogTest, FormCreateSelectsTheStoredFaceOrTheFirstListed) {
  CreateSettingsDialog();
  auto& fore = Dialog().Fore;
  if (fore.ItemCount() < 2) GTEST_SKIP() << "needs at least two font faces on the machine";
  std::wstring listed = ListedJapaneseFace();
  // The second entry, not the first: the first is also what an unknown name leads to, so with it
  // the row could not tell a face that was found from one that was not.
  if (listed.empty()) listed = fore.ItemText(1);
  std::wstring otherCase = listed;
  // Swaps the case of ASCII letters and leaves other characters alone, so "Arial" becomes "aRIAL".
  for (wchar_t& c : otherCase) c = static_cast<wchar_t>(c < 0x80 ? (iswupper(c) ? towlower(c) : towupper(c)) : c);
  const struct {
    const char* label;
    std::optional<std::wstring> stored;  // nullopt: no Font section
    std::wstring shown;
  } rows[] = {
      {"no key: the default face", std::nullopt, ShownFace(L"HGS教科書体")},
      {"a listed face", listed, listed},
      {"a listed face in another case", otherCase, listed},
      {"a face not listed: the first entry", L"No Such Face 7", fore.ItemText(0)},
      {"an empty name: the first entry", L"", fore.ItemText(0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    RemoveFile(settings::SettingsPath());
    if (row.stored) testing_files::WriteFileBytes(settings::SettingsPath(), "[Font]\r\nName=" + Sjis(*row.stored) + "\r\n");
    // Selects some other face before the load, the last entry or, where that one is expected, the
    // first. The expected face can then only come from FormCreate; this is why two faces are
    // needed.
    fore.SetValue(fore.ItemText(fore.ItemCount() - 1) == row.shown ? fore.ItemText(0)
                                                                  : fore.ItemText(fore.ItemCount() - 1));
    Dialog().FormCreate();
    EXPECT_EQ(fore.Value(), row.shown);
  }
}

// --- OK and Cancel ---

TEST_F(SettingsDialogTest, OkWritesTheFourKeysInOrderAndHides) {
  if (GetACP() != kShiftJisCodePage) GTEST_SKIP() << "set.ini is checked for Shift-JIS: needs the Japanese code page";
  CreateSettingsDialog();
  auto& d = Dialog();
  const std::wstring japanese = ListedJapaneseFace();
  const std::wstring defaultShown = ShownFace(L"HGS教科書体");
  // lines is the whole file, sections and keys in the order they must appear, without blank lines.
  // In the row with the system colour, 0x8000000F is negative as a signed number, and 2147483663 -
  // 4294967296 gives the -2147483633 in the file: the value is stored as it is and not turned into
  // the colour it stands for.
  const struct {
    const char* label;
    std::function<void(dialog::TfrmSet&)> edit;
    std::vector<std::string> lines;
    bool needsJapaneseFace;
  } rows[] = {
      {"nothing changed: the defaults, all written",
       [](dialog::TfrmSet&) {},
       {"[Color]", "Back=0", "Fore=16777215", "[Font]", "Name=" + Sjis(defaultShown), "[Jotyu]", "is=1"},
       false},
      {"edited values, the face in Shift-JIS",
       [&](dialog::TfrmSet& f) {
         f.BackColor.SetColor(255);
         f.FontColor.SetColor(65280);
         f.Fore.SetValue(japanese);
         f.chkJotyu.SetChecked(false);
       },
       {"[Color]", "Back=255", "Fore=65280", "[Font]", "Name=" + Sjis(japanese), "[Jotyu]", "is=0"},
       true},
      {"a system colour stored by hand goes back as it came",
       [](dialog::TfrmSet& f) { f.BackColor.SetColor(static_cast<forms::TColor>(0x8000000F)); },
       {"[Color]", "Back=-2147483633", "Fore=16777215", "[Font]", "Name=" + Sjis(defaultShown), "[Jotyu]",
        "is=1"},
       false},
      {"an empty list: an empty name",
       [](dialog::TfrmSet& f) {
         // The names are collected before any is hidden, since hiding them changes the list being
         // walked. With the list empty there is no selected face, and OK still writes the key,
         // with nothing after the '='.
         std::vector<std::wstring> all;
         for (int i = 0; i < f.Fore.ItemCount(); ++i) all.push_back(f.Fore.ItemText(i));
         f.Fore.SetInvisibleFontNames(all);
       },
       {"[Color]", "Back=0", "Fore=16777215", "[Font]", "Name=", "[Jotyu]", "is=1"},
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // A missing Japanese font fails this one row and lets the others run.
    if (row.needsJapaneseFace && japanese.empty()) {
      ADD_FAILURE() << "no listed face with a Japanese name: install a Japanese font (IPA fonts) for this row";
      continue;
    }
    RemoveFile(settings::SettingsPath());
    // With set.ini gone, this puts the defaults back into the controls, so edits from the row
    // before do not carry over. The file compared below then holds just what this OK wrote.
    d.FormCreate();
    row.edit(d);
    d.Show();
    d.btnOKClick();
    EXPECT_FALSE(d.Visible());
    const auto bytes = testing_files::FileBytes(settings::SettingsPath());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(NonBlankLines(*bytes), row.lines);
  }
}

TEST_F(SettingsDialogTest, KeysAndTheCloseBoxCancelOrConfirmAsTheButtonsDo) {
  CreateSettingsDialog();
  auto& d = Dialog();
  const struct {
    const char* label;
    HWND (*focus)(dialog::TfrmSet&);
    std::optional<WPARAM> key;  // nullopt: the title bar's close box
    bool stores;
  } rows[] = {
      {"Enter in the check box: OK", [](dialog::TfrmSet& f) { return f.chkJotyu.Handle(); }, VK_RETURN, true},
      {"Enter in the font list: OK", [](dialog::TfrmSet& f) { return f.Fore.Handle(); }, VK_RETURN, true},
      {"Enter on Cancel: the focused button", [](dialog::TfrmSet& f) { return f.btnCancel.Handle(); }, VK_RETURN,
       false},
      {"Esc on OK: Cancel", [](dialog::TfrmSet& f) { return f.btnOK.Handle(); }, VK_ESCAPE, false},
      {"Esc in the font list: Cancel", [](dialog::TfrmSet& f) { return f.Fore.Handle(); }, VK_ESCAPE, false},
      {"the close box: Cancel", [](dialog::TfrmSet& f) { return f.chkJotyu.Handle(); }, std::nullopt, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    RemoveFile(settings::SettingsPath());
    // Neither value is a default (those are 0 and ticked), so a dialog that loaded its settings
    // again on closing would be noticed below.
    d.BackColor.SetColor(0x000080);
    d.chkJotyu.SetChecked(false);
    d.Show();
    application_.ProcessMessages();
    const HWND focus = row.focus(d);
    SetFocus(focus);
    ASSERT_EQ(GetFocus(), focus);
    if (row.key) {
      // Posted to the focused control and taken out by the application's loop, where dialog keys
      // are recognised. Sent straight to the control, the key would pass that step by. The close
      // box is imitated by the system command it produces.
      PostMessageW(focus, WM_KEYDOWN, *row.key, 1);
    } else {
      PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    application_.ProcessMessages();
    EXPECT_FALSE(d.Visible());
    // The file was removed at the start of the row, so its mere existence tells OK from Cancel.
    EXPECT_EQ(FileExists(settings::SettingsPath()), row.stores);
    EXPECT_EQ(d.BackColor.Color(), 0x000080) << "no control is set back";
    EXPECT_FALSE(d.chkJotyu.Checked());
  }
}

// --- the keyboard ---

// A key as the message loop gets it from the keyboard: to the focus.
struct Keystroke {
  UINT message;
  WPARAM key;
};
// The lParam of a key pressed with Alt: bit 29 says that Alt is down and the low word is a repeat
// count of 1.
constexpr LPARAM kAltDown = 0x20000001;

// The focus is looked up again for each key, and the queue is emptied before the next one, so a
// key that moves the focus decides where the following key goes. A key that opens a modal dialog
// keeps this call from returning until the dialog closes. Alt combinations are given as the
// finished WM_SYSCHAR, since posted keys do not change the keyboard state.
void Type(forms::TApplication& application, std::initializer_list<Keystroke> keys) {
  for (const Keystroke& k : keys) {
    PostMessageW(GetFocus(), k.message, k.key, k.message == WM_SYSCHAR ? kAltDown : 1);
    application.ProcessMessages();
  }
}

TEST_F(SettingsDialogTest, DialogKeysMoveTheFocusAsInASystemDialog) {
  CreateSettingsDialog();
  auto& d = Dialog();
  using Pick = HWND (*)(dialog::TfrmSet&);
  const Pick ok = [](dialog::TfrmSet& f) { return f.btnOK.Handle(); };
  const Pick cancel = [](dialog::TfrmSet& f) { return f.btnCancel.Handle(); };
  const Pick back = [](dialog::TfrmSet& f) { return f.BackColor.Handle(); };
  const Pick fore = [](dialog::TfrmSet& f) { return f.FontColor.Handle(); };
  const Pick check = [](dialog::TfrmSet& f) { return f.chkJotyu.Handle(); };
  const Pick hotkey = [](dialog::TfrmSet& f) { return f.hkShow.Handle(); };
  // from gets the focus, key is typed, and to must have the focus afterwards. Rows do not depend
  // on one another, as each sets its own start. Tab walks the tab stops, while arrows stay within
  // a group: the two panels form one, the two buttons another, and the check box is alone in its
  // own.
  const struct {
    const char* label;
    Pick from;
    Keystroke key;
    Pick to;
  } rows[] = {
      {"Tab: the next tab stop", ok, {WM_KEYDOWN, VK_TAB}, cancel},
      {"Tab from the last stop: the first colour panel", hotkey, {WM_KEYDOWN, VK_TAB}, back},
      {"Tab from a panel: the other panel", back, {WM_KEYDOWN, VK_TAB}, fore},
      {"Down within the panels' group", back, {WM_KEYDOWN, VK_DOWN}, fore},
      {"Down from the group's last: its first", fore, {WM_KEYDOWN, VK_DOWN}, back},
      {"Right within the buttons' group", ok, {WM_KEYDOWN, VK_RIGHT}, cancel},
      {"an arrow in a group of one stays", check, {WM_KEYDOWN, VK_DOWN}, check},
      {"Alt+H: the box after the hotkey's label", ok, {WM_SYSCHAR, L'h'}, hotkey},
      {"H on a button, as in any dialog", cancel, {WM_CHAR, L'H'}, hotkey},
  };
  d.Show();
  application_.ProcessMessages();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    ::SetFocus(row.from(d));
    ASSERT_EQ(GetFocus(), row.from(d));
    Type(application_, {row.key});
    EXPECT_EQ(GetFocus(), row.to(d));
    EXPECT_TRUE(d.Visible()) << "no key here closes the dialog";
  }
}

TEST_F(SettingsDialogTest, AltAndALetterIsTheCheckBoxsAccessKeyButTheHotkeyBoxsOwnKey) {
  CreateSettingsDialog();
  auto& d = Dialog();
  d.Show();
  application_.ProcessMessages();
  // Cleared first, so that the tick can only come from the key. The second Alt+R, typed in the
  // hotkey box, would take the tick away again if it still counted as the access key.
  d.chkJotyu.SetChecked(false);
  Type(application_, {{WM_SYSCHAR, L'r'}});
  EXPECT_TRUE(d.chkJotyu.Checked()) << "Alt+R ticks the box";

  ::SetFocus(d.hkShow.Handle());
  Type(application_, {{WM_SYSCHAR, L'r'}});
  EXPECT_TRUE(d.chkJotyu.Checked()) << "in the hotkey box Alt+R is a hotkey being typed";
  EXPECT_EQ(GetFocus(), d.hkShow.Handle());
}

TEST_F(SettingsDialogTest, TheDefaultBordersFollowTheFocusedPushButton) {
  CreateSettingsDialog();
  auto& d = Dialog();
  d.Show();
  application_.ProcessMessages();
  // The button type is a number in the low style bits and not a flag of its own, so the mask comes
  // first and the whole value is compared.
  const auto isDefault = [](const forms::TButton& b) {
    return (GetWindowLongPtrW(b.Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  };
  // The rows build on one another and cannot be reordered: the focus goes from OK to Cancel to the
  // font list by Tab, then to Cancel and to a panel directly. A focused push button takes the
  // default border, and any other control gives it back to OK.
  const struct {
    const char* label;
    void (*act)(dialog::TfrmSet&, forms::TApplication&);
    bool okIsDefault;
  } rows[] = {
      {"at first: OK", [](dialog::TfrmSet&, forms::TApplication&) {}, true},
      {"Tab to Cancel", [](dialog::TfrmSet&, forms::TApplication& a) { Type(a, {{WM_KEYDOWN, VK_TAB}}); }, false},
      {"Tab on to the font list: OK again",
       [](dialog::TfrmSet&, forms::TApplication& a) { Type(a, {{WM_KEYDOWN, VK_TAB}}); }, true},
      {"Cancel focused as by the mouse", [](dialog::TfrmSet& f, forms::TApplication&) { ::SetFocus(f.btnCancel.Handle()); },
       false},
      {"a colour panel focused: OK", [](dialog::TfrmSet& f, forms::TApplication&) { ::SetFocus(f.BackColor.Handle()); },
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    row.act(d, application_);
    EXPECT_EQ(isDefault(d.btnOK), row.okIsDefault);
    EXPECT_EQ(isDefault(d.btnCancel), !row.okIsDefault);
  }
}

TEST_F(SettingsDialogTest, SpaceOrEnterOnAFocusedColourPanelOpensItsColourDialog) {
  CreateSettingsDialog();
  auto& d = Dialog();
  d.BackColor.SetColor(0x00336699);
  d.FontColor.SetColor(0x00996633);
  const struct {
    const char* label;
    forms::TPanel dialog::TfrmSet::*panel;
    // A button acts on Space when the key is released, so both halves are typed. For Enter the
    // press is enough.
    std::initializer_list<Keystroke> keys;
    COLORREF colour;
  } rows[] = {
      {"Space on the background panel", &dialog::TfrmSet::BackColor, {{WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}},
       0x00336699},
      {"Enter on the text-colour panel", &dialog::TfrmSet::FontColor, {{WM_KEYDOWN, VK_RETURN}}, 0x00996633},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    RemoveFile(settings::SettingsPath());
    d.Show();
    application_.ProcessMessages();
    ::SetFocus((d.*row.panel).Handle());
    COLORREF openedOn = 0;
    // Has to be in place before Type, which does not return until the colour dialog this key opens
    // has been closed again.
    ModalDialogDriver driver(d.Handle(), [&](HWND colourDialog) {
      OpenColourMixer(colourDialog);
      openedOn = CurrentColour(colourDialog);
      CloseDialog(colourDialog, IDCANCEL);
    });
    Type(application_, row.keys);
    EXPECT_TRUE(driver.Finish()) << "the colour dialog opened";
    EXPECT_EQ(openedOn, row.colour);
    // Enter elsewhere in the dialog means OK. A dialog still open and no set.ini on disk show that
    // the panel kept the key for itself.
    EXPECT_TRUE(d.Visible()) << "the key did not reach OK";
    EXPECT_FALSE(FileExists(settings::SettingsPath()));
  }
}

TEST_F(SettingsDialogTest, AColourPanelIsAButtonNamedByItsCaptionAndShowsItsFocus) {
  CreateSettingsDialog();
  auto& d = Dialog();
  d.Show();
  application_.ProcessMessages();
  for (forms::TPanel* panel : {&d.BackColor, &d.FontColor}) {
    const HWND window = panel->Handle();
    wchar_t className[32] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    // What a screen reader goes by: a standard button, whose name is its text.
    EXPECT_EQ(lstrcmpiW(className, L"Button"), 0) << "class " << testing::PrintToString(std::wstring(className));
    EXPECT_TRUE(SendMessageW(window, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON);
    EXPECT_EQ(WindowText(window), panel == &d.BackColor ? L"背景色" : L"文字色");
  }
  // On white a focus mark stands out, and the last check can ask for plain white down the whole
  // column.
  d.BackColor.SetColor(0xFFFFFF);
  ::SetFocus(d.btnOK.Handle());
  const Painted unfocused = Paint(d.BackColor.Handle(), WM_PRINTCLIENT, PRF_CLIENT);
  ::SetFocus(d.BackColor.Handle());
  const Painted focused = Paint(d.BackColor.Handle(), WM_PRINTCLIENT, PRF_CLIENT);
  ASSERT_FALSE(focused.pixels.empty());
  // The dotted rectangle runs just inside the edge, down its left side.
  const int x = d.Scale(2);
  // Compares one column of the two pictures. The rectangle is dotted, so only about every other
  // pixel differs, and a quarter is asked for: with a height of 41 the rows 4 to 36 are compared,
  // 33 in number, and more than 33 / 4 = 8 must differ.
  int marked = 0;
  for (int y = d.Scale(4); y < focused.height - d.Scale(4); ++y) marked += focused.At(x, y) != unfocused.At(x, y);
  EXPECT_GT(marked, (focused.height - d.Scale(8)) / 4) << "a focus rectangle inside the focused panel";
  for (int y = 0; y < unfocused.height; ++y) EXPECT_EQ(unfocused.At(x, y), 0xFFFFFFu) << "none without the focus";
}

TEST_F(SettingsDialogTest, CancelWritesNothingAndReopeningShowsTheEdits) {
  CreateSettingsDialog();
  auto& d = Dialog();
  dialog::ShowSettings();
  d.BackColor.SetColor(0x0000FF);
  d.FontColor.SetColor(0x00FF00);
  d.chkJotyu.SetChecked(false);
  d.btnCancelClick();
  EXPECT_FALSE(d.Visible());
  EXPECT_FALSE(FileExists(settings::SettingsPath()));
  // Showing the dialog again does not load the settings: otherwise the defaults, black, white and
  // ticked, would be back in the controls.
  dialog::ShowSettings();
  EXPECT_EQ(d.BackColor.Color(), 0x0000FF);
  EXPECT_EQ(d.FontColor.Color(), 0x00FF00);
  EXPECT_FALSE(d.chkJotyu.Checked());
}

// --- the display window ---

TEST_F(SettingsDialogTest, OkRefreshesAShownDisplayWindowFromTheFile) {
  CreateDisplayAndDialog();
  auto& main = *display::frmMain;
  auto& d = Dialog();
  main.mnuShowClick();
  ASSERT_TRUE(main.Visible());
  main.edt.SetText(L"薔薇");
  main.SetBounds(30, 40, 300, 120);  // moved and resized since it was shown
  const std::wstring face = d.Fore.ItemText(d.Fore.ItemCount() - 1);
  // With the face it already has, the display window would pass the later check without being
  // refreshed.
  ASSERT_NE(face, main.edt.Font().Name()) << "the test needs a face the display does not have yet";

  dialog::ShowSettings();
  d.BackColor.SetColor(0x0000FF);
  d.FontColor.SetColor(0x00FF00);
  d.Fore.SetValue(face);
  // OK stores the dialog's values, then the display window loads its settings from the file. That
  // takes in its place as well, so the window moved to 30, 40 with 300 by 120 goes back to 320,
  // 240 with 442 by 155.
  d.btnOKClick();

  EXPECT_FALSE(d.Visible());
  EXPECT_TRUE(main.Visible());
  EXPECT_EQ(GetForegroundWindow(), main.Handle());
  EXPECT_EQ(main.edt.Color(), 0x0000FF);
  EXPECT_EQ(main.edt.Font().Color(), 0x00FF00);
  EXPECT_EQ(main.edt.Font().Name(), face);
  EXPECT_EQ(main.mnuShow->Caption(), L"非表示(&V)");
  EXPECT_EQ(main.edt.Text(), L"薔薇") << "the text on the display stays";
  // Back where the file says (the defaults: nothing was saved since).
  EXPECT_EQ(main.Width(), settings::kSizeX.defaultValue);
  EXPECT_EQ(main.Height(), settings::kSizeY.defaultValue);
  EXPECT_EQ(main.Left(), settings::kPosX.defaultValue);
  EXPECT_EQ(main.Top(), settings::kPosY.defaultValue);
}

TEST_F(SettingsDialogTest, OkLeavesAHiddenDisplayWindowForItsNextShowing) {
  CreateDisplayAndDialog();
  auto& main = *display::frmMain;
  auto& d = Dialog();
  // Kept to show that OK leaves the hidden window's colour alone. The new colour is in the file by
  // then and is picked up by mnuShowClick below.
  const forms::TColor before = main.edt.Color();
  dialog::ShowSettings();
  d.BackColor.SetColor(0x0000FF);
  d.btnOKClick();
  EXPECT_FALSE(main.Visible());
  EXPECT_EQ(main.mnuShow->Caption(), L"表示(&V)");
  EXPECT_EQ(main.edt.Color(), before);
  main.mnuShowClick();
  EXPECT_EQ(main.edt.Color(), 0x0000FF);
}

// --- a refused write ---

// How a test makes the system refuse to write set.ini. The read-only mark
// does not stop an administrator (a test run as root under Wine); a file
// held open without sharing stops everyone.
enum class Refusal { kReadOnly, kHeldOpen };

// Runs the same test once for each way of refusing. It derives from SettingsDialogTest, so set-up
// and clean-up are shared, including the lifting of the read-only mark before the file is removed.
class SettingsDialogRefusedWriteTest : public SettingsDialogTest, public testing::WithParamInterface<Refusal> {};

TEST_P(SettingsDialogRefusedWriteTest, ShowsTheErrorAndLeavesDialogAndDisplayAsTheyWere) {
  CreateDisplayAndDialog();
  auto& main = *display::frmMain;
  auto& d = Dialog();
  main.mnuShowClick();
  const std::wstring path = settings::SettingsPath();
  const std::string before = "[Color]\r\nBack=1\r\n";
  testing_files::WriteFileBytes(path, before);
  forms::UniqueFile hold;
  if (GetParam() == Refusal::kReadOnly) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  } else {
    // Share mode 0: while hold is open, nobody else can open the file, not even to read it.
    hold.Reset(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(hold);
  }
  {
    // Tries what a writer would do. If the file opens all the same, as the read-only mark allows
    // for some users, there would be no refusal to test. The probe is closed at the end of this
    // block either way.
    forms::UniqueFile probe(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    if (probe) GTEST_SKIP() << "this system lets the test write to the file all the same";
  }
  // Both ways to OK are posted, so that the refused write happens inside the application's message
  // handling and is reported there in a box. The box shows the error's message with a full stop
  // added.
  const struct {
    const char* label;
    void (*press)(dialog::TfrmSet&);
  } rows[] = {
      {"the OK button", [](dialog::TfrmSet& f) { PostMessageW(f.btnOK.Handle(), BM_CLICK, 0, 0); }},
      {"Enter", [](dialog::TfrmSet& f) { PostMessageW(f.chkJotyu.Handle(), WM_KEYDOWN, VK_RETURN, 1); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // Set again for each row, at a place set.ini does not name. A refresh would move the window to
    // its stored or default bounds, so an unchanged Left and Width show that there was none.
    main.SetBounds(30, 40, 300, 120);
    dialog::ShowSettings();
    d.BackColor.SetColor(0x0000FF);
    std::wstring caption, text;
    ModalDialogDriver driver(nullptr, [&](HWND box) {
      caption = WindowText(box);
      text = WindowText(GetDlgItem(box, 0xFFFF));  // a message box's text
      CloseDialog(box, IDOK);
    });
    row.press(d);
    application_.ProcessMessages();
    ASSERT_TRUE(driver.Finish()) << "no error box";
    EXPECT_EQ(caption, L"ミハルカ");
    EXPECT_EQ(text, path + L" に書き込めません.");
    EXPECT_TRUE(d.Visible()) << "the dialog stays open";
    EXPECT_EQ(d.BackColor.Color(), 0x0000FF);
    EXPECT_EQ(main.Left(), 30) << "the display window is not refreshed";
    EXPECT_EQ(main.Width(), 300);
    EXPECT_EQ(main.mnuShow->Caption(), L"非表示(&V)");
  }
  // The handle has to be closed before the file is read back, because it shuts out readers too.
  hold.Reset();
  EXPECT_EQ(testing_files::FileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(Refusals, SettingsDialogRefusedWriteTest, testing::Values(Refusal::kReadOnly, Refusal::kHeldOpen),
                         [](const testing::TestParamInfo<Refusal>& info) {
                           // Gives the two runs readable names in place of numbers. Test names may
                           // contain letters and digits but no spaces or hyphens.
                           return info.param == Refusal::kReadOnly ? "ReadOnly" : "HeldOpen";
                         });

// --- the clipboard's hotkey ---

TEST_F(SettingsDialogTest, TheHotkeyBoxShowsTheStoredHotkey) {
  CreateSettingsDialog();
  auto& d = Dialog();
  const struct {
    const char* label;
    std::optional<std::string> file;  // nullopt: no set.ini
    // The program's form uses MOD_ bits, in which Shift is 4 and Alt is 1; the box's HOTKEYF_ bits
    // have them the other way round, with Ctrl 2 in both. The box packs the key into the low byte
    // and the bits into the high one, so Ctrl+Alt+K is 0x064B: 'K' is 0x4B, and 2 + 4 gives 6.
    core::Hotkey shown;
    WORD boxValue;  // what the box itself holds: HOTKEYF_ bits
  } rows[] = {
      {"no file: the default", std::nullopt, hotkey_probe::kCtrlAltK, MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT)},
      {"stored", "[HotKey]\r\nShow=Shift+Alt+F5\r\n", {MOD_SHIFT | MOD_ALT, VK_F5},
       MAKEWORD(VK_F5, HOTKEYF_SHIFT | HOTKEYF_ALT)},
      {"an arrow: the extended key, not the numpad's", "[HotKey]\r\nShow=Ctrl+Left\r\n", {MOD_CONTROL, VK_LEFT},
       MAKEWORD(VK_LEFT, HOTKEYF_CONTROL | HOTKEYF_EXT)},
      {"empty: none", "[HotKey]\r\nShow=\r\n", core::kNoHotkey, 0},
      {"unreadable: the default", "[HotKey]\r\nShow=Ctrl+\r\n", hotkey_probe::kCtrlAltK,
       MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    RemoveFile(settings::SettingsPath());
    if (row.file) testing_files::WriteFileBytes(settings::SettingsPath(), *row.file);
    d.FormCreate();
    EXPECT_EQ(d.hkShow.Value(), row.shown);
    EXPECT_EQ(SendMessageW(d.hkShow.Handle(), HKM_GETHOTKEY, 0, 0), row.boxValue);
  }
}

TEST_F(SettingsDialogTest, OkStoresAChangedHotkeyAsTextAndTakesItAtOnce) {
  if (GetACP() != kShiftJisCodePage) GTEST_SKIP() << "set.ini is checked for Shift-JIS: needs the Japanese code page";
  CreateDisplayAndDialog();
  auto& d = Dialog();
  auto& main = *display::frmMain;
  const std::vector<std::string> fourKeys = {"[Color]", "Back=0", "Fore=16777215", "[Font]",
                                             "Name=" + Sjis(ShownFace(L"HGS教科書体")), "[Jotyu]", "is=1"};
  // Appends to a copy, so fourKeys stays the common beginning for the following rows. HotKey comes
  // last in the file because OK writes it after the other keys.
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> lines = fourKeys;
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  };
  const struct {
    const char* label;
    std::optional<core::Hotkey> choose;  // nullopt: the box untouched
    std::vector<std::string> lines;
    core::Hotkey held;
    std::wstring caption;
  } rows[] = {
      {"untouched: no HotKey section", std::nullopt, fourKeys, hotkey_probe::kCtrlAltK,
       L"クリップボードを表示(&C)\tCtrl+Alt+K"},
      {"another key: stored as text", hotkey_probe::kCtrlAltJ, with({"[HotKey]", "Show=Ctrl+Alt+J"}),
       hotkey_probe::kCtrlAltJ, L"クリップボードを表示(&C)\tCtrl+Alt+J"},
      {"a function key alone", core::Hotkey{0, VK_F9}, with({"[HotKey]", "Show=F9"}), core::Hotkey{0, VK_F9},
       L"クリップボードを表示(&C)\tF9"},
      {"none: an empty value", core::kNoHotkey, with({"[HotKey]", "Show="}), core::kNoHotkey,
       L"クリップボードを表示(&C)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    dialog::ShowSettings();
    d.FormCreate();  // the box shows what set.ini holds now
    // After the box has been loaded and before OK, so the file holds what this OK wrote and
    // nothing from the row before. Only so does the first row show that an untouched box adds no
    // HotKey section.
    RemoveFile(settings::SettingsPath());
    if (row.choose) d.hkShow.SetValue(*row.choose);
    d.btnOKClick();
    EXPECT_FALSE(d.Visible());
    const auto bytes = testing_files::FileBytes(settings::SettingsPath());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(NonBlankLines(*bytes), row.lines);
    EXPECT_EQ(main.ClipboardHotkey().Hotkey(), row.held);
    EXPECT_EQ(main.ClipboardHotkey().Held(), row.held.IsSet());
    EXPECT_EQ(main.mnuClipboard->Caption(), row.caption);
    // Both letters are tried in every row. After the change to Ctrl+Alt+J this shows that J is
    // taken and also that K was let go; with F9 or no hotkey both must be free.
    for (const core::Hotkey& key : {hotkey_probe::kCtrlAltK, hotkey_probe::kCtrlAltJ}) {
      EXPECT_EQ(hotkey_probe::IsFree(key), !(key == row.held)) << "Ctrl+Alt+" << static_cast<char>(key.virtualKey);
    }
  }
}

TEST_F(SettingsDialogTest, AHotkeyThatCannotBeHadIsRefusedInABoxAndTheDialogStaysOpen) {
  CreateDisplayAndDialog();
  auto& d = Dialog();
  auto& main = *display::frmMain;
  const core::Hotkey heldElsewhere{MOD_CONTROL | MOD_SHIFT, VK_F7};
  // Holds the key until the end of the test, so the display window's attempt to take it is refused
  // by the system.
  hotkey_probe::HotkeyHolder other(heldElsewhere);
  ASSERT_TRUE(other.Held());
  // The first choice fails because the key is taken, the other two because of the key itself. F9
  // alone is accepted in the test before, but K alone is a letter the user types, and VK_OEM_1 has
  // no name under which it could be stored.
  const struct {
    const char* label;
    core::Hotkey choose;
    std::wstring text;
  } rows[] = {
      {"held by another program", heldElsewhere,
       L"Ctrl+Shift+F7 は他のプログラムが使っています。別のキーを選んでください。"},
      {"a key that types, alone", core::Hotkey{0, 'K'},
       L"このキーはホットキーにできません。Ctrl か Alt と一緒に押してください。"},
      {"a key with no name of its own", core::Hotkey{MOD_CONTROL, VK_OEM_1},
       L"このキーはホットキーにできません。Ctrl か Alt と一緒に押してください。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    RemoveFile(settings::SettingsPath());
    dialog::ShowSettings();
    d.hkShow.SetValue(row.choose);
    // A second edit that would be valid by itself. That no file appears shows that the hotkey is
    // checked before anything is written, not just before its own key.
    d.BackColor.SetColor(0x0000FF);
    std::wstring caption, text;
    ModalDialogDriver driver(nullptr, [&](HWND box) {
      caption = WindowText(box);
      text = WindowText(GetDlgItem(box, 0xFFFF));
      CloseDialog(box, IDOK);
    });
    // Called directly: it returns once the driver has closed the message box, and by then the
    // dialog has to be open still.
    d.btnOKClick();
    ASSERT_TRUE(driver.Finish()) << "no message box";
    EXPECT_EQ(caption, L"ミハルカ");
    EXPECT_EQ(text, row.text);
    EXPECT_TRUE(d.Visible()) << "the dialog stays open";
    EXPECT_EQ(d.hkShow.Value(), row.choose) << "the choice stays for the user to change";
    EXPECT_FALSE(FileExists(settings::SettingsPath())) << "nothing stored";
    EXPECT_EQ(main.ClipboardHotkey().Hotkey(), hotkey_probe::kCtrlAltK) << "the old hotkey kept";
    EXPECT_FALSE(hotkey_probe::IsFree(hotkey_probe::kCtrlAltK));
    EXPECT_EQ(main.mnuClipboard->Caption(), L"クリップボードを表示(&C)\tCtrl+Alt+K");
  }
}

TEST_F(SettingsDialogTest, AStoredHotkeyTheBoxCannotShowIsKeptWhenTheBoxIsUntouched) {
  testing_files::WriteFileBytes(settings::SettingsPath(), "[HotKey]\r\nShow=Ctrl+Win+K\r\n");
  CreateDisplayAndDialog();
  auto& d = Dialog();
  const core::Hotkey stored{MOD_CONTROL | MOD_WIN, 'K'};
  ASSERT_EQ(display::frmMain->ClipboardHotkey().Hotkey(), stored);
  // The box has flags for Shift, Ctrl and Alt but none for Win, so Ctrl+Win+K is shown as Ctrl+K.
  // If OK stored what the box shows, it would turn the user's hotkey into another one; the text is
  // therefore kept unless the box was changed.
  EXPECT_EQ(d.hkShow.Value(), (core::Hotkey{MOD_CONTROL, 'K'})) << "the box has no Win";
  dialog::ShowSettings();
  d.btnOKClick();
  EXPECT_FALSE(d.Visible());
  const auto bytes = testing_files::FileBytes(settings::SettingsPath());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("[HotKey]\r\nShow=Ctrl+Win+K\r\n"), std::string::npos) << *bytes;
  EXPECT_EQ(display::frmMain->ClipboardHotkey().Hotkey(), stored);
}

TEST_F(SettingsDialogTest, TheHotkeyBoxHasTheKeysWhileItHasTheFocus) {
  CreateDisplayAndDialog();
  auto& d = Dialog();
  dialog::ShowSettings();
  application_.ProcessMessages();
  ASSERT_FALSE(hotkey_probe::IsFree(hotkey_probe::kCtrlAltK));
  // A registered hotkey goes to its owner and not to the focused window. The display window has to
  // let go of it while the box has the focus, or the user could not type the present combination
  // into the box.
  d.hkShow.SetFocus();
  EXPECT_TRUE(hotkey_probe::IsFree(hotkey_probe::kCtrlAltK)) << "the box gets the keys";
  d.btnOK.SetFocus();
  EXPECT_FALSE(hotkey_probe::IsFree(hotkey_probe::kCtrlAltK)) << "taken back";
  d.hkShow.SetFocus();
  ASSERT_TRUE(hotkey_probe::IsFree(hotkey_probe::kCtrlAltK));
  // Closes the dialog while the box still has the focus, so the hotkey must be taken back on this
  // way out as well and not just when the user moves to another control.
  PostMessageW(d.hkShow.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  application_.ProcessMessages();
  EXPECT_FALSE(d.Visible());
  EXPECT_FALSE(hotkey_probe::IsFree(hotkey_probe::kCtrlAltK)) << "taken back when the dialog closes";
  EXPECT_TRUE(display::frmMain->ClipboardHotkey().Held());
}

}  // namespace
