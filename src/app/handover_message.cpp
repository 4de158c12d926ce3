/*
 * Both ends of the WM_COPYDATA exchange: one encodes a phrase and waits for the window's answer,
 * the other checks the block, decodes it and makes it a display phrase.
 */
#include "app/handover_message.h"

#include "core/display_phrase.h"
#include "core/handover.h"

namespace app {

std::optional<std::u16string> ReceivedPhrase(const COPYDATASTRUCT& data) {
  // The size is looked at before the bytes: a block too large is not read.
  if (data.dwData != core::kHandoverTag || data.cbData > core::kHandoverMaxBytes) return std::nullopt;
  // An empty block may come without a pointer; bytes that are announced must have one.
  if (data.cbData > 0 && !data.lpData) return std::nullopt;
  const std::string_view bytes(static_cast<const char*>(data.lpData), data.cbData);
  const auto phrase = core::DecodeHandover(data.dwData, bytes);
  if (!phrase) return std::nullopt;
  return core::DisplayPhrase(*phrase);
}

bool SendHandover(HWND target, std::u16string_view phrase, UINT timeout) {
  const auto bytes = core::EncodeHandover(phrase);
  if (!bytes) return false;
  COPYDATASTRUCT data{};
  data.dwData = core::kHandoverTag;
  data.cbData = static_cast<DWORD>(bytes->size());
  data.lpData = const_cast<char*>(bytes->data());
  DWORD_PTR taken = FALSE;
  if (!SendMessageTimeoutW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, timeout,
                           &taken)) {
    return false;
  }
  // Delivery alone is not enough: a window that leaves the message unhandled answers 0, which
  // counts as not taken.
  return taken == TRUE;
}

}  // namespace app
