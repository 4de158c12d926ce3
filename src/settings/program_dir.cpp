/*
 * Finds the executable's directory and rewrites paths so that Windows functions accept them beyond
 * MAX_PATH. PathWithinMaxPath goes through ShortForm, which itself uses LongPath, so that even the
 * query for a short name takes a long path.
 */
#include "settings/program_dir.h"

#include <windows.h>

#include "core/long_path.h"
#include "forms/code_page.h"

namespace settings {
namespace {

// The short form of an existing file or directory, without the
// extended-length prefix; empty where there is none.
std::wstring ShortForm(const std::wstring& path) {
  const std::wstring longPath = LongPath(path);
  std::wstring shortened(longPath.size() + 1, L'\0');
  const DWORD length = GetShortPathNameW(longPath.c_str(), shortened.data(), static_cast<DWORD>(shortened.size()));
  // On success the length leaves out the null; with too small a buffer it is the size needed. A
  // length that reaches the buffer's size therefore means no usable name.
  if (length == 0 || length >= shortened.size()) return {};
  shortened.resize(length);
  return forms::FromU16(core::WithoutExtendedLengthPrefix(forms::ToU16(shortened)));
}

}  // namespace

std::wstring ProgramDir() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A full buffer means the name was cut: grow and ask again.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    // The size doubles from 260 up to 66560, the first one past this limit; a name cut even there
    // gives an empty result.
    if (path.size() >= 32768 * 2) return {};
    path.resize(path.size() * 2);
  }
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring LongPath(const std::wstring& path) { return forms::FromU16(core::ExtendedLengthPath(forms::ToU16(path))); }

std::wstring PathWithinMaxPath(const std::wstring& path) {
  // Strictly less, because MAX_PATH counts the terminating null: 259 characters fit, 260 do not.
  if (path.size() < MAX_PATH) return path;
  std::wstring shortened = ShortForm(path);
  if (shortened.empty()) {
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return path;
    // A file that does not exist has no short name, so only its directory is shortened and its own
    // name is put back in full.
    shortened = ShortForm(path.substr(0, slash + 1));
    if (shortened.empty()) return path;
    if (shortened.back() != L'\\') shortened += L'\\';
    shortened += path.substr(slash + 1);
  }
  return shortened.size() < MAX_PATH ? shortened : path;
}

}  // namespace settings
