#include "draw/pointer_input.h"

#include "forms/system_library.h"

namespace draw {

PointerInput::PointerInput() {
  // user32 is loaded in every process with a window: no library to hold.
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  getType_ = forms::ModuleFunction<GetPointerTypeFunction>(user32, "GetPointerType");
  getPenInfo_ = forms::ModuleFunction<GetPointerPenInfoFunction>(user32, "GetPointerPenInfo");
}

std::optional<PointerContact> PointerInput::PenOrTouch(UINT32 pointerId, LPARAM lParam) const {
  if (!getType_) return std::nullopt;
  POINTER_INPUT_TYPE type = PT_POINTER;
  if (!getType_(pointerId, &type) || (type != PT_PEN && type != PT_TOUCH)) return std::nullopt;
  PointerContact contact;
  contact.screen = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  POINTER_PEN_INFO pen{};
  if (type == PT_PEN && getPenInfo_ && getPenInfo_(pointerId, &pen) && (pen.penMask & PEN_MASK_PRESSURE)) {
    contact.pressure = static_cast<float>(pen.pressure) / 1024.0f;
  }
  return contact;
}

bool FromPenOrTouch() {
  // The signature Windows puts in a mouse message's extra information when
  // it made the message from a pen or a touch.
  constexpr LPARAM kSignatureMask = static_cast<LPARAM>(0xFFFFFF00);
  constexpr LPARAM kPenOrTouch = static_cast<LPARAM>(0xFF515700);
  return (GetMessageExtraInfo() & kSignatureMask) == kPenOrTouch;
}

}  // namespace draw
