#pragma once
// Pen and touch through the pointer messages of Windows 8 and later. The
// functions that read a pointer are found at run time: the program runs on
// systems without them (and Wine has only some), where no pointer message
// comes either.
#include <windows.h>

#include <optional>

namespace draw {

struct PointerContact {
  POINT screen{};
  // 0 to 1 where a pen reports it; none for touch and pens without.
  std::optional<float> pressure;
};

class PointerInput {
 public:
  PointerInput();
  // Whether `pointerId` is a pen or a finger (the mouse, with pointer
  // messages turned on for it, is taken through its own messages); its
  // contact then.
  std::optional<PointerContact> PenOrTouch(UINT32 pointerId, LPARAM lParam) const;

 private:
  using GetPointerTypeFunction = BOOL WINAPI(UINT32, POINTER_INPUT_TYPE*);
  using GetPointerPenInfoFunction = BOOL WINAPI(UINT32, POINTER_PEN_INFO*);
  GetPointerTypeFunction* getType_ = nullptr;
  GetPointerPenInfoFunction* getPenInfo_ = nullptr;
};

// A mouse message the system made from a pen or a touch (the pointer
// messages bring that input already).
bool FromPenOrTouch();

}  // namespace draw
