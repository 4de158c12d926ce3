// The message a second copy of the program sends to the copy already running
// from the same folder (WM_COPYDATA: a pointer-sized tag, dwData, and a block
// of bytes), handing over its command line's phrase before it exits. Any
// program on the desktop can send WM_COPYDATA to our window, so the receiver
// believes nothing it has not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// dwData of the message. 32 bits, so that a 32-bit and a 64-bit copy in one
// folder understand each other.
inline constexpr std::uint32_t kHandoverTag = 0x6D68726Bu;  // "mhrk"

// The largest block accepted, header included; far above the longest phrase
// (2 x kDisplayPhraseMaxUnits bytes) and small enough to check at once.
inline constexpr std::size_t kHandoverMaxBytes = 64 * 1024;

// The block: 8 bytes of header, "MHRK" (4D 48 52 4B), the format's version
// 1 as 16-bit little-endian, then 16 bits of zero; then the phrase as
// UTF-16LE, no terminator. An empty phrase means "just show the window".
// The phrase must be well-formed UTF-16 without U+0000; control characters
// and the like pass (the receiver makes its display phrase of it anyway).
// Nothing when the phrase is not such text or the block would be too large.
std::optional<std::string> EncodeHandover(std::u16string_view phrase);

// The phrase of a received block, or nothing when the tag is not
// kHandoverTag or the block is not exactly what EncodeHandover makes: too
// large, shorter than the header, another magic or version, reserved bits
// set, an odd byte count, a U+0000 or a surrogate without its partner.
// Every accepted block is the encoding of the phrase it yields, byte for byte.
std::optional<std::u16string> DecodeHandover(std::uint64_t tag, std::string_view bytes);

}  // namespace core
