#pragma once
// Errors that reach the user. Handlers do not catch them: the application
// object shows them in its error box and goes on running.
#include <exception>
#include <string>

namespace forms {

class Error : public std::exception {
 public:
  explicit Error(std::wstring message) : message_(std::move(message)) {}
  const std::wstring& Message() const { return message_; }
  const char* what() const noexcept override { return "forms::Error"; }

 private:
  std::wstring message_;
};

// Formats a message with one %s, as the platform's error texts have.
std::wstring FormatMessageWithPath(std::wstring_view pattern, std::wstring_view path);

}  // namespace forms
