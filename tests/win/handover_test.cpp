// One copy per program folder: the folder's names, the mutex that marks a
// running copy, and the hand-over a second copy sends to the running
// copy's display window, which shows well-formed words and ignores
// everything else any program may send it.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/single_instance.h"
#include "core/handover.h"
#include "app/handover_message.h"
#include "display/main_form.h"
#include "app/program_instance.h"
#include "forms/application.h"
#include "display_fixture.h"
#include "test_files.h"

namespace {

// The length 8 is given because the literal holds NULs: built from the pointer alone, the string
// would end after five bytes. The rows below change byte 4 for another version and byte 6 for
// reserved bits.
std::string Header() { return std::string("MHRK\x01\x00\x00\x00", 8); }

// Writes each UTF-16 unit low byte first, so u"a" becomes 61 00. Surrogates are not checked or
// paired here, which lets a row send a lone one.
std::string Le(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

class HandoverTest : public DisplayTest {};

// The key serves twice: as the window class FindWindowW looks for, and, behind "Local\", as the
// mutex name. Its 25 characters are the 9 of "Miharuka-" and 16 more.
TEST_F(HandoverTest, TheDisplayWindowIsFoundByTheFoldersName) {
  const std::wstring key = app::ProgramInstanceKey();
  EXPECT_EQ(key.size(), 25u);
  EXPECT_EQ(key.rfind(L"Miharuka-", 0), 0u);
  EXPECT_EQ(app::ProgramInstanceMutexName(), L"Local\\" + key);
  auto& form = Start();
  EXPECT_EQ(FindWindowW(key.c_str(), nullptr), form.Handle()) << "found while hidden";
}

TEST_F(HandoverTest, ReceivedBlocksShowTheirWordsOrAreIgnored) {
  auto& form = Start();
  // One unit more than fits, and still whole units: were the limit 100, 47 units would make 8 + 94
  // = 102 bytes. The count of text bytes stays even, so the odd-count rule cannot be what refuses
  // it.
  const std::string tooLarge = Header() + Le(std::u16string((core::kHandoverMaxBytes - 8) / 2 + 1, u'a'));
  const struct {
    const char* label;
    ULONG_PTR tag;
    std::optional<std::string> bytes;  // nullopt: a size with no data
    bool taken;
    const wchar_t* text;  // on the display afterwards
  } rows[] = {
      {"a word", core::kHandoverTag, Header() + Le(u"薔薇"), true, L"薔薇"},
      {"outside the BMP", core::kHandoverTag, Header() + Le(u"𠮷野家"), true, L"𠮷野家"},
      {"control characters and blanks: a display phrase", core::kHandoverTag, Header() + Le(u"  a\r\nb\t "), true,
       L"a b"},
      {"no words: the window only, text kept", core::kHandoverTag, Header(), true, L"a b"},
      {"another tag", core::kHandoverTag + 1, Header() + Le(u"鬱"), false, L"a b"},
      {"another magic", core::kHandoverTag, "MHRX" + Header().substr(4) + Le(u"鬱"), false, L"a b"},
      {"another version", core::kHandoverTag, std::string("MHRK\x02\x00\x00\x00", 8) + Le(u"鬱"), false, L"a b"},
      {"reserved bits set", core::kHandoverTag, std::string("MHRK\x01\x00\x01\x00", 8) + Le(u"鬱"), false, L"a b"},
      {"shorter than the header", core::kHandoverTag, std::string("MHRK"), false, L"a b"},
      {"an odd byte count", core::kHandoverTag, Header() + Le(u"鬱") + "x", false, L"a b"},
      {"a lone surrogate", core::kHandoverTag, Header() + Le(std::u16string(1, u'\xD800')), false, L"a b"},
      {"a NUL", core::kHandoverTag, Header() + Le(std::u16string(u"a\0b", 3)), false, L"a b"},
      {"too large", core::kHandoverTag, tooLarge, false, L"a b"},
      {"a size but no data", core::kHandoverTag, std::nullopt, false, L"a b"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // A row that was taken leaves the window shown. The click toggles it, so it is made only when
    // visible, and every row starts hidden.
    if (form.Visible()) form.mnuShowClick();
    form.edt.SetText(L"a b");
    COPYDATASTRUCT data{};
    data.dwData = row.tag;
    // For the row without data, 16 is even and longer than the 8-byte header, so only the null
    // pointer is left as a reason to refuse.
    data.cbData = row.bytes ? static_cast<DWORD>(row.bytes->size()) : 16;
    // lpData is not const, hence the cast. The bytes belong to the row and outlive the send, which
    // returns only once the window has answered.
    data.lpData = row.bytes ? const_cast<char*>(row.bytes->data()) : nullptr;
    const LRESULT taken = SendMessageW(form.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(taken != FALSE, row.taken);
    EXPECT_FALSE(form.Visible()) << "nothing is shown inside the sent message";
    EXPECT_EQ(form.edt.Text(), L"a b");
    // A block that was taken is put on the display only here; the checks above this call see the
    // window hidden and its old text.
    application_->ProcessMessages();
    EXPECT_EQ(form.Visible(), row.taken) << "shown from the message loop, only when taken";
    if (row.taken) {
      EXPECT_EQ(form.edt.Text(), row.text);
      // The menu item now offers to hide, so its caption has followed the window.
      EXPECT_EQ(form.mnuShow->Caption(), L"非表示(&V)");
    } else {
      EXPECT_EQ(form.edt.Text(), L"a b");
    }
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(HandoverTest, WordsSentToAShownWindowReplaceItsTextAndBringItForward) {
  auto& form = Start();
  form.mnuShowClick();
  form.SetBounds(40, 50, 300, 120);
  form.edt.SetText(L"鬱");
  EXPECT_TRUE(app::SendHandover(form.Handle(), u"薔薇", 1000));
  application_->ProcessMessages();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.edt.Text(), L"薔薇");
  EXPECT_EQ(form.Left(), 40) << "a shown window stays where the user put it";
  EXPECT_EQ(GetForegroundWindow(), form.Handle());
  // Empty words are accepted too, but leave the text of the hand-over before them.
  EXPECT_TRUE(app::SendHandover(form.Handle(), u"", 1000));
  application_->ProcessMessages();
  EXPECT_EQ(form.edt.Text(), L"薔薇");
}

// Both are accepted before the loop runs, so the second must neither be refused nor overtake the
// first: in the other order 鬱 would stay.
TEST_F(HandoverTest, HandOversWaitingTogetherAreShownInTheOrderTheyCameTheLastStays) {
  auto& form = Start();
  EXPECT_TRUE(app::SendHandover(form.Handle(), u"鬱", 1000));
  EXPECT_TRUE(app::SendHandover(form.Handle(), u"薔薇", 1000));
  EXPECT_FALSE(form.Visible());
  application_->ProcessMessages();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.edt.Text(), L"薔薇");
}

// Taken and then lost with the process would be worse than refused: a
// refused sender runs on its own.
TEST_F(HandoverTest, ACopyThatIsEndingRefusesHandOvers) {
  auto& form = Start();
  application_->Terminate();
  EXPECT_FALSE(app::SendHandover(form.Handle(), u"薔薇", 1000));
  // Runs the loop after the refusal, to show that the refused words left nothing behind that would
  // still be displayed.
  application_->ProcessMessages();
  EXPECT_FALSE(form.Visible());
  EXPECT_NE(form.edt.Text(), L"薔薇");
}

TEST_F(HandoverTest, ASecondCopyFindsTheMutexAndHandsItsWordsOver) {
  // A name of the test's own, so that no other run of the tests is in the way.
  const std::wstring name = L"Local\\Miharuka-test-" + std::to_wstring(GetCurrentProcessId());
  const app::InstanceLock first(name);
  EXPECT_FALSE(first.OtherCopyRunning());
  {
    // The inner scope ends this second lock while the first still holds the name.
    const app::InstanceLock second(name);
    EXPECT_TRUE(second.OtherCopyRunning());
  }
  // The window has to exist before the hand-over, which looks for it by the key; the locks above
  // use a name unrelated to it.
  auto& form = Start();
  EXPECT_TRUE(app::HandOverToRunningCopy(app::ProgramInstanceKey(), u"薔薇", app::kHandoverWaitMilliseconds));
  application_->ProcessMessages();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.edt.Text(), L"薔薇");
}

TEST_F(HandoverTest, NoRunningWindowWithinTheWaitMeansStartingAlone) {
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(app::HandOverToRunningCopy(L"Miharuka-no-such-window", u"薔薇", 150));
  const ULONGLONG spent = GetTickCount64() - start;
  // The bound lies a little under the 150 asked for because GetTickCount64 advances in coarse
  // steps.
  EXPECT_GE(spent, 140u) << "the copy that is still starting is waited for";
  EXPECT_LT(spent, 1500u);
}

TEST_F(HandoverTest, TheLastCopyToEndTakesTheMarkWithIt) {
  const std::wstring name = L"Local\\Miharuka-test-end-" + std::to_wstring(GetCurrentProcessId());
  { const app::InstanceLock first(name); }
  // A named mutex goes when its last handle is closed. The lock in the block above has ended by
  // now, so this one must find the name unused.
  const app::InstanceLock again(name);
  EXPECT_FALSE(again.OtherCopyRunning());
}

}  // namespace
