/*
 * Copies short names whole and cuts longer ones to 31 units, or 30 if the 31st is a high
 * surrogate.
 */
#include "core/face_name.h"

namespace core {

std::u16string TruncateFaceName(std::u16string_view name) {
  if (name.size() <= kMaxFaceNameLength) return std::u16string(name);
  std::size_t length = kMaxFaceNameLength;
  const char16_t last = name[length - 1];
  if (last >= 0xD800 && last <= 0xDBFF) --length;  // keep the pair whole
  return std::u16string(name.substr(0, length));
}

}  // namespace core
