#pragma once
// Every key of set.ini with its section and its default, written once:
// every reader and writer goes through this table.
#include <cstdint>
#include <string_view>

namespace settings {

struct IntegerKey {
  const wchar_t* section;
  const wchar_t* key;
  std::int32_t defaultValue;
};
struct BoolKey {
  const wchar_t* section;
  const wchar_t* key;
  bool defaultValue;
};
struct StringKey {
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* defaultValue;
};

inline constexpr IntegerKey kSizeX{L"Size", L"X", 442};
inline constexpr IntegerKey kSizeY{L"Size", L"Y", 155};
inline constexpr IntegerKey kPosX{L"Pos", L"X", 320};
inline constexpr IntegerKey kPosY{L"Pos", L"Y", 240};
inline constexpr BoolKey kMostTop{L"MostTop", L"is", true};
inline constexpr BoolKey kJotyu{L"Jotyu", L"is", true};
inline constexpr IntegerKey kColorBack{L"Color", L"Back", 0};
inline constexpr IntegerKey kColorFore{L"Color", L"Fore", 16777215};
inline constexpr StringKey kFontName{L"Font", L"Name", L"HGS教科書体"};
// The hotkey that shows the clipboard, as readable text ("Ctrl+Alt+K",
// core::kDefaultHotkey; empty: none). Written only when the user changes
// it, so that a set.ini of defaults stays as it was.
inline constexpr StringKey kShowHotkey{L"HotKey", L"Show", L"Ctrl+Alt+K"};
// Fit the whole phrase into the window's width. Written only when toggled.
inline constexpr BoolKey kFit{L"Fit", L"is", false};
// Written only when the user toggles them: set.ini stays as it was for
// whoever never does.
inline constexpr BoolKey kStrokeOrder{L"StrokeOrder", L"is", false};
inline constexpr BoolKey kInfo{L"Info", L"is", false};
// Studying, written only when the user studies. The set being gone through
// (core::StudySetKey; empty: none), the order (core::kShuffledOrder or
// core::kInOrder) and the two switches. Each set studied adds two keys of
// its own to the section: its name with the position (from 1), and its
// name with "Seed" after it with the seed of its shuffle.
inline constexpr wchar_t kStudySection[] = L"Study";
inline constexpr StringKey kStudySet{kStudySection, L"Set", L""};
inline constexpr StringKey kStudyOrder{kStudySection, L"Order", L"InOrder"};
inline constexpr BoolKey kStudyHideAnswer{kStudySection, L"HideAnswer", false};
inline constexpr BoolKey kStudySkipKnown{kStudySection, L"SkipKnown", false};
// The practice sheet window's place and size, written only once it was
// shown (a width of 0: never; it then opens in the middle of the screen).
inline constexpr wchar_t kSheetSection[] = L"Sheet";
inline constexpr IntegerKey kSheetLeft{kSheetSection, L"X", 0};
inline constexpr IntegerKey kSheetTop{kSheetSection, L"Y", 0};
inline constexpr IntegerKey kSheetWidth{kSheetSection, L"W", 0};
inline constexpr IntegerKey kSheetHeight{kSheetSection, L"H", 0};

// The handwriting pad's place and size, written only once the pad has
// been used. A missing or unreadable position reads as INT32_MIN, a size
// as 0: the pad then takes its default place (core::PlacePad).
inline constexpr wchar_t kDrawSection[] = L"Draw";
inline constexpr IntegerKey kDrawLeft{kDrawSection, L"Left", -2147483647 - 1};
inline constexpr IntegerKey kDrawTop{kDrawSection, L"Top", -2147483647 - 1};
inline constexpr IntegerKey kDrawWidth{kDrawSection, L"Width", 0};
inline constexpr IntegerKey kDrawHeight{kDrawSection, L"Height", 0};

// Reviews, never written by the program: the hour the learner's days start
// (0 to 23) and the desired retention (0.70 to 0.97, as a decimal).
inline constexpr wchar_t kReviewSection[] = L"Review";
inline constexpr IntegerKey kReviewDayStart{kReviewSection, L"DayStart", 4};
inline constexpr StringKey kReviewRetention{kReviewSection, L"Retention", L"0.90"};

}  // namespace settings
