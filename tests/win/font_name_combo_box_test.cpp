// TFontNameComboBox's properties, its list and its selection, on a real
// native combo box in a (hidden) window, with a made-up catalogue.
#include "fontcombo/font_name_combo_box.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "font_combo_fixture.h"
#include "forms/edit.h"

namespace fontcombo_test {
namespace {

using core::TFontNameFilter;
using core::TFontNameFilters;
using fontcombo::TFontIconPriority;
using fontcombo::TFontNameComboBox;
using enum core::TFontNameFilter;

// The list items are ItemHeight high, and the closed control shows one
// item within the field's borders, scaled to the control's density.
void ExpectNativeItemHeight(const TFontNameComboBox& combo) {
  // ItemHeight is kept in pixels at 96 dpi and MulDiv rounds to the nearest, so 16 stays 16 at 96
  // dpi and becomes 24 at 144 dpi.
  const int expected = MulDiv(combo.ItemHeight(), combo.Dpi(), 96);
  // A wParam of 0 asks for the height of the list items; -1 would ask for the selection field
  // instead.
  EXPECT_EQ(SendMessageW(combo.Handle(), CB_GETITEMHEIGHT, 0, 0), expected) << "list items";
  RECT closed{};
  GetWindowRect(combo.Handle(), &closed);
  // The borders' 6 pixels are added after scaling and do not grow with the density: items of 16
  // make a closed control of 22 at 96 dpi and of 30 at 144 dpi.
  EXPECT_EQ(closed.bottom - closed.top, expected + 6) << "closed control";
}

COMBOBOXINFO ComboInfo(const TFontNameComboBox& combo) {
  COMBOBOXINFO info{};
  // GetComboBoxInfo refuses a structure whose size is not filled in. Its result is not looked at
  // here, so a caller that needs a handle should check it for null.
  info.cbSize = sizeof(info);
  GetComboBoxInfo(combo.Handle(), &info);
  return info;
}

// Gives each test its own combo box over the made-up catalogue and counts its change events. The
// counter is hooked up after MakeCombo returns, so whatever is selected while the control is being
// built is not counted. Tests that prepare a selection first set the counter back to 0 just before
// the step they measure.
class FontNameComboBoxTest : public ComboTest {
 protected:
  void SetUp() override {
    combo_ = MakeCombo(catalogue_);
    combo_->OnChange = [this] { ++changes_; };
  }

  // Declared ahead of combo_, and members are destroyed in reverse order, so the catalogue
  // outlives the control made from it.
  const std::vector<core::FontFace> catalogue_ = MadeUpCatalogue();
  std::unique_ptr<TFontNameComboBox> combo_;
  int changes_ = 0;
};

TEST_F(FontNameComboBoxTest, StartsWithDefaultsAndTheFirstFaceSelected) {
  // This default set leaves out @Vertical, the first entry of the catalogue, which is why Arial is
  // item 0 further down.
  EXPECT_EQ(combo_->CollectFilters(), core::kAllButLyingFontFilters);
  EXPECT_TRUE(combo_->ExclusiveFilters().Empty());
  EXPECT_TRUE(combo_->IconVisible());
  EXPECT_FALSE(combo_->TextFontFace());
  EXPECT_EQ(combo_->IconPriority(), TFontIconPriority::fipTrueType);
  EXPECT_EQ(combo_->ChangeControl(), nullptr);
  EXPECT_EQ(combo_->InvisibleFontNames().Count(), 0);
  EXPECT_EQ(combo_->VisibleFontNames().Count(), 0);
  EXPECT_EQ(combo_->DropDownCount(), 8);
  EXPECT_EQ(combo_->ItemHeight(), 16);
  ExpectNativeItemHeight(*combo_);
  EXPECT_EQ(combo_->Value(), L"Arial");
  EXPECT_EQ(combo_->ItemIndex(), 0);
}

TEST_F(FontNameComboBoxTest, IsAnOwnerDrawnDropDownListInCatalogueOrder) {
  const LONG_PTR style = GetWindowLongPtrW(combo_->Handle(), GWL_STYLE);
  // The low four bits hold the kind of combo box as a number, not as separate flags.
  // CBS_DROPDOWNLIST is 3 and contains the bit of CBS_DROPDOWN, which is 2, so the masked value is
  // compared whole.
  EXPECT_EQ(style & 0x000F, CBS_DROPDOWNLIST);
  for (const LONG_PTR bit : {CBS_OWNERDRAWFIXED, CBS_HASSTRINGS, CBS_AUTOHSCROLL}) {
    EXPECT_NE(style & bit, 0) << "style bit " << std::hex << bit;
  }
  // A sorting list would put the strings in an order of its own, and the items would no longer
  // follow the catalogue.
  EXPECT_EQ(style & CBS_SORT, 0);
  // The combo box hands WS_VSCROLL on to its drop-down list, which shows
  // the scroll bar when it holds more items than it shows.
  ShowWindow(form_->Handle(), SW_SHOWNOACTIVATE);
  // Seven faces are listed, so with room for three the list has to scroll.
  combo_->SetDropDownCount(3);
  combo_->SetDroppedDown(true);
  const COMBOBOXINFO info = ComboInfo(*combo_);
  ASSERT_NE(info.hwndList, nullptr);
  EXPECT_NE(GetWindowLongPtrW(info.hwndList, GWL_STYLE) & WS_VSCROLL, 0);
  combo_->SetDroppedDown(false);

  const std::vector<std::wstring> expected{L"Arial",  L"Courier", L"Device Face", L"Gothic",
                                           L"Mincho", L"Symbol",  L"Vector"};
  ASSERT_EQ(ItemNames(*combo_), expected);
  for (int i = 0; i < combo_->ItemCount(); ++i) {
    SCOPED_TRACE(testing::Message() << "item " << i);
    const auto data = static_cast<std::uint32_t>(SendMessageW(combo_->Handle(), CB_GETITEMDATA, i, 0));
    // Item data carries the flags of the face. Entry 0 of the catalogue is the unlisted @Vertical,
    // so item 0, Arial, belongs to entry 1, and so on down the list.
    EXPECT_EQ(data, catalogue_[static_cast<std::size_t>(i) + 1].flags);
  }
}

// A written height is taken as that of the closed control, so the 6 pixels of the borders come off
// before it becomes an item height. A result of 0 or less is ignored, and a positive one is never
// taken below the height of the font.
TEST_F(FontNameComboBoxTest, BoundsHeightSetsItemHeightLessTheFieldBorders) {
  struct Case {
    const char* label;
    int height;
    int expectedItemHeight;
  };
  // Worked through: 49 - 6 = 43 and 30 - 6 = 24 are used as they are. 7 - 6 = 1 is positive but
  // smaller than the font, so it becomes 12. 6 - 6 = 0 and 0 - 6 = -6 leave the default of 16.
  const Case cases[] = {
      {"settings dialog's 49", 49, 43},
      {"30", 30, 24},
      {"7 gives items of 1, raised to the 12-pixel font", 7, 12},
      {"6 leaves the items", 6, 16},
      {"0 leaves the items", 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new control for each case, since a height that is ignored must show the default and not
    // what the case before left behind.
    auto combo = MakeCombo(catalogue_);
    combo->SetBounds(10, 10, 200, c.height);
    EXPECT_EQ(combo->ItemHeight(), c.expectedItemHeight);
    ExpectNativeItemHeight(*combo);
    // SetHeight goes through the same rule.
    auto other = MakeCombo(catalogue_);
    other->SetHeight(c.height);
    EXPECT_EQ(other->ItemHeight(), c.expectedItemHeight);
  }
}

TEST_F(FontNameComboBoxTest, OpenListShowsEightItems) {
  struct Case {
    const char* label;
    int height;
  };
  const Case cases[] = {{"settings dialog's 49", 49}, {"22", 22}};
  std::vector<core::FontFace> many;
  // Twelve faces, A to L, are more than the eight the list shows by default, so it is the
  // drop-down count that limits its height.
  for (char16_t letter = u'A'; letter <= u'L'; ++letter) many.push_back({std::u16string(u"Face ") + letter, core::FontFlags::kTrueType});
  auto combo = MakeCombo(many);
  ShowWindow(form_->Handle(), SW_SHOWNOACTIVATE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both cases use the same control, so the second also checks that a list already opened once
    // takes on the new item height.
    combo->SetBounds(10, 10, 200, c.height);
    combo->SetDroppedDown(true);
    ASSERT_TRUE(combo->DroppedDown());
    RECT list{};
    GetWindowRect(ComboInfo(*combo).hwndList, &list);
    combo->SetDroppedDown(false);
    // Here the item height is worked out from the bounds: 49 gives items of 43, so at 96 dpi the
    // open list must be at least 344 and less than 387 pixels high. What is left below a ninth
    // item allows for the list's own borders.
    const int item = MulDiv(c.height - 6, combo->Dpi(), 96);
    EXPECT_GE(list.bottom - list.top, 8 * item);
    EXPECT_LT(list.bottom - list.top, 9 * item);
  }
}

// The items are never lower than the font. When an item height below the font is written, the font
// gives way down to 12 pixels, and from there on the items do.
TEST_F(FontNameComboBoxTest, ItemHeightAndFontHeightFollowEachOther) {
  struct Case {
    const char* label;
    int fontHeight;  // set first
    int itemHeight;  // then written
    int expectedFontHeight;
    int expectedItemHeight;
  };
  // A font of -29 has already raised the items from 16 to 29 when the item height is written.
  // Writing 20 then shrinks the font to -20, while an ignored 0 leaves both at 29. Writing 8 stops
  // the font at -12 and lifts the items to 12. Font heights keep their negative sign, which in
  // Windows means character height without the internal leading.
  const Case cases[] = {
      {"smaller items shrink the font", -29, 20, -20, 20},
      {"the font stops at 12 and lifts the items", -16, 8, -12, 12},
      {"taller items keep the font", -12, 30, -12, 30},
      {"0 is ignored", -29, 0, -29, 29},
      {"a negative height is ignored", -12, -5, -12, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto combo = MakeCombo(catalogue_);
    // The font has to be set first: the other way round, a tall font would raise the items again
    // and hide what SetItemHeight did.
    combo->Font().SetHeight(c.fontHeight);
    combo->SetItemHeight(c.itemHeight);
    EXPECT_EQ(combo->Font().Height(), c.expectedFontHeight);
    EXPECT_EQ(combo->ItemHeight(), c.expectedItemHeight);
    ExpectNativeItemHeight(*combo);
  }
}

TEST_F(FontNameComboBoxTest, TallerFontRaisesTheItems) {
  struct Case {
    const char* label;
    int fontHeight;
    int expectedItemHeight;
  };
  // The items only ever grow to fit the font: 30 lifts them from 16 to 30, but 10 does not pull
  // them down.
  const Case cases[] = {
      {"font of 30 over items of 16", -30, 30},
      {"a smaller font keeps the items", -10, 16},
      {"points follow the character height", 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto combo = MakeCombo(catalogue_);
    // A font height of 0 in the table marks the case that sets a size in points: 9 points are 9 *
    // 96 / 72 = 12 pixels, still under the items' 16.
    if (c.fontHeight != 0) {
      combo->Font().SetHeight(c.fontHeight);
    } else {
      combo->Font().SetSize(9);  // 12 pixels at 96 dpi
    }
    EXPECT_EQ(combo->ItemHeight(), c.expectedItemHeight);
    ExpectNativeItemHeight(*combo);
  }
}

TEST_F(FontNameComboBoxTest, ItemHeightChangeKeepsTheSelectionQuietly) {
  combo_->SetValue(L"Mincho");
  // Selecting Mincho was a change of its own, so the count starts again here.
  changes_ = 0;
  // Once up and once down, so that both growing and shrinking have to keep the selection without
  // raising OnChange.
  combo_->SetItemHeight(40);
  combo_->SetItemHeight(12);
  EXPECT_EQ(combo_->Value(), L"Mincho");
  EXPECT_EQ(changes_, 0);
}

TEST_F(FontNameComboBoxTest, MeasureItemAnswersTheItemHeight) {
  combo_->SetItemHeight(43);
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_COMBOBOX;
  measure.CtlID = static_cast<UINT>(combo_->Id());
  // Deliberately wrong beforehand, so the check can pass only if the message was answered.
  measure.itemHeight = 1;
  // Windows sends WM_MEASUREITEM to the parent of the control, so the test does too, and the
  // answer has to find its way from the form to the combo box. SendMessageW returns after the
  // message is handled, so the local structure is filled in by then.
  SendMessageW(GetParent(combo_->Handle()), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  EXPECT_EQ(measure.itemHeight, static_cast<UINT>(MulDiv(43, combo_->Dpi(), 96)));
}

// At most one kind of font stays in the exclusive filters, while attributes such as fnfJapanese
// may stand beside it. Which kind survives depends on what was there before, so each case is a
// series of writes.
TEST_F(FontNameComboBoxTest, ExclusiveFiltersHoldOneKindTheNewestAdded) {
  struct Case {
    const char* label;
    std::vector<TFontNameFilters> writes;
    TFontNameFilters expected;
    std::vector<std::wstring> expectedItems;
  };
  // With TrueType set, writing TrueType and raster together keeps raster, the one that was not
  // there before. Starting from nothing, device and TrueType are both new and device wins;
  // Japanese stays as an attribute, and since no face in the catalogue is both, the list is empty.
  const std::vector<Case> cases = {
      {"TrueType alone", {{fnfTrueType}}, {fnfTrueType}, {L"Arial", L"Gothic", L"Mincho", L"Symbol"}},
      {"raster added to TrueType replaces it",
       {{fnfTrueType}, {fnfTrueType, fnfRaster}},
       {fnfRaster},
       {L"Courier"}},
      {"device first of three from nothing, the attribute kept",
       {{}, {fnfDevice, fnfTrueType, fnfJapanese}},
       {fnfDevice, fnfJapanese},
       {}},
      {"an attribute added keeps the kind", {{fnfTrueType}, {fnfTrueType, fnfJapanese}}, {fnfTrueType, fnfJapanese},
       {L"Gothic"}},
      {"printer alone lists the printer-only faces", {{fnfPrinter}}, {fnfPrinter}, {L"Device Face"}},
      {"back to empty", {{fnfVector}, {}}, {}, {L"Arial", L"Courier", L"Device Face", L"Gothic", L"Mincho",
                                               L"Symbol", L"Vector"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto combo = MakeCombo(catalogue_);
    // The writes must run in order on one control, as each is compared with the filters the last
    // one left.
    for (TFontNameFilters write : c.writes) combo->SetExclusiveFilters(write);
    EXPECT_EQ(combo->ExclusiveFilters().Bits(), c.expected.Bits());
    EXPECT_EQ(ItemNames(*combo), c.expectedItems);
  }
}

TEST_F(FontNameComboBoxTest, CollectFiltersChooseTheListedFaces) {
  struct Case {
    const char* label;
    TFontNameFilters collect;
    std::vector<std::wstring> expectedItems;
  };
  // Kinds bring faces in and attributes do not do so alone, so the attribute filters by themselves
  // give an empty list. Taking the printer filter away drops just Device Face, the printer-only
  // one.
  const std::vector<Case> cases = {
      {"all nine", core::kAllFontNameFilters,
       {L"@Vertical", L"Arial", L"Courier", L"Device Face", L"Gothic", L"Mincho", L"Symbol", L"Vector"}},
      {"TrueType and its attributes", {fnfTrueType, fnfPrinter, fnfJapanese, fnfSymbolFont},
       {L"Arial", L"Gothic", L"Mincho", L"Symbol"}},
      {"without printer-only faces", core::kAllButLyingFontFilters.Without(fnfPrinter),
       {L"Arial", L"Courier", L"Gothic", L"Mincho", L"Symbol", L"Vector"}},
      {"no kind at all", core::kAttributeFontNameFilters, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto combo = MakeCombo(catalogue_);
    combo->SetCollectFilters(c.collect);
    EXPECT_EQ(combo->CollectFilters(), c.collect);
    EXPECT_EQ(ItemNames(*combo), c.expectedItems);
  }
}

// Names are looked up without regard to case, and a name that is not listed falls back to the
// first item. OnChange is raised only if the selected item really moves.
TEST_F(FontNameComboBoxTest, ValueSelectsTheNamedItemElseTheFirst) {
  struct Case {
    const char* label;
    const wchar_t* start;
    const wchar_t* write;
    const wchar_t* expected;
    int expectedChanges;
  };
  // An unlisted name written while Gothic is selected moves the selection to Arial and counts
  // once. The same write while Arial is selected ends on the same item and counts nothing. gOTHIC
  // reads back as Gothic, in the spelling of the list.
  const Case cases[] = {
      {"another item", L"Arial", L"Mincho", L"Mincho", 1},
      {"the selected item again", L"Gothic", L"Gothic", L"Gothic", 0},
      {"differing only in case", L"Arial", L"gOTHIC", L"Gothic", 1},
      {"unlisted while another is selected", L"Gothic", L"Nowhere", L"Arial", 1},
      {"unlisted while the first is selected", L"Arial", L"Nowhere", L"Arial", 0},
      {"empty name", L"Mincho", L"", L"Arial", 1},
      {"a filtered-out face", L"Mincho", L"@Vertical", L"Arial", 1},
  };
  forms::TEdit follower(*form_);
  combo_->SetChangeControl(&follower);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    combo_->SetValue(c.start);
    ASSERT_EQ(combo_->Value(), c.start);
    // Selecting the start item may itself have written to the follower's font, so the marker goes
    // in after it. If the marker is still there at the end, the write under test did not touch the
    // font.
    follower.Font().SetName(L"Untouched");
    changes_ = 0;
    combo_->SetValue(c.write);
    EXPECT_EQ(combo_->Value(), c.expected);
    EXPECT_EQ(changes_, c.expectedChanges);
    EXPECT_EQ(follower.Font().Name(), c.expectedChanges ? std::wstring(c.expected) : L"Untouched");
  }
}

// With no items there is no selection for a write to match, so writing the same name twice, or an
// empty one, raises OnChange each time.
TEST_F(FontNameComboBoxTest, EmptyListReadsEmptyYetEveryWriteIsAChange) {
  // A named local declared before the combo box, so it is destroyed after it.
  const std::vector<core::FontFace> nothing;
  auto combo = MakeCombo(nothing);
  int changes = 0;
  combo->OnChange = [&] { ++changes; };
  EXPECT_EQ(combo->ItemCount(), 0);
  EXPECT_EQ(combo->Value(), L"");
  for (const wchar_t* name : {L"Arial", L"Arial", L""}) {
    SCOPED_TRACE(testing::Message() << "write \"" << testing::PrintToString(std::wstring(name)) << "\"");
    changes = 0;
    combo->SetValue(name);
    EXPECT_EQ(combo->Value(), L"");
    EXPECT_EQ(changes, 1);
  }
}

// A refill raises OnChange exactly once, even when the same face is selected again afterwards,
// unlike SetValue with the name already selected. Clearing the list and restoring the selection
// must not count separately.
TEST_F(FontNameComboBoxTest, RefillKeepsTheSelectionAndCountsAsOneChange) {
  struct Case {
    const char* label;
    const wchar_t* start;
    // A plain function pointer is enough, as the lambdas in the table capture nothing and get the
    // control as their argument.
    void (*refill)(TFontNameComboBox&);
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"collecting more", L"Mincho", [](TFontNameComboBox& c) { c.SetCollectFilters(core::kAllFontNameFilters); },
       L"Mincho"},
      {"selected face filtered out", L"Courier",
       [](TFontNameComboBox& c) { c.SetExclusiveFilters({fnfTrueType}); }, L"Arial"},
      {"explicit refill", L"Symbol", [](TFontNameComboBox& c) { c.RefillItems(); }, L"Symbol"},
      {"selected face hidden by name", L"Gothic",
       [](TFontNameComboBox& c) { c.InvisibleFontNames().Add(L"GOTHIC"); }, L"Arial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one control, so the filters and hidden names of the case before are undone
    // first. These writes can refill and count as well, which is why the count is cleared only
    // after the start face is selected.
    combo_->SetCollectFilters(core::kAllButLyingFontFilters);
    combo_->SetExclusiveFilters({});
    combo_->InvisibleFontNames().Clear();
    combo_->SetValue(c.start);
    ASSERT_EQ(combo_->Value(), c.start);
    changes_ = 0;
    c.refill(*combo_);
    EXPECT_EQ(combo_->Value(), c.expected);
    EXPECT_EQ(changes_, 1);
  }
}

// Records the list messages a refill sends, to see the list is filled
// with its redrawing switched off.
class ListMessageRecorder {
 public:
  explicit ListMessageRecorder(HWND combo) : combo_(combo) {
    // A subclass procedure runs ahead of the control's own, so the messages are noted in the order
    // they arrive. The pointer to this object travels as reference data, so the object must stay
    // where it is; hence the deleted copies.
    SetWindowSubclass(combo_, &ListMessageRecorder::Record, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  }
  // Windows finds a subclass by its procedure and id together, so both must be the ones given at
  // installation. The window must still exist, which holds for a recorder local to a test of the
  // fixture.
  ~ListMessageRecorder() { RemoveWindowSubclass(combo_, &ListMessageRecorder::Record, kSubclassId); }
  ListMessageRecorder(const ListMessageRecorder&) = delete;
  ListMessageRecorder& operator=(const ListMessageRecorder&) = delete;

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  static constexpr UINT_PTR kSubclassId = 0x7E57;

  static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ListMessageRecorder*>(data);
    switch (message) {
      case WM_SETREDRAW:
        self->messages_.push_back(wParam ? "redraw on" : "redraw off");
        break;
      case CB_RESETCONTENT:
        self->messages_.push_back("clear");
        break;
      case CB_ADDSTRING:
        self->messages_.push_back("add");
        break;
      default:
        break;
    }
    // Each message is passed on whether noted or not, otherwise the control would not really
    // clear, fill or redraw its list.
    return DefSubclassProc(window, message, wParam, lParam);
  }

  HWND combo_;
  std::vector<std::string> messages_;
};

TEST_F(FontNameComboBoxTest, RefillRunsWithRedrawingOff) {
  ListMessageRecorder recorder(combo_->Handle());
  combo_->SetExclusiveFilters({fnfTrueType});
  // One add for each of Arial, Gothic, Mincho and Symbol. The recorder came after the first fill,
  // so this is one refill complete, with redrawing back on only after the last item.
  const std::vector<std::string> expected{"redraw off", "clear", "add", "add", "add", "add", "redraw on"};
  EXPECT_EQ(recorder.Messages(), expected);
}

TEST_F(FontNameComboBoxTest, UnchangedFiltersDoNotRefill) {
  combo_->SetValue(L"Gothic");
  changes_ = 0;
  // Each of these writes repeats a value the control already has. A refill would raise OnChange
  // even with Gothic still selected, so a count of 0 shows that none took place.
  combo_->SetCollectFilters(core::kAllButLyingFontFilters);
  combo_->SetExclusiveFilters({});
  combo_->SetVisibleFontNames({});
  combo_->SetInvisibleFontNames({});
  combo_->SetIconVisible(true);
  combo_->SetTextFontFace(false);
  combo_->SetIconPriority(TFontIconPriority::fipTrueType);
  EXPECT_EQ(changes_, 0);
}

// A name is in one of the two lists at most: putting it in one takes it out of the other, without
// regard to case. A visible name is listed even if the filters leave its face out, but only if the
// catalogue has it.
TEST_F(FontNameComboBoxTest, NameListsTakeNamesFromEachOther) {
  struct Step {
    const char* label;
    void (*edit)(TFontNameComboBox&);
    std::vector<std::wstring> invisible;
    std::vector<std::wstring> visible;
    bool verticalListed;
    bool gothicListed;
  };
  // The steps build on each other. Adding @VERTICAL to the hidden names takes @Vertical from the
  // visible ones and keeps the new spelling. Writing the whole visible list replaces gothic, yet
  // Gothic stays listed, as the filters let it through. Writing Nowhere and Gothic as hidden takes
  // Nowhere from the visible names and leaves @Vertical there.
  const Step steps[] = {
      {"hide Gothic", [](TFontNameComboBox& c) { c.InvisibleFontNames().Add(L"Gothic"); }, {L"Gothic"}, {}, false,
       false},
      {"show the vertical face", [](TFontNameComboBox& c) { c.VisibleFontNames().Add(L"@Vertical"); },
       {L"Gothic"}, {L"@Vertical"}, true, false},
      {"hide it again, another case", [](TFontNameComboBox& c) { c.InvisibleFontNames().Add(L"@VERTICAL"); },
       {L"Gothic", L"@VERTICAL"}, {}, false, false},
      {"show Gothic back", [](TFontNameComboBox& c) { c.VisibleFontNames().Add(L"gothic"); }, {L"@VERTICAL"},
       {L"gothic"}, false, true},
      {"write the whole visible list",
       [](TFontNameComboBox& c) { c.SetVisibleFontNames({L"@Vertical", L"Nowhere"}); }, {}, {L"@Vertical", L"Nowhere"},
       true, true},
      {"write the whole invisible list",
       [](TFontNameComboBox& c) { c.SetInvisibleFontNames({L"Nowhere", L"Gothic"}); }, {L"Nowhere", L"Gothic"},
       {L"@Vertical"}, true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    step.edit(*combo_);
    EXPECT_EQ(combo_->InvisibleFontNames().Strings(), step.invisible);
    EXPECT_EQ(combo_->VisibleFontNames().Strings(), step.visible);
    EXPECT_EQ(combo_->FindStringExact(L"@Vertical") >= 0, step.verticalListed);
    EXPECT_EQ(combo_->FindStringExact(L"Gothic") >= 0, step.gothicListed);
    EXPECT_EQ(combo_->FindStringExact(L"Nowhere"), -1) << "a name the catalogue lacks is never added";
  }
}

TEST_F(FontNameComboBoxTest, MovingANameBetweenListsRefillsOnce) {
  combo_->InvisibleFontNames().Add(L"Gothic");
  combo_->SetValue(L"Mincho");
  changes_ = 0;
  // The invisible list loses Gothic without telling: only the visible
  // list's own notice refills.
  combo_->VisibleFontNames().Add(L"Gothic");
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(combo_->InvisibleFontNames().Count(), 0);
}

TEST_F(FontNameComboBoxTest, ChangeControlFollowsTheSelectionUntilItGoes) {
  // Held by a pointer so that it can be destroyed halfway through, while the combo box still
  // refers to it.
  auto follower = std::make_unique<forms::TEdit>(*form_);
  follower->Font().SetName(L"Mincho");
  combo_->SetChangeControl(follower.get());
  EXPECT_EQ(combo_->ChangeControl(), follower.get());
  EXPECT_EQ(combo_->Value(), L"Mincho") << "assignment takes the control's font name";
  EXPECT_EQ(changes_, 1);

  combo_->SetValue(L"Symbol");
  EXPECT_EQ(follower->Font().Name(), L"Symbol");

  // The combo box has to drop its pointer when the control goes, or the next change would write to
  // a font that no longer exists.
  follower.reset();
  EXPECT_EQ(combo_->ChangeControl(), nullptr);
  changes_ = 0;
  combo_->SetValue(L"Courier");
  EXPECT_EQ(changes_, 1);
}

TEST_F(FontNameComboBoxTest, ChangeControlWithUnlistedFontTakesTheFirstName) {
  combo_->SetValue(L"Gothic");
  forms::TEdit follower(*form_);
  follower.Font().SetName(L"Not Installed");
  // Not Installed is not in the list, so the selection falls back from Gothic to Arial, and that
  // change then writes Arial into the follower's font. Assigning a control can thus change its
  // font.
  combo_->SetChangeControl(&follower);
  EXPECT_EQ(combo_->Value(), L"Arial");
  EXPECT_EQ(follower.Font().Name(), L"Arial");
}

TEST_F(FontNameComboBoxTest, EmptyListLeavesChangeControlsFontAlone) {
  const std::vector<core::FontFace> nothing;
  auto combo = MakeCombo(nothing);
  forms::TEdit follower(*form_);
  follower.Font().SetName(L"Mincho");
  combo->SetChangeControl(&follower);
  // An empty list reads as an empty name, and that must not replace the font name of the control.
  EXPECT_EQ(follower.Font().Name(), L"Mincho");
}

// The user's selection: through the keyboard, as the native control sends
// it, or as a bare CBN_SELCHANGE after the selection moved.
TEST_F(FontNameComboBoxTest, UserSelectionRaisesChangeClickChange) {
  struct Case {
    const char* label;
    void (*select)(TFontNameComboBox&);
  };
  const Case cases[] = {
      {"down arrow key",
       [](TFontNameComboBox& c) {
         // Down moves from Arial to Courier, and the native control tells its parent by itself.
         SendMessageW(c.Handle(), WM_KEYDOWN, VK_DOWN, 0);
         // The bits are those of a real key release: a repeat count of 1, the key down before, and
         // now going up.
         SendMessageW(c.Handle(), WM_KEYUP, VK_DOWN, 0xC0000001);
       }},
      {"selection change notice",
       [](TFontNameComboBox& c) {
         // CB_SETCURSEL moves the selection without any notice, so CBN_SELCHANGE is sent by hand
         // to the parent, where the native control would send it.
         SendMessageW(c.Handle(), CB_SETCURSEL, 1, 0);
         SendMessageW(GetParent(c.Handle()), WM_COMMAND, MAKEWPARAM(c.Id(), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(c.Handle()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto combo = MakeCombo(catalogue_);
    forms::TEdit follower(*form_);
    // Arial is already selected, so assigning the control moves nothing and the selection under
    // test starts from item 0.
    follower.Font().SetName(L"Arial");
    combo->SetChangeControl(&follower);
    std::vector<std::wstring> events;
    // The follower's font is read inside the handler, which shows whether it was set before or
    // after the event was raised.
    combo->OnChange = [&] { events.push_back(L"change " + combo->Value() + L" " + follower.Font().Name()); };
    combo->OnClick = [&] { events.push_back(L"click " + combo->Value()); };
    c.select(*combo);
    // A selection by the user raises OnChange both before and after OnClick, and the follower
    // already has Courier at the first of them. Code hooked to OnChange therefore runs twice for
    // one selection.
    const std::vector<std::wstring> expected{L"change Courier Courier", L"click Courier",
                                             L"change Courier Courier"};
    EXPECT_EQ(events, expected);
  }
}

TEST_F(FontNameComboBoxTest, LoadingWaitsWithRefillsAndValue) {
  struct Case {
    const char* label;
    const wchar_t* loadedValue;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"a face listed only after loading", L"@Vertical", L"@Vertical"},
      {"an unlisted face: the first of the new list", L"Nowhere", L"@Vertical"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto combo = MakeCombo(catalogue_);
    int changes = 0;
    combo->OnChange = [&] { ++changes; };
    // Mincho is not the first item, so both an early refill that loses the selection and an early
    // fallback to the first item would show.
    combo->SetValue(L"Mincho");
    changes = 0;

    // Between BeginLoading and Loaded the filters and the value are only taken in; the list and
    // the selection stay as they were.
    combo->BeginLoading();
    EXPECT_TRUE(combo->Loading());
    combo->SetCollectFilters(core::kAllFontNameFilters);
    combo->SetValue(c.loadedValue);
    EXPECT_EQ(combo->FindStringExact(L"@Vertical"), -1) << "refilled while loading";
    EXPECT_EQ(combo->Value(), L"Mincho") << "selected while loading";
    EXPECT_EQ(changes, 0);

    // The refill has to come before the waiting value is looked up, or @Vertical would not be
    // found. Nowhere falls back to the first item of the new list, which is now @Vertical and no
    // longer Arial.
    combo->Loaded();
    EXPECT_FALSE(combo->Loading());
    EXPECT_GE(combo->FindStringExact(L"@Vertical"), 0);
    EXPECT_EQ(combo->Value(), c.expected);
  }
}

}  // namespace
}  // namespace fontcombo_test
