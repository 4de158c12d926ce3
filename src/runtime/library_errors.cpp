// How the C++ library's containers and strings report a request they cannot
// carry out: no memory, a length beyond their maximum, a position past the
// end, a null pointer for a string.
//
// The runtime's own versions of these functions sit in one object with
// every standard exception class, whose constructors keep their message in
// the runtime's old reference-counted std::string. Linking that object
// brought in the whole old string, the whole new one and std::random_device
// (which the old string's object refers to): 50 KiB of the 64-bit program
// and 85 KiB of the 32-bit one. The linker takes a function of the runtime
// only when nothing in the program defines it, so the program defines the
// few that its use of the library calls. They throw what the user saw
// before: std::bad_alloc as it was, and for the others an exception whose
// what() is the library's own message, which the error box shows.
//
// Catch these as std::exception, not as std::logic_error or its kin.
// Should a new use of the library call another of these functions, the
// linker takes the runtime's object again and stops at "multiple
// definition": add the function here.
#include <bits/functexcept.h>

#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>

namespace {

// The message lives in the object: it may be thrown when memory has run out.
class LibraryError : public std::exception {
 public:
  const char* what() const noexcept override { return message_; }

  void Append(char c) {
    if (length_ + 1 < sizeof(message_)) {
      message_[length_++] = c;
      message_[length_] = '\0';
    }
  }
  void Append(const char* text) {
    while (*text) Append(*text++);
  }
  void AppendDecimal(std::size_t value) {
    char digits[24];
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count != 0) Append(digits[--count]);
  }

 private:
  char message_[256] = {};
  std::size_t length_ = 0;
};

[[noreturn]] void ThrowLibraryError(const char* message) {
  LibraryError error;
  error.Append(message);
  throw error;
}

}  // namespace

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }

void __throw_bad_array_new_length() { throw bad_array_new_length(); }

void __throw_length_error(const char* message) { ThrowLibraryError(message); }

void __throw_logic_error(const char* message) { ThrowLibraryError(message); }

// The library's formats use %s, %zu and %% only, the conversions its own
// formatter for these messages knows.
void __throw_out_of_range_fmt(const char* format, ...) {
  LibraryError error;
  va_list arguments;
  va_start(arguments, format);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      error.Append(*p);
    } else if (p[1] == 's') {
      error.Append(va_arg(arguments, const char*));
      ++p;
    } else if (p[1] == 'z' && p[2] == 'u') {
      error.AppendDecimal(va_arg(arguments, std::size_t));
      p += 2;
    } else if (p[1] == '%') {
      error.Append('%');
      ++p;
    } else {
      error.Append('%');
    }
  }
  va_end(arguments);
  throw error;
}

}  // namespace std
