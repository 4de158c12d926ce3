#include "core/hotkey_text.h"

#include <algorithm>
#include <cstddef>

namespace core {
namespace {

constexpr HotkeyKeyName kKeyNames[] = {
    {u"A", 'A'}, {u"B", 'B'}, {u"C", 'C'}, {u"D", 'D'}, {u"E", 'E'}, {u"F", 'F'}, {u"G", 'G'}, {u"H", 'H'},
    {u"I", 'I'}, {u"J", 'J'}, {u"K", 'K'}, {u"L", 'L'}, {u"M", 'M'}, {u"N", 'N'}, {u"O", 'O'}, {u"P", 'P'},
    {u"Q", 'Q'}, {u"R", 'R'}, {u"S", 'S'}, {u"T", 'T'}, {u"U", 'U'}, {u"V", 'V'}, {u"W", 'W'}, {u"X", 'X'},
    {u"Y", 'Y'}, {u"Z", 'Z'},
    {u"0", '0'}, {u"1", '1'}, {u"2", '2'}, {u"3", '3'}, {u"4", '4'}, {u"5", '5'}, {u"6", '6'}, {u"7", '7'},
    {u"8", '8'}, {u"9", '9'},
    {u"F1", VirtualKey::kF1 + 0}, {u"F2", VirtualKey::kF1 + 1}, {u"F3", VirtualKey::kF1 + 2},
    {u"F4", VirtualKey::kF1 + 3}, {u"F5", VirtualKey::kF1 + 4}, {u"F6", VirtualKey::kF1 + 5},
    {u"F7", VirtualKey::kF1 + 6}, {u"F8", VirtualKey::kF1 + 7}, {u"F9", VirtualKey::kF1 + 8},
    {u"F10", VirtualKey::kF1 + 9}, {u"F11", VirtualKey::kF1 + 10}, {u"F12", VirtualKey::kF1 + 11},
    {u"F13", VirtualKey::kF1 + 12}, {u"F14", VirtualKey::kF1 + 13}, {u"F15", VirtualKey::kF1 + 14},
    {u"F16", VirtualKey::kF1 + 15}, {u"F17", VirtualKey::kF1 + 16}, {u"F18", VirtualKey::kF1 + 17},
    {u"F19", VirtualKey::kF1 + 18}, {u"F20", VirtualKey::kF1 + 19}, {u"F21", VirtualKey::kF1 + 20},
    {u"F22", VirtualKey::kF1 + 21}, {u"F23", VirtualKey::kF1 + 22}, {u"F24", VirtualKey::kF1 + 23},
    {u"Space", VirtualKey::kSpace}, {u"Enter", VirtualKey::kEnter}, {u"Tab", VirtualKey::kTab},
    {u"Esc", VirtualKey::kEscape}, {u"Backspace", VirtualKey::kBackspace}, {u"Insert", VirtualKey::kInsert},
    {u"Delete", VirtualKey::kDelete}, {u"Home", VirtualKey::kHome}, {u"End", VirtualKey::kEnd},
    {u"PageUp", VirtualKey::kPageUp}, {u"PageDown", VirtualKey::kPageDown}, {u"Left", VirtualKey::kLeft},
    {u"Right", VirtualKey::kRight}, {u"Up", VirtualKey::kUp}, {u"Down", VirtualKey::kDown},
    {u"Pause", VirtualKey::kPause},
    {u"Num0", VirtualKey::kNumpad0 + 0}, {u"Num1", VirtualKey::kNumpad0 + 1}, {u"Num2", VirtualKey::kNumpad0 + 2},
    {u"Num3", VirtualKey::kNumpad0 + 3}, {u"Num4", VirtualKey::kNumpad0 + 4}, {u"Num5", VirtualKey::kNumpad0 + 5},
    {u"Num6", VirtualKey::kNumpad0 + 6}, {u"Num7", VirtualKey::kNumpad0 + 7}, {u"Num8", VirtualKey::kNumpad0 + 8},
    {u"Num9", VirtualKey::kNumpad0 + 9},
    {u"NumMultiply", VirtualKey::kMultiply}, {u"NumAdd", VirtualKey::kAdd}, {u"NumSubtract", VirtualKey::kSubtract},
    {u"NumDecimal", VirtualKey::kDecimal}, {u"NumDivide", VirtualKey::kDivide},
    {u"Plus", VirtualKey::kOemPlus}, {u"Comma", VirtualKey::kOemComma}, {u"Minus", VirtualKey::kOemMinus},
    {u"Period", VirtualKey::kOemPeriod},
};

// Other spellings people write by hand; Format never writes them.
constexpr HotkeyKeyName kKeyAliases[] = {
    {u"Escape", VirtualKey::kEscape}, {u"Return", VirtualKey::kEnter}, {u"Del", VirtualKey::kDelete},
    {u"Ins", VirtualKey::kInsert},    {u"PgUp", VirtualKey::kPageUp},  {u"PgDn", VirtualKey::kPageDown},
};

struct ModifierName {
  std::u16string_view name;
  std::uint32_t bit;
};

// In the order Format writes them.
constexpr ModifierName kModifierNames[] = {
    {u"Ctrl", HotkeyModifier::kControl},
    {u"Alt", HotkeyModifier::kAlt},
    {u"Shift", HotkeyModifier::kShift},
    {u"Win", HotkeyModifier::kWin},
};
constexpr ModifierName kModifierAliases[] = {{u"Control", HotkeyModifier::kControl}};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

template <typename Entry, std::size_t N>
const Entry* FindByName(const Entry (&table)[N], std::u16string_view name) {
  const auto found = std::find_if(std::begin(table), std::end(table),
                                  [name](const Entry& entry) { return EqualIgnoringCase(entry.name, name); });
  return found == std::end(table) ? nullptr : found;
}

std::optional<std::uint32_t> ModifierOf(std::u16string_view name) {
  if (const ModifierName* found = FindByName(kModifierNames, name)) return found->bit;
  if (const ModifierName* found = FindByName(kModifierAliases, name)) return found->bit;
  return std::nullopt;
}

std::optional<std::uint32_t> KeyOf(std::u16string_view name) {
  if (const HotkeyKeyName* found = FindByName(kKeyNames, name)) return found->virtualKey;
  if (const HotkeyKeyName* found = FindByName(kKeyAliases, name)) return found->virtualKey;
  return std::nullopt;
}

bool MayStandAlone(std::uint32_t virtualKey) {
  return (virtualKey >= VirtualKey::kF1 && virtualKey <= VirtualKey::kF24) || virtualKey == VirtualKey::kPause;
}

}  // namespace

std::span<const HotkeyKeyName> HotkeyKeyNames() { return kKeyNames; }

bool IsAllowedHotkey(const Hotkey& hotkey) {
  if (!hotkey.IsSet()) return hotkey.modifiers == 0;
  if ((hotkey.modifiers & ~HotkeyModifier::kAll) != 0) return false;
  const bool known = std::any_of(std::begin(kKeyNames), std::end(kKeyNames),
                                 [&](const HotkeyKeyName& key) { return key.virtualKey == hotkey.virtualKey; });
  if (!known) return false;
  constexpr std::uint32_t kGuarding = HotkeyModifier::kControl | HotkeyModifier::kAlt | HotkeyModifier::kWin;
  return (hotkey.modifiers & kGuarding) != 0 || MayStandAlone(hotkey.virtualKey);
}

std::optional<Hotkey> ParseHotkey(std::u16string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return kNoHotkey;

  Hotkey hotkey;
  for (;;) {
    const std::size_t plus = text.find(u'+');
    const std::u16string_view part = TrimBlanks(text.substr(0, plus));
    if (plus == std::u16string_view::npos) {
      const std::optional<std::uint32_t> key = KeyOf(part);
      if (!key) return std::nullopt;
      hotkey.virtualKey = *key;
      break;
    }
    const std::optional<std::uint32_t> modifier = ModifierOf(part);
    if (!modifier || (hotkey.modifiers & *modifier) != 0) return std::nullopt;
    hotkey.modifiers |= *modifier;
    text.remove_prefix(plus + 1);
  }
  if (!IsAllowedHotkey(hotkey)) return std::nullopt;
  return hotkey;
}

std::optional<std::u16string> FormatHotkey(const Hotkey& hotkey) {
  if (!IsAllowedHotkey(hotkey)) return std::nullopt;
  if (!hotkey.IsSet()) return std::u16string();
  std::u16string text;
  for (const ModifierName& modifier : kModifierNames) {
    if ((hotkey.modifiers & modifier.bit) == 0) continue;
    text += modifier.name;
    text += u'+';
  }
  const auto key = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                [&](const HotkeyKeyName& entry) { return entry.virtualKey == hotkey.virtualKey; });
  text += key->name;
  return text;
}

}  // namespace core
