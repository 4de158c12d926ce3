#include "forms/common_controls.h"

#include <type_traits>

#include "forms/system_library.h"

namespace forms {
namespace {

struct CommonControlFunctions {
  decltype(&::InitCommonControlsEx) init = nullptr;
  decltype(&::SetWindowSubclass) setSubclass = nullptr;
  decltype(&::RemoveWindowSubclass) removeSubclass = nullptr;
  decltype(&::DefSubclassProc) defSubclassProc = nullptr;
};

template <typename F>
void Find(HMODULE library, const char* name, F& function) {
  function = ModuleFunction<std::remove_pointer_t<F>>(library, name);
  if (!function) FatalAppExitW(0, L"comctl32.dll");
}

CommonControlFunctions Load() {
  // Not freed: the controls' windows use it until the process ends. The
  // manifest's activation context picks version 6.
  const HMODULE library = LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!library) FatalAppExitW(0, L"comctl32.dll");
  CommonControlFunctions functions;
  Find(library, "InitCommonControlsEx", functions.init);
  Find(library, "SetWindowSubclass", functions.setSubclass);
  Find(library, "RemoveWindowSubclass", functions.removeSubclass);
  Find(library, "DefSubclassProc", functions.defSubclassProc);
  INITCOMMONCONTROLSEX standard{sizeof(standard), ICC_STANDARD_CLASSES};
  functions.init(&standard);
  return functions;
}

// Controls are made and used by the thread of the windows only: no lock.
// (A function's static would bring in the runtime's thread-safe guard.)
CommonControlFunctions loaded;

const CommonControlFunctions& Functions() {
  if (!loaded.init) loaded = Load();
  return loaded;
}

}  // namespace

void InitCommonControls(DWORD classes) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), classes};
  Functions().init(&icc);
}

BOOL SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  return Functions().setSubclass(window, procedure, id, data);
}

BOOL RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  return Functions().removeSubclass(window, procedure, id);
}

LRESULT DefaultSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Functions().defSubclassProc(window, message, wParam, lParam);
}

}  // namespace forms
