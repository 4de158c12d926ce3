#include "core/instance_name.h"

#include <cstdint>

namespace core {
namespace {

constexpr char16_t kSeparator = u'\\';

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Whether `path` starts with `prefix`, separators matching either kind and
// letters either case.
bool HasPrefix(std::u16string_view path, std::u16string_view prefix) {
  if (path.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char16_t want = prefix[i];
    const char16_t have = path[i];
    if (IsSeparator(want) ? !IsSeparator(have) : FoldAscii(have) != want) return false;
  }
  return true;
}

std::u16string NormalisePath(std::u16string_view path) {
  std::u16string out;
  if (HasPrefix(path, u"\\\\?\\UNC\\")) {
    path.remove_prefix(8);
    out = u"\\\\";
  } else if (HasPrefix(path, u"\\\\?\\")) {
    path.remove_prefix(4);
  } else if (HasPrefix(path, u"\\\\")) {
    path.remove_prefix(2);
    out = u"\\\\";
  }
  out.reserve(out.size() + path.size());
  const std::size_t start = out.size();
  for (char16_t c : path) {
    if (!IsSeparator(c)) {
      out.push_back(c);
    } else if (out.empty() || out.back() != kSeparator) {
      out.push_back(kSeparator);
    }
  }
  while (out.size() > start && out.back() == kSeparator) out.pop_back();
  return out;
}

// FNV-1a over the UTF-16LE bytes, the same on every machine the program
// runs on, 32-bit and 64-bit builds alike: both copies in one folder must
// find one name.
std::uint64_t HashUtf16Le(std::u16string_view text) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  constexpr std::uint64_t kPrime = 0x100000001B3u;
  for (char16_t unit : text) {
    hash = (hash ^ (unit & 0xFFu)) * kPrime;
    hash = (hash ^ (unit >> 8)) * kPrime;
  }
  return hash;
}

}  // namespace

std::u16string InstanceKey(std::u16string_view programFolder, const PathCaseFold& fold) {
  const std::uint64_t hash = HashUtf16Le(fold(NormalisePath(programFolder)));
  std::u16string key = u"Miharuka-";
  for (int shift = 60; shift >= 0; shift -= 4) key.push_back(u"0123456789abcdef"[(hash >> shift) & 0xF]);
  return key;
}

std::u16string InstanceMutexName(std::u16string_view programFolder, const PathCaseFold& fold) {
  return u"Local\\" + InstanceKey(programFolder, fold);
}

}  // namespace core
