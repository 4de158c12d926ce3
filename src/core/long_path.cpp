/*
 * Rewrites long full paths into the extended-length form and takes that form's prefix off again.
 * Going in, the root (a drive, or a server and share) is split off and put behind the matching
 * prefix, then the remaining names are resolved and appended with single backslashes. A path whose
 * root is not recognised, or whose names cannot be carried over exactly, comes back as it was.
 */
#include "core/long_path.h"

#include <vector>

namespace core {
namespace {

constexpr std::u16string_view kPrefix = u"\\\\?\\";
constexpr std::u16string_view kUncPrefix = u"\\\\?\\UNC\\";

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (lower(text[i]) != lower(start[i])) return false;
  }
  return true;
}

std::size_t FindSeparator(std::u16string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (IsSeparator(text[i])) return i;
  }
  return std::u16string_view::npos;
}

std::size_t FindLastSeparator(std::u16string_view text) {
  for (std::size_t i = text.size(); i > 0; --i) {
    if (IsSeparator(text[i - 1])) return i - 1;
  }
  return std::u16string_view::npos;
}

// The names after the root, "." and ".." resolved; false where the usual
// clean-up would change a name: it strips a dot ending any name, and dots and
// blanks ending the path.
bool ResolveNames(std::u16string_view rest, std::vector<std::u16string_view>& names) {
  const std::size_t lastSeparator = FindLastSeparator(rest);
  const std::u16string_view last = rest.substr(lastSeparator == std::u16string_view::npos ? 0 : lastSeparator + 1);
  // Only the last name is refused for a blank at its end; the loop below refuses a dot ending any
  // name.
  if (last != u"." && last != u".." && !last.empty() && (last.back() == u' ' || last.back() == u'.')) return false;
  std::size_t start = 0;
  while (start < rest.size()) {
    std::size_t end = FindSeparator(rest, start);
    if (end == std::u16string_view::npos) end = rest.size();
    const std::u16string_view name = rest.substr(start, end - start);
    if (name == u"..") {
      // With no name left to take away, ".." stays at the root: "a\..\..\b" gives just "b".
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != u".") {
      if (name.back() == u'.') return false;
      names.push_back(name);
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

std::u16string ExtendedLengthPath(std::u16string_view path) {
  const std::u16string unchanged(path);
  // 259 characters and the NUL just fit; 260 do not. Past this line the path is long enough for
  // the fixed indexes used below.
  if (path.size() < kMaxPath) return unchanged;

  std::u16string result;
  std::u16string_view rest;
  if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == u':' && IsSeparator(path[2])) {
    result = kPrefix;
    result += path.substr(0, 2);
    rest = path.substr(3);
  } else if (IsSeparator(path[0]) && IsSeparator(path[1])) {
    // "\\?\..." and "\\.\..." are device or extended forms already.
    if ((path[2] == u'?' || path[2] == u'.') && IsSeparator(path[3])) return unchanged;
    const std::size_t serverEnd = FindSeparator(path, 2);
    // A share needs both a server and a share name, neither of them empty; without them there is
    // no root to build on.
    if (serverEnd == 2 || serverEnd == std::u16string_view::npos) return unchanged;
    std::size_t shareEnd = FindSeparator(path, serverEnd + 1);
    if (shareEnd == std::u16string_view::npos) shareEnd = path.size();
    if (shareEnd == serverEnd + 1) return unchanged;
    result = kUncPrefix;
    result += path.substr(2, serverEnd - 2);
    result += u'\\';
    result += path.substr(serverEnd + 1, shareEnd - serverEnd - 1);
    // Starts at the separator after the share, or is empty; ResolveNames skips the empty name this
    // makes.
    rest = path.substr(shareEnd);
  } else {
    return unchanged;
  }

  std::vector<std::u16string_view> names;
  if (!ResolveNames(rest, names)) return unchanged;
  for (const std::u16string_view name : names) {
    result += u'\\';
    result += name;
  }
  // A bare root needs its backslash, as "\\?\C:\" names the root directory. Otherwise one is added
  // only if the path ended in a separator, since resolving dropped it.
  if (names.empty() || IsSeparator(path.back())) result += u'\\';
  return result;
}

std::u16string WithoutExtendedLengthPrefix(std::u16string_view path) {
  if (StartsWithIgnoringAsciiCase(path, kUncPrefix)) return u"\\\\" + std::u16string(path.substr(kUncPrefix.size()));
  if (path.starts_with(kPrefix)) {
    const std::u16string_view rest = path.substr(kPrefix.size());
    // Only a drive path can stand without the prefix; other forms, such as a volume name, would
    // lose their meaning, so they keep it.
    if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == u':') return std::u16string(rest);
  }
  return std::u16string(path);
}

}  // namespace core
