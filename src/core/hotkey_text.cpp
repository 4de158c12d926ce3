/*
 * Converts hotkeys between text such as "Ctrl+Alt+K" and a set of modifier bits with one virtual
 * key. Parsing and formatting search the same name tables and both finish or begin with
 * IsAllowedHotkey, so a hotkey that parses can also be written. The alias tables serve parsing
 * alone, which is why text may come back in a different spelling from the one typed.
 */
#include "core/hotkey_text.h"

#include <algorithm>
#include <cstddef>

namespace core {
namespace {

// A key's name (ASCII) and its virtual key (below 256) in 13 bytes: as a
// view of UTF-16 and a 32-bit key, the table and its texts were 3 KB of
// the 64-bit program.
struct KeyEntry {
  // Room for the longest names, such as "NumMultiply", with 11 letters and the terminator; a
  // longer one would not compile.
  char name[12];
  std::uint8_t virtualKey;
};

// The order is the one HotkeyKeyNames returns. A key missing here is refused by IsAllowedHotkey
// even if an alias names it, so a new key needs its entry in this table first.
constexpr KeyEntry kKeyNames[] = {
    {"A", 'A'}, {"B", 'B'}, {"C", 'C'}, {"D", 'D'}, {"E", 'E'}, {"F", 'F'}, {"G", 'G'}, {"H", 'H'},
    {"I", 'I'}, {"J", 'J'}, {"K", 'K'}, {"L", 'L'}, {"M", 'M'}, {"N", 'N'}, {"O", 'O'}, {"P", 'P'},
    {"Q", 'Q'}, {"R", 'R'}, {"S", 'S'}, {"T", 'T'}, {"U", 'U'}, {"V", 'V'}, {"W", 'W'}, {"X", 'X'},
    {"Y", 'Y'}, {"Z", 'Z'},
    {"0", '0'}, {"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'}, {"5", '5'}, {"6", '6'}, {"7", '7'},
    {"8", '8'}, {"9", '9'},
    {"F1", VirtualKey::kF1 + 0}, {"F2", VirtualKey::kF1 + 1}, {"F3", VirtualKey::kF1 + 2},
    {"F4", VirtualKey::kF1 + 3}, {"F5", VirtualKey::kF1 + 4}, {"F6", VirtualKey::kF1 + 5},
    {"F7", VirtualKey::kF1 + 6}, {"F8", VirtualKey::kF1 + 7}, {"F9", VirtualKey::kF1 + 8},
    {"F10", VirtualKey::kF1 + 9}, {"F11", VirtualKey::kF1 + 10}, {"F12", VirtualKey::kF1 + 11},
    {"F13", VirtualKey::kF1 + 12}, {"F14", VirtualKey::kF1 + 13}, {"F15", VirtualKey::kF1 + 14},
    {"F16", VirtualKey::kF1 + 15}, {"F17", VirtualKey::kF1 + 16}, {"F18", VirtualKey::kF1 + 17},
    {"F19", VirtualKey::kF1 + 18}, {"F20", VirtualKey::kF1 + 19}, {"F21", VirtualKey::kF1 + 20},
    {"F22", VirtualKey::kF1 + 21}, {"F23", VirtualKey::kF1 + 22}, {"F24", VirtualKey::kF1 + 23},
    {"Space", VirtualKey::kSpace}, {"Enter", VirtualKey::kEnter}, {"Tab", VirtualKey::kTab},
    {"Esc", VirtualKey::kEscape}, {"Backspace", VirtualKey::kBackspace}, {"Insert", VirtualKey::kInsert},
    {"Delete", VirtualKey::kDelete}, {"Home", VirtualKey::kHome}, {"End", VirtualKey::kEnd},
    {"PageUp", VirtualKey::kPageUp}, {"PageDown", VirtualKey::kPageDown}, {"Left", VirtualKey::kLeft},
    {"Right", VirtualKey::kRight}, {"Up", VirtualKey::kUp}, {"Down", VirtualKey::kDown},
    {"Pause", VirtualKey::kPause},
    {"Num0", VirtualKey::kNumpad0 + 0}, {"Num1", VirtualKey::kNumpad0 + 1}, {"Num2", VirtualKey::kNumpad0 + 2},
    {"Num3", VirtualKey::kNumpad0 + 3}, {"Num4", VirtualKey::kNumpad0 + 4}, {"Num5", VirtualKey::kNumpad0 + 5},
    {"Num6", VirtualKey::kNumpad0 + 6}, {"Num7", VirtualKey::kNumpad0 + 7}, {"Num8", VirtualKey::kNumpad0 + 8},
    {"Num9", VirtualKey::kNumpad0 + 9},
    {"NumMultiply", VirtualKey::kMultiply}, {"NumAdd", VirtualKey::kAdd}, {"NumSubtract", VirtualKey::kSubtract},
    {"NumDecimal", VirtualKey::kDecimal}, {"NumDivide", VirtualKey::kDivide},
    {"Plus", VirtualKey::kOemPlus}, {"Comma", VirtualKey::kOemComma}, {"Minus", VirtualKey::kOemMinus},
    {"Period", VirtualKey::kOemPeriod},
};

// Other spellings people write by hand; Format never writes them.
constexpr KeyEntry kKeyAliases[] = {
    {"Escape", VirtualKey::kEscape}, {"Return", VirtualKey::kEnter}, {"Del", VirtualKey::kDelete},
    {"Ins", VirtualKey::kInsert},    {"PgUp", VirtualKey::kPageUp},  {"PgDn", VirtualKey::kPageDown},
};

// The field is called `name` as in KeyEntry, which lets FindByName search both kinds of table.
struct ModifierName {
  std::string_view name;
  std::uint32_t bit;
};

// In the order Format writes them.
constexpr ModifierName kModifierNames[] = {
    {"Ctrl", HotkeyModifier::kControl},
    {"Alt", HotkeyModifier::kAlt},
    {"Shift", HotkeyModifier::kShift},
    {"Win", HotkeyModifier::kWin},
};
constexpr ModifierName kModifierAliases[] = {{"Control", HotkeyModifier::kControl}};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The result is a view into the caller's text, empty when there is nothing but blanks.
std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds a to z only and ignores the locale; other characters, full-width letters among them, must
// match exactly.
char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// The sizes are compared first because std::equal takes no end for `b` and would read past it if
// `a` were longer.
bool EqualIgnoringCase(std::string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char16_t y) {
           return FoldAscii(static_cast<char16_t>(x)) == FoldAscii(y);
         });
}

// The first match in table order, or null. The pointer leads into the constant table, so it stays
// valid. A KeyEntry's char array becomes a view that ends at its terminator, not at the array's
// full 12 bytes.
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
  if (const KeyEntry* found = FindByName(kKeyNames, name)) return found->virtualKey;
  if (const KeyEntry* found = FindByName(kKeyAliases, name)) return found->virtualKey;
  return std::nullopt;
}

// Keys accepted with no modifier, or with Shift alone. The range test relies on F1 to F24 having
// consecutive codes, as the table does.
bool MayStandAlone(std::uint32_t virtualKey) {
  return (virtualKey >= VirtualKey::kF1 && virtualKey <= VirtualKey::kF24) || virtualKey == VirtualKey::kPause;
}

}  // namespace

std::vector<HotkeyKeyName> HotkeyKeyNames() {
  std::vector<HotkeyKeyName> names;
  for (const KeyEntry& key : kKeyNames) {
    const std::string_view name = key.name;
    names.push_back({std::u16string(name.begin(), name.end()), key.virtualKey});
  }
  return names;
}

// The rule shared by ParseHotkey and FormatHotkey. A hotkey without a key is allowed only if it
// has no modifiers either.
bool IsAllowedHotkey(const Hotkey& hotkey) {
  if (!hotkey.IsSet()) return hotkey.modifiers == 0;
  // FormatHotkey has no name for other bits and would drop them silently.
  if ((hotkey.modifiers & ~HotkeyModifier::kAll) != 0) return false;
  const bool known = std::any_of(std::begin(kKeyNames), std::end(kKeyNames),
                                 [&](const KeyEntry& key) { return key.virtualKey == hotkey.virtualKey; });
  if (!known) return false;
  // Shift is left out because Shift+A is ordinary typing: it is refused, while Shift+F5 passes
  // since F5 may stand alone.
  constexpr std::uint32_t kGuarding = HotkeyModifier::kControl | HotkeyModifier::kAlt | HotkeyModifier::kWin;
  return (hotkey.modifiers & kGuarding) != 0 || MayStandAlone(hotkey.virtualKey);
}

// Blank text is a valid way to say "no hotkey" and differs from nullopt, which means the text was
// not understood.
std::optional<Hotkey> ParseHotkey(std::u16string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return kNoHotkey;

  Hotkey hotkey;
  // Each turn takes the part before the next plus sign, which must be a modifier; the part after
  // the last one must be a key. "Ctrl + Shift + K" sets two modifiers in two turns, then finds K
  // and leaves the loop.
  for (;;) {
    const std::size_t plus = text.find(u'+');
    const std::u16string_view part = TrimBlanks(text.substr(0, plus));
    if (plus == std::u16string_view::npos) {
      // An empty part matches no name, so "Ctrl+" fails here and "Ctrl++" fails at its second
      // modifier; the plus key has to be written "Plus".
      const std::optional<std::uint32_t> key = KeyOf(part);
      if (!key) return std::nullopt;
      hotkey.virtualKey = *key;
      break;
    }
    const std::optional<std::uint32_t> modifier = ModifierOf(part);
    // A repeated modifier is refused, also under its other name: "Ctrl+Control+A" sets the same
    // bit twice.
    if (!modifier || (hotkey.modifiers & *modifier) != 0) return std::nullopt;
    hotkey.modifiers |= *modifier;
    text.remove_prefix(plus + 1);
  }
  if (!IsAllowedHotkey(hotkey)) return std::nullopt;
  return hotkey;
}

// The text is in a fixed form whatever was typed: "shift+control+del" parses and comes back as
// "Ctrl+Shift+Delete".
std::optional<std::u16string> FormatHotkey(const Hotkey& hotkey) {
  if (!IsAllowedHotkey(hotkey)) return std::nullopt;
  // An empty string, not nullopt: ParseHotkey reads it back as kNoHotkey.
  if (!hotkey.IsSet()) return std::u16string();
  std::u16string text;
  for (const ModifierName& modifier : kModifierNames) {
    if ((hotkey.modifiers & modifier.bit) == 0) continue;
    text.append(modifier.name.begin(), modifier.name.end());
    text += u'+';
  }
  const auto key = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                [&](const KeyEntry& entry) { return entry.virtualKey == hotkey.virtualKey; });
  // No check against the table's end is needed, since IsAllowedHotkey has already found this key
  // in the same table.
  const std::string_view name = key->name;
  text.append(name.begin(), name.end());
  return text;
}

}  // namespace core
