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
// A window's place and size, the four keys of its section, written only
// once the window was used. A missing or unreadable position reads as
// INT32_MIN, a size as 0: the window then takes its default place
// (core::PlaceWindow).
struct PlaceKeys {
  IntegerKey left;
  IntegerKey top;
  IntegerKey width;
  IntegerKey height;
};
inline constexpr std::int32_t kNoPosition = -2147483647 - 1;
// Reviews: read only, never written by the program, so a set.ini of someone
// who never changes them stays as it was. Out of range or not a number: the
// default (Retention 0.70 to 0.97, DayStart 0 to 23, NewPerDay 0 or more).
inline constexpr wchar_t kReviewSection[] = L"Review";
inline constexpr StringKey kReviewRetention{kReviewSection, L"Retention", L"0.90"};
inline constexpr IntegerKey kReviewDayStart{kReviewSection, L"DayStart", 4};
inline constexpr IntegerKey kReviewNewPerDay{kReviewSection, L"NewPerDay", 10};

// The practice sheet window's (its default: in the middle of the screen).
inline constexpr wchar_t kSheetSection[] = L"Sheet";
inline constexpr PlaceKeys kSheetPlace{{kSheetSection, L"X", kNoPosition},
                                       {kSheetSection, L"Y", kNoPosition},
                                       {kSheetSection, L"W", 0},
                                       {kSheetSection, L"H", 0}};

// The handwriting pad's (its default: beside the display).
inline constexpr wchar_t kDrawSection[] = L"Draw";
inline constexpr PlaceKeys kDrawPlace{{kDrawSection, L"Left", kNoPosition},
                                      {kDrawSection, L"Top", kNoPosition},
                                      {kDrawSection, L"Width", 0},
                                      {kDrawSection, L"Height", 0}};


}  // namespace settings
