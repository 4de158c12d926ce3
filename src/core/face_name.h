#pragma once
#include <string>
#include <string_view>

namespace core {

// A face name holds at most 31 characters (LOGFONT's 32 with the terminator).
inline constexpr std::size_t kMaxFaceNameLength = 31;

// Cuts a face name to what LOGFONT can hold without splitting a surrogate pair.
std::u16string TruncateFaceName(std::u16string_view name);

}  // namespace core
