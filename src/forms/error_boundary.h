#pragma once
// The one place where the program's errors stop: every window and control
// procedure, every callback the system calls and the message loop run their
// work through CallGuarded. An exception must never unwind through a system
// frame: the 32-bit build unwinds with DWARF tables, which cannot pass
// through Windows' own code, so such an exception would end the program.
#include <exception>

#include "forms/application.h"

namespace forms {

// Runs `work`; an error that escapes it is shown in the application's error
// box. False when it failed.
template <typename F>
bool CallGuarded(TApplication& application, F&& work) noexcept {
  try {
    work();
    return true;
  } catch (...) {
    application.ShowException(std::current_exception());
    return false;
  }
}

// For callbacks of enumerations (fonts, windows): the first error is kept
// and the enumeration stopped; the caller raises it again once the system
// call has returned.
class CallbackErrors {
 public:
  template <typename F>
  bool Run(F&& work) noexcept {
    if (error_) return false;
    try {
      work();
      return true;
    } catch (...) {
      error_ = std::current_exception();
      return false;
    }
  }
  void RethrowIfAny() const {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  std::exception_ptr error_;
};

}  // namespace forms
