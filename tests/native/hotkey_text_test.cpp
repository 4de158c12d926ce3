// The hotkey as set.ini stores it, and the numbers RegisterHotKey gets.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "core/hotkey_text.h"

namespace {

using core::Hotkey;
namespace Mod = core::HotkeyModifier;
namespace Vk = core::VirtualKey;

constexpr std::uint32_t kCtrlAlt = Mod::kControl | Mod::kAlt;

// Meant for ASCII names and for messages: any other character becomes '?', so the original cannot
// be recovered from the result.
std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Copies each char into one UTF-16 unit, which is right for ASCII only. Texts with other
// characters are written as u"" literals instead.
std::u16string Widen(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// Turns both sides of a comparison into text, so a failure shows modifiers and key. Ctrl+Alt+K
// reads "{modifiers 3, key 75}". "unreadable" cannot be mistaken for a hotkey, since those begin
// with a brace.
std::string Describe(const std::optional<Hotkey>& hotkey) {
  if (!hotkey) return "unreadable";
  return "{modifiers " + std::to_string(hotkey->modifiers) + ", key " + std::to_string(hotkey->virtualKey) + "}";
}

// Covers the names with synonyms, such as Enter and Return, and the ends of the numbered ranges:
// F1 is 0x70 and F24 is 0x70 + 23 = 0x87, Num0 is 0x60 and Num9 is 0x69. Blanks and tabs around a
// part are ignored.
TEST(ParseHotkey, ReadsModifiersInAnyOrderAndOneKey) {
  struct Case {
    const char* text;
    Hotkey hotkey;
  };
  // Key codes as Windows documents them, written out here rather than taken
  // from the core's constants.
  const Case cases[] = {
      {"Ctrl+Alt+K", {kCtrlAlt, 0x4B}},
      {"ctrl+alt+k", {kCtrlAlt, 0x4B}},
      {"ALT+CTRL+K", {kCtrlAlt, 0x4B}},
      {"  Alt +\tCtrl+ k\t ", {kCtrlAlt, 0x4B}},
      {"Control+Shift+A", {Mod::kControl | Mod::kShift, 0x41}},
      {"Win+Shift+Alt+Ctrl+Z", {Mod::kAll, 0x5A}},
      {"Ctrl+0", {Mod::kControl, 0x30}},
      {"Alt+9", {Mod::kAlt, 0x39}},
      {"F1", {0, 0x70}},
      {"f12", {0, 0x7B}},
      {"F24", {0, 0x87}},
      {"Shift+F5", {Mod::kShift, 0x74}},
      {"Pause", {0, 0x13}},
      {"Win+Space", {Mod::kWin, 0x20}},
      {"Ctrl+Enter", {Mod::kControl, 0x0D}},
      {"Ctrl+Return", {Mod::kControl, 0x0D}},
      {"Alt+Tab", {Mod::kAlt, 0x09}},
      {"Ctrl+Esc", {Mod::kControl, 0x1B}},
      {"Ctrl+Escape", {Mod::kControl, 0x1B}},
      {"Ctrl+Backspace", {Mod::kControl, 0x08}},
      {"Ctrl+Insert", {Mod::kControl, 0x2D}},
      {"Ctrl+Ins", {Mod::kControl, 0x2D}},
      {"Ctrl+Delete", {Mod::kControl, 0x2E}},
      {"Ctrl+Del", {Mod::kControl, 0x2E}},
      {"Ctrl+Home", {Mod::kControl, 0x24}},
      {"Ctrl+End", {Mod::kControl, 0x23}},
      {"Ctrl+PageUp", {Mod::kControl, 0x21}},
      {"Ctrl+PgUp", {Mod::kControl, 0x21}},
      {"Ctrl+PageDown", {Mod::kControl, 0x22}},
      {"Ctrl+PgDn", {Mod::kControl, 0x22}},
      {"Ctrl+Left", {Mod::kControl, 0x25}},
      {"Ctrl+Up", {Mod::kControl, 0x26}},
      {"Ctrl+Right", {Mod::kControl, 0x27}},
      {"Ctrl+Down", {Mod::kControl, 0x28}},
      {"Ctrl+Num0", {Mod::kControl, 0x60}},
      {"Ctrl+Num9", {Mod::kControl, 0x69}},
      {"Ctrl+NumMultiply", {Mod::kControl, 0x6A}},
      {"Ctrl+NumAdd", {Mod::kControl, 0x6B}},
      {"Ctrl+NumSubtract", {Mod::kControl, 0x6D}},
      {"Ctrl+NumDecimal", {Mod::kControl, 0x6E}},
      {"Ctrl+NumDivide", {Mod::kControl, 0x6F}},
      {"Ctrl+Plus", {Mod::kControl, 0xBB}},
      {"Ctrl+Comma", {Mod::kControl, 0xBC}},
      {"Ctrl+Minus", {Mod::kControl, 0xBD}},
      {"Ctrl+Period", {Mod::kControl, 0xBE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Describe(core::ParseHotkey(Widen(c.text))), Describe(c.hotkey));
  }
}

// An empty setting is a valid choice and differs from a text that cannot be read: the result holds
// kNoHotkey instead of being absent.
TEST(ParseHotkey, EmptyTextIsNoHotkey) {
  for (const char* text : {"", " ", "\t \t"}) {
    SCOPED_TRACE(text);
    const std::optional<Hotkey> hotkey = core::ParseHotkey(Widen(text));
    // Must be an ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(hotkey.has_value());
    EXPECT_FALSE(hotkey->IsSet());
    EXPECT_EQ(*hotkey, core::kNoHotkey);
  }
}

// Two kinds of text are refused with the same empty result: those that break the grammar, and
// those that read well but name a combination needed for ordinary typing, such as Shift+K.
TEST(ParseHotkey, RefusesWhatItCannotReadOrWouldNotRegister) {
  struct Case {
    const char* label;
    // A UTF-16 string and not a char pointer, because one case has a full-width letter and another
    // a NUL. That one passes its length of 7, as otherwise the text would end before the NUL and
    // be a readable Ctrl+K.
    std::u16string text;
  };
  const Case cases[] = {
      {"a letter alone types it everywhere", u"K"},
      {"a digit alone", u"5"},
      {"Shift with a letter types a capital", u"Shift+K"},
      {"Shift with a digit", u"Shift+1"},
      {"Space alone", u"Space"},
      {"Shift+Space", u"Shift+Space"},
      {"Enter alone", u"Enter"},
      {"Esc alone", u"Esc"},
      {"an arrow alone", u"Left"},
      {"Shift with an arrow selects text", u"Shift+Left"},
      {"a numpad key alone", u"Num5"},
      {"a punctuation key alone", u"Minus"},
      {"a modifier alone", u"Ctrl"},
      {"modifiers only", u"Ctrl+Alt"},
      {"nothing after the plus", u"Ctrl+"},
      {"nothing before the plus", u"+K"},
      {"an empty part", u"Ctrl++K"},
      {"a blank part", u"Ctrl+ +K"},
      {"a modifier twice", u"Ctrl+Ctrl+K"},
      {"a modifier twice under two names", u"Control+Ctrl+K"},
      {"the key before a modifier", u"K+Ctrl"},
      {"two keys", u"Ctrl+K+L"},
      {"a blank inside a name", u"Ctrl+Page Up"},
      {"an unknown name", u"Ctrl+Alt+KK"},
      {"another language's modifier", u"Strg+K"},
      {"a full-width letter", u"Ctrl+Alt+Ｋ"},
      {"a key no keyboard has", u"Ctrl+F25"},
      {"F0", u"Ctrl+F0"},
      {"Num10", u"Ctrl+Num10"},
      {"a layout-dependent key by its character", u"Ctrl+;"},
      {"another separator", u"Ctrl-Alt-K"},
      {"commas", u"Ctrl,Alt,K"},
      {"a NUL inside", std::u16string(u"Ctrl+K\0", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Describe(core::ParseHotkey(c.text)), "unreadable");
  }
}

// The order written is fixed and does not depend on how the flags were combined. A key with two
// readable names gets one of them, such as Esc. No hotkey is written as empty text, which
// ParseHotkey() reads back as no hotkey.
TEST(FormatHotkey, WritesCtrlAltShiftWinThenTheKey) {
  struct Case {
    Hotkey hotkey;
    const char* text;
  };
  const Case cases[] = {
      {core::kDefaultHotkey, "Ctrl+Alt+K"},
      {{Mod::kAll, 0x70}, "Ctrl+Alt+Shift+Win+F1"},
      {{Mod::kWin | Mod::kShift, 0x22}, "Shift+Win+PageDown"},
      {{Mod::kAlt, 0x1B}, "Alt+Esc"},
      {{0, 0x13}, "Pause"},
      {core::kNoHotkey, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<std::u16string> text = core::FormatHotkey(c.hotkey);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(Narrow(*text), c.text);
  }
}

TEST(FormatHotkey, WritesNothingThatWouldNotReadBack) {
  struct Case {
    const char* label;
    Hotkey hotkey;
  };
  // Windows gives letter keys the codes of their ASCII capitals, so 'K' stands for 0x4B. The
  // 0x4000 case shows that a bit outside the four modifiers makes the whole hotkey unwritable and
  // is not silently dropped.
  const Case cases[] = {
      {"a letter alone", {0, 'K'}},
      {"Shift and a letter", {Mod::kShift, 'K'}},
      {"a key without a name", {Mod::kControl, 0xBA}},
      {"a key code past the table", {Mod::kControl, 0x1FF}},
      {"MOD_NOREPEAT is the registration's business", {Mod::kControl | 0x4000, 'K'}},
      {"modifiers without a key", {Mod::kControl, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(core::FormatHotkey(c.hotkey).has_value());
    // Formatting and permission must agree, so that a refused hotkey can never be stored as text.
    EXPECT_FALSE(core::IsAllowedHotkey(c.hotkey));
  }
}

// With one name for each key code, this list cannot hold both Esc and Escape, although
// ParseHotkey() reads both. Names are compared in capitals because parsing ignores case, so two
// that differ in case alone would be ambiguous.
TEST(HotkeyKeyNames, NameEachKeyOnceIgnoringCase) {
  std::set<std::string> names;
  std::set<std::uint32_t> keys;
  for (const core::HotkeyKeyName& key : core::HotkeyKeyNames()) {
    std::string name = Narrow(key.name);
    // The cast to unsigned char is required: std::toupper is undefined for negative values other
    // than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // insert() reports false in `second` when the name was there already.
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_TRUE(keys.insert(key.virtualKey).second) << name;
    // A key with a modifier's name would make a part such as "Ctrl" readable in two ways.
    EXPECT_NE(name, "CTRL");
    EXPECT_NE(name, "CONTROL");
  }
}

// Every key under every set of modifiers: what may be registered formats to
// a text that reads back, spelled any case and spaced any way; what may not
// formats to nothing, and its hand-written text does not read either.
TEST(HotkeyText, EveryKeyNameRoundTripsUnderEveryModifierSet) {
  const char* kModifierNames[] = {"Ctrl", "Alt", "Shift", "Win"};
  // Runs parallel to kModifierNames: index i picks the name, the flag and bit i of `set`, so the
  // two arrays must keep the same order.
  const std::uint32_t kModifierBits[] = {Mod::kControl, Mod::kAlt, Mod::kShift, Mod::kWin};
  for (const core::HotkeyKeyName& key : core::HotkeyKeyNames()) {
    // Four modifiers have 16 subsets, one for each value of `set`. With set 5, bits 0 and 2 are
    // on, and the loop below builds "Shift + Ctrl + " before the key.
    for (std::uint32_t set = 0; set < 16; ++set) {
      Hotkey hotkey{0, key.virtualKey};
      std::string handWritten;
      for (int i = 3; i >= 0; --i) {  // the reverse of the canonical order
        if ((set & (1u << i)) == 0) continue;
        hotkey.modifiers |= kModifierBits[i];
        handWritten += std::string(kModifierNames[i]) + " + ";
      }
      handWritten += Narrow(key.name);
      SCOPED_TRACE(handWritten);
      const std::optional<std::u16string> text = core::FormatHotkey(hotkey);
      const std::optional<Hotkey> parsed = core::ParseHotkey(Widen(handWritten));
      // Formatting must succeed exactly for the allowed hotkeys. An ASSERT, since the branch below
      // takes a missing text to mean a refused hotkey.
      ASSERT_EQ(text.has_value(), core::IsAllowedHotkey(hotkey));
      if (!text) {
        // The hand-written text has correct grammar here, so it is refused for its combination
        // alone, for example a letter with no modifier.
        EXPECT_EQ(Describe(parsed), "unreadable");
        continue;
      }
      // Three spellings must give the same hotkey: the canonical text, the reversed one with
      // blanks around each plus, and the canonical one in lower case.
      EXPECT_EQ(Describe(core::ParseHotkey(*text)), Describe(hotkey));
      EXPECT_EQ(Describe(parsed), Describe(hotkey));
      std::string lower = Narrow(*text);
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(Describe(core::ParseHotkey(Widen(lower))), Describe(hotkey));
    }
  }
}

TEST(IsAllowedHotkey, OnlyFunctionKeysAndPauseStandAlone) {
  for (const core::HotkeyKeyName& key : core::HotkeyKeyNames()) {
    SCOPED_TRACE(Narrow(key.name));
    // The range 0x70 to 0x87 is F1 to F24, and 0x13 is Pause.
    const bool standsAlone = (key.virtualKey >= 0x70 && key.virtualKey <= 0x87) || key.virtualKey == 0x13;
    EXPECT_EQ(core::IsAllowedHotkey({0, key.virtualKey}), standsAlone);
    // Shift does not count as a guard: it allows no key that is not allowed alone already.
    EXPECT_EQ(core::IsAllowedHotkey({Mod::kShift, key.virtualKey}), standsAlone);
    // Any one of these three is enough for each named key, and Shift beside it changes nothing.
    for (std::uint32_t guard : {Mod::kControl, Mod::kAlt, Mod::kWin}) {
      EXPECT_TRUE(core::IsAllowedHotkey({guard, key.virtualKey}));
      EXPECT_TRUE(core::IsAllowedHotkey({guard | Mod::kShift, key.virtualKey}));
    }
  }
}

// The numbers must be Windows' own: the core writes them out because it may
// not include <windows.h>, so they are checked against the mingw-w64 header
// the program is built with.
TEST(HotkeyText, NumbersAreThoseOfTheWindowsHeaders) {
  std::ifstream header("/usr/share/mingw-w64/include/winuser.h");
  if (!header) GTEST_SKIP() << "mingw-w64's winuser.h is not installed here";
  std::map<std::string, std::uint32_t> defines;
  // Takes only lines that define a VK_ or MOD_ name as a plain hexadecimal or decimal number. The
  // first group is the whole name, the second the number; a define with anything after the number
  // does not match.
  const std::regex define(R"(^\s*#\s*define\s+((?:VK|MOD)_\w+)\s+(0x[0-9A-Fa-f]+|\d+)\s*$)");
  for (std::string line; std::getline(header, line);) {
    std::smatch match;
    // Base 0 lets std::stoul tell hexadecimal from decimal by the prefix, so "0x70" gives 112.
    if (std::regex_match(line, match, define)) defines[match[1]] = std::stoul(match[2], nullptr, 0);
  }
  const std::pair<const char*, std::uint32_t> ours[] = {
      {"MOD_ALT", Mod::kAlt},           {"MOD_CONTROL", Mod::kControl},     {"MOD_SHIFT", Mod::kShift},
      {"MOD_WIN", Mod::kWin},           {"VK_BACK", Vk::kBackspace},        {"VK_TAB", Vk::kTab},
      {"VK_RETURN", Vk::kEnter},        {"VK_PAUSE", Vk::kPause},           {"VK_ESCAPE", Vk::kEscape},
      {"VK_SPACE", Vk::kSpace},         {"VK_PRIOR", Vk::kPageUp},          {"VK_NEXT", Vk::kPageDown},
      {"VK_END", Vk::kEnd},             {"VK_HOME", Vk::kHome},             {"VK_LEFT", Vk::kLeft},
      {"VK_UP", Vk::kUp},               {"VK_RIGHT", Vk::kRight},           {"VK_DOWN", Vk::kDown},
      {"VK_INSERT", Vk::kInsert},       {"VK_DELETE", Vk::kDelete},         {"VK_NUMPAD0", Vk::kNumpad0},
      {"VK_MULTIPLY", Vk::kMultiply},   {"VK_ADD", Vk::kAdd},               {"VK_SUBTRACT", Vk::kSubtract},
      {"VK_DECIMAL", Vk::kDecimal},     {"VK_DIVIDE", Vk::kDivide},         {"VK_F1", Vk::kF1},
      {"VK_F24", Vk::kF24},             {"VK_OEM_PLUS", Vk::kOemPlus},      {"VK_OEM_COMMA", Vk::kOemComma},
      {"VK_OEM_MINUS", Vk::kOemMinus},  {"VK_OEM_PERIOD", Vk::kOemPeriod},
  };
  for (const auto& [name, value] : ours) {
    SCOPED_TRACE(name);
    // Must come before the lookup: operator[] on a map adds a missing name with the value 0, which
    // would hide that the header has no such define.
    ASSERT_TRUE(defines.contains(name));
    EXPECT_EQ(defines[name], value);
  }
  // The named keys in order of their names' numbers: F2..F23 and the numpad
  // digits follow their first.
  for (int i = 0; i < 24; ++i) {
    // The loop counts from 0 but the names from 1, so i = 0 is F1 and i = 23 is F24.
    const std::string name = "VK_F" + std::to_string(i + 1);
    SCOPED_TRACE(name);
    // value() throws when the text is unreadable, which GoogleTest reports as a failure. A name
    // missing from the header yields 0 and cannot equal a real key's code.
    EXPECT_EQ(core::ParseHotkey(Widen("Ctrl+F" + std::to_string(i + 1))).value().virtualKey, defines[name]);
  }
  for (int i = 0; i < 10; ++i) {
    const std::string name = "VK_NUMPAD" + std::to_string(i);
    SCOPED_TRACE(name);
    // Numpad digits need the Ctrl in front, since they are refused alone. Their names start at 0,
    // so i is used as it is.
    EXPECT_EQ(core::ParseHotkey(Widen("Ctrl+Num" + std::to_string(i))).value().virtualKey, defines[name]);
  }
}

}  // namespace
