// The system-wide hotkey as set.ini stores it: readable text such as
// "Ctrl+Alt+K", and the modifier bits and virtual-key code that
// RegisterHotKey takes. The numbers are Windows' own (MOD_*, VK_*), written
// out here because the core does not include <windows.h>.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

namespace core {

namespace HotkeyModifier {
inline constexpr std::uint32_t kAlt = 0x0001;      // MOD_ALT
inline constexpr std::uint32_t kControl = 0x0002;  // MOD_CONTROL
inline constexpr std::uint32_t kShift = 0x0004;    // MOD_SHIFT
inline constexpr std::uint32_t kWin = 0x0008;      // MOD_WIN
inline constexpr std::uint32_t kAll = kAlt | kControl | kShift | kWin;
}  // namespace HotkeyModifier

// The virtual-key codes of the named keys other than letters and digits,
// whose codes are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).
namespace VirtualKey {
inline constexpr std::uint32_t kBackspace = 0x08;  // VK_BACK
inline constexpr std::uint32_t kTab = 0x09;        // VK_TAB
inline constexpr std::uint32_t kEnter = 0x0D;      // VK_RETURN
inline constexpr std::uint32_t kPause = 0x13;      // VK_PAUSE
inline constexpr std::uint32_t kEscape = 0x1B;     // VK_ESCAPE
inline constexpr std::uint32_t kSpace = 0x20;      // VK_SPACE
inline constexpr std::uint32_t kPageUp = 0x21;     // VK_PRIOR
inline constexpr std::uint32_t kPageDown = 0x22;   // VK_NEXT
inline constexpr std::uint32_t kEnd = 0x23;        // VK_END
inline constexpr std::uint32_t kHome = 0x24;       // VK_HOME
inline constexpr std::uint32_t kLeft = 0x25;       // VK_LEFT
inline constexpr std::uint32_t kUp = 0x26;         // VK_UP
inline constexpr std::uint32_t kRight = 0x27;      // VK_RIGHT
inline constexpr std::uint32_t kDown = 0x28;       // VK_DOWN
inline constexpr std::uint32_t kInsert = 0x2D;     // VK_INSERT
inline constexpr std::uint32_t kDelete = 0x2E;     // VK_DELETE
inline constexpr std::uint32_t kNumpad0 = 0x60;    // VK_NUMPAD0..VK_NUMPAD9 follow
inline constexpr std::uint32_t kMultiply = 0x6A;   // VK_MULTIPLY
inline constexpr std::uint32_t kAdd = 0x6B;        // VK_ADD
inline constexpr std::uint32_t kSubtract = 0x6D;   // VK_SUBTRACT
inline constexpr std::uint32_t kDecimal = 0x6E;    // VK_DECIMAL
inline constexpr std::uint32_t kDivide = 0x6F;     // VK_DIVIDE
inline constexpr std::uint32_t kF1 = 0x70;         // VK_F1..VK_F24 follow
inline constexpr std::uint32_t kF24 = 0x87;        // VK_F24
inline constexpr std::uint32_t kOemPlus = 0xBB;    // VK_OEM_PLUS
inline constexpr std::uint32_t kOemComma = 0xBC;   // VK_OEM_COMMA
inline constexpr std::uint32_t kOemMinus = 0xBD;   // VK_OEM_MINUS
inline constexpr std::uint32_t kOemPeriod = 0xBE;  // VK_OEM_PERIOD
}  // namespace VirtualKey

// A hotkey for RegisterHotKey(window, id, modifiers | MOD_NOREPEAT,
// virtualKey). virtualKey 0 is "no hotkey" (an empty value in set.ini).
struct Hotkey {
  std::uint32_t modifiers = 0;
  std::uint32_t virtualKey = 0;

  bool IsSet() const { return virtualKey != 0; }
  friend bool operator==(const Hotkey&, const Hotkey&) = default;
};

inline constexpr Hotkey kNoHotkey{};
inline constexpr Hotkey kDefaultHotkey{HotkeyModifier::kControl | HotkeyModifier::kAlt, 'K'};

// One key the text can name, with the name Format writes.
struct HotkeyKeyName {
  std::u16string name;
  std::uint32_t virtualKey;
};

// Every key a hotkey may use, each once: A-Z, 0-9, F1-F24, Space, Enter,
// Tab, Esc, Backspace, Insert, Delete, Home, End, PageUp, PageDown, Left,
// Right, Up, Down, Pause, Num0-Num9, NumMultiply, NumAdd, NumSubtract,
// NumDecimal, NumDivide, Plus, Comma, Minus, Period (the last four are the
// main keyboard's keys for those characters on every layout). Keys whose
// character changes with the layout (VK_OEM_1 is ";" on a US keyboard and
// ":" on a Japanese one) have no name: the text would lie on one of them.
std::vector<HotkeyKeyName> HotkeyKeyNames();

// Whether a hotkey may be registered as the program's. A system-wide hotkey
// takes its key away from every other program, so a key that types or edits
// (letters, digits, Space, the numpad, the punctuation keys, Enter, Tab,
// Esc, Backspace, Insert, Delete, the arrows and the page keys) needs Ctrl,
// Alt or Win with it; Shift alone does not do, as Shift+K types "K". F1-F24
// and Pause may stand alone. No hotkey (kNoHotkey) is allowed too.
bool IsAllowedHotkey(const Hotkey& hotkey);

// Reads set.ini's text. Modifiers (Ctrl, Alt, Shift, Win; Control is read as
// Ctrl) in any order, each at most once, then exactly one key name, joined
// by "+"; case does not matter, nor do blanks (spaces, tabs) around a "+" or
// at either end. A few other spellings are read too: Escape, Return, Del,
// Ins, PgUp, PgDn. Empty or blank text is kNoHotkey. Returns nothing when the
// text is unreadable or names a hotkey IsAllowedHotkey refuses: the caller
// then uses kDefaultHotkey.
std::optional<Hotkey> ParseHotkey(std::u16string_view text);

// The text for set.ini, modifiers in the order Ctrl+Alt+Shift+Win, then the
// key's name; "" for kNoHotkey. Nothing when the key has no name, the
// modifiers hold other bits or IsAllowedHotkey refuses it: such a text would
// not read back as the same hotkey.
std::optional<std::u16string> FormatHotkey(const Hotkey& hotkey);

}  // namespace core
