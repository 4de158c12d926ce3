// The handler std::terminate calls until the program sets another.
//
// The static C++ runtime's own prints the name of the uncaught exception's
// type to stderr, through the runtime's demangler and printf, and then
// aborts. A GUI program has no stderr to print to, and the demangler and
// printf were a fifth of the program. The linker takes a function of the
// runtime only when nothing in the program defines it: this quiet one keeps
// the runtime's, and with it the demangler, out of the program. It aborts
// as the runtime's did after printing, so the user sees the same end.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
