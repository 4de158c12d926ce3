#pragma once
// A system DLL that only a rare command needs (the colour dialog, the
// printer's fonts), loaded from the system directory when that command runs
// and let go afterwards. Linking to it would load it, and all it depends
// on, into every run of the program at start-up.
#include <windows.h>

namespace forms {

// The function `name` of a loaded module as type F (a function type); null
// when the module or the function is missing.
template <typename F>
F* ModuleFunction(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class SystemLibrary {
 public:
  explicit SystemLibrary(const wchar_t* name)
      : module_(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
  ~SystemLibrary() {
    if (module_) FreeLibrary(module_);
  }
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // The function `name` of the library as type F (a function type); null
  // when the library or the function is missing.
  template <typename F>
  F* Function(const char* name) const {
    return ModuleFunction<F>(module_, name);
  }

 private:
  HMODULE module_;
};

}  // namespace forms
