#pragma once
// The hand-over between two copies of the program in one folder: the
// second sends the first its command line's phrase in a WM_COPYDATA
// message (core/handover.h) and ends.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The display phrase of a received WM_COPYDATA, or nothing when it is not
// a well-formed hand-over (any program can send the window such data). An
// empty phrase asks for the window only.
std::optional<std::u16string> ReceivedPhrase(const COPYDATASTRUCT& data);

// Sends `phrase` to the running copy's window and waits at most `timeout`
// milliseconds (not at all for a copy that hangs); true when it took it.
bool SendHandover(HWND target, std::u16string_view phrase, UINT timeout);

}  // namespace app
