// Reading the clipboard's text for the display: whatever another program
// put there (a megabyte, NULs, no terminator, lone surrogates, no text at
// all, a clipboard held open) gives a phrase or a plain "nothing", and the
// reading never goes past the memory block it was handed.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "core/display_phrase.h"
#include "display/clipboard_text.h"

namespace {

std::string Utf16Bytes(std::u16string_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

// A hidden window of the test's own, which owns the clipboard while it
// sets it.
class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExW(0, L"STATIC", L"clipboard test", 0, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(window_);
  }
  void TearDown() override {
    if (OpenClipboard(window_)) {
      EmptyClipboard();
      CloseClipboard();
    }
    DestroyWindow(window_);
  }

  // Empties the clipboard and puts `bytes` there in `format` (nothing at
  // all for nullopt). The block is exactly as large as the bytes: a text
  // need not end in a NUL.
  void SetClipboard(UINT format, std::optional<std::string> bytes) {
    ASSERT_TRUE(OpenClipboard(window_));
    EmptyClipboard();
    if (bytes) {
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes->size());
      ASSERT_TRUE(memory);
      std::memcpy(GlobalLock(memory), bytes->data(), bytes->size());
      GlobalUnlock(memory);
      // The clipboard owns the block from here on.
      ASSERT_TRUE(SetClipboardData(format, memory));
    }
    CloseClipboard();
  }

  HWND window_ = nullptr;
};

struct ClipboardCase {
  const char* label;
  UINT format;
  std::optional<std::string> bytes;
  display::ClipboardStatus status;
  std::u16string phrase;
};

TEST_F(ClipboardTest, EveryKindOfContentGivesAPhraseOrNothing) {
  const std::u16string megabyte(512 * 1024, u'字');
  const std::u16string farBlanks = std::u16string(512 * 1024, u' ') + u"語";
  const UINT privateFormat = RegisterClipboardFormatW(L"Miharuka test format");
  const ClipboardCase cases[] = {
      {"a word", CF_UNICODETEXT, Utf16Bytes(std::u16string(u"薔薇") + u'\0'), display::ClipboardStatus::kText, u"薔薇"},
      {"characters outside the BMP, kept whole", CF_UNICODETEXT, Utf16Bytes(std::u16string(u"𠮷野家") + u'\0'),
       display::ClipboardStatus::kText, u"𠮷野家"},
      {"lines: one line, breaks as spaces, blanks at the ends dropped", CF_UNICODETEXT,
       Utf16Bytes(std::u16string(u"  一行目\r\n二行目\n三行目\t \r\n") + u'\0'), display::ClipboardStatus::kText,
       u"一行目 二行目 三行目"},
      {"a NUL inside: the text ends there", CF_UNICODETEXT, Utf16Bytes(std::u16string(u"前\0後\0", 4)),
       display::ClipboardStatus::kText, u"前"},
      {"a megabyte: the first 1,000 units", CF_UNICODETEXT, Utf16Bytes(megabyte + u'\0'),
       display::ClipboardStatus::kText, std::u16string(core::kDisplayPhraseMaxUnits, u'字')},
      {"a megabyte of blanks before a word", CF_UNICODETEXT, Utf16Bytes(farBlanks + u'\0'),
       display::ClipboardStatus::kText, u"語"},
      {"lone surrogates become U+FFFD", CF_UNICODETEXT,
       Utf16Bytes(std::u16string(u"\xD800" u"a" u"\xDC00" u"b" u"\xD83D", 5) + u'\0'),
       display::ClipboardStatus::kText, u"\uFFFDa\uFFFDb\uFFFD"},
      {"control characters become spaces", CF_UNICODETEXT, Utf16Bytes(std::u16string(u"a\x01\x1B\x7F" u"b") + u'\0'),
       display::ClipboardStatus::kText, u"a   b"},
      {"plain text only: the system's Unicode form of it", CF_TEXT, std::string("abc\0", 4),
       display::ClipboardStatus::kText, u"abc"},
      {"an empty text", CF_UNICODETEXT, Utf16Bytes(std::u16string(1, u'\0')), display::ClipboardStatus::kNoText, u""},
      {"blanks only", CF_UNICODETEXT, Utf16Bytes(std::u16string(u" \r\n\u3000") + u'\0'),
       display::ClipboardStatus::kNoText, u""},
      {"no text format, only another", privateFormat, std::string("data"), display::ClipboardStatus::kNoText, u""},
      {"an empty clipboard", CF_UNICODETEXT, std::nullopt, display::ClipboardStatus::kNoText, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SetClipboard(c.format, c.bytes);
    const display::ClipboardPhrase read = display::ReadClipboardPhrase(window_);
    EXPECT_EQ(read.status, c.status);
    EXPECT_TRUE(read.phrase == c.phrase) << "phrase of " << read.phrase.size() << " units, expected "
                                         << c.phrase.size();
  }
}

// Holds the clipboard open from another thread, as another program does
// while it copies, for `milliseconds`.
class ClipboardHolder {
 public:
  explicit ClipboardHolder(DWORD milliseconds)
      : thread_([this, milliseconds] {
          HWND window = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
          opened_ = OpenClipboard(window) != FALSE;
          ready_ = true;
          Sleep(milliseconds);
          if (opened_) CloseClipboard();
          DestroyWindow(window);
        }) {
    while (!ready_) Sleep(1);
  }
  ~ClipboardHolder() { thread_.join(); }
  bool Opened() const { return opened_; }

 private:
  std::atomic<bool> ready_{false};
  std::atomic<bool> opened_{false};
  std::thread thread_;
};

TEST_F(ClipboardTest, AClipboardHeldOpenIsTriedAgainBrieflyThenGivenUp) {
  SetClipboard(CF_UNICODETEXT, Utf16Bytes(std::u16string(u"薔薇") + u'\0'));
  {
    SCOPED_TRACE("held for longer than the tries last");
    ClipboardHolder holder(400);
    ASSERT_TRUE(holder.Opened());
    const ULONGLONG start = GetTickCount64();
    const display::ClipboardPhrase read = display::ReadClipboardPhrase(window_, {3, 20});
    const ULONGLONG spent = GetTickCount64() - start;
    EXPECT_EQ(read.status, display::ClipboardStatus::kBusy);
    EXPECT_TRUE(read.phrase.empty());
    EXPECT_LT(spent, 300u) << "the user waits while it tries";
  }
  {
    SCOPED_TRACE("let go during the tries");
    ClipboardHolder holder(60);
    ASSERT_TRUE(holder.Opened());
    const display::ClipboardPhrase read = display::ReadClipboardPhrase(window_, {20, 20});
    EXPECT_EQ(read.status, display::ClipboardStatus::kText);
    EXPECT_TRUE(read.phrase == u"薔薇");
  }
}

// A block at the very end of readable memory: reading one byte past it
// would fault, so the reader must stop at the block's size. (A block put
// on the clipboard without its NUL may be given one by the system, so the
// reader's bound is tested here, on the block itself.)
class GuardedBlock {
 public:
  explicit GuardedBlock(std::string_view bytes) {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    page_ = info.dwPageSize;
    base_ = static_cast<char*>(VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    if (base_) VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old);
    bytes_ = bytes.size();
    at_ = base_ ? base_ + page_ - bytes_ : nullptr;
    if (at_ && bytes_) std::memcpy(at_, bytes.data(), bytes_);
  }
  ~GuardedBlock() {
    if (base_) VirtualFree(base_, 0, MEM_RELEASE);
  }
  GuardedBlock(const GuardedBlock&) = delete;
  GuardedBlock& operator=(const GuardedBlock&) = delete;
  const void* At() const { return at_; }
  std::size_t Bytes() const { return bytes_; }

 private:
  std::size_t page_ = 0;
  char* base_ = nullptr;
  char* at_ = nullptr;
  std::size_t bytes_ = 0;
};

TEST(PhraseOfTextBlockTest, ReadsNothingPastTheBlock) {
  const struct {
    const char* label;
    std::string bytes;
    std::u16string phrase;
  } rows[] = {
      {"a word without a NUL", Utf16Bytes(u"薔薇"), u"薔薇"},
      {"blanks to the very end", Utf16Bytes(u"語   "), u"語"},
      {"a high surrogate as the last unit", Utf16Bytes(u"a\xD842"), u"a\uFFFD"},
      {"an odd byte count: the half unit is not read", Utf16Bytes(u"鬱") + "x", u"鬱"},
      {"a NUL ends the text", Utf16Bytes(std::u16string(u"前\0後", 3)), u"前"},
      {"nothing but blanks", Utf16Bytes(u"   "), u""},
      {"an empty block", std::string(), u""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    GuardedBlock block(row.bytes);
    ASSERT_TRUE(block.At());
    EXPECT_TRUE(display::PhraseOfTextBlock(block.At(), block.Bytes()) == row.phrase);
  }
  EXPECT_TRUE(display::PhraseOfTextBlock(nullptr, 0).empty());
}

}  // namespace
