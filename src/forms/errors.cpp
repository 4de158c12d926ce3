/*
 * Puts a path in place of the first %s; a pattern without one comes back unchanged.
 */
#include "forms/errors.h"

namespace forms {

std::wstring FormatMessageWithPath(std::wstring_view pattern, std::wstring_view path) {
  std::wstring result(pattern);
  const auto at = result.find(L"%s");
  if (at != std::wstring::npos) result.replace(at, 2, path);
  return result;
}

}  // namespace forms
