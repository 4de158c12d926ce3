#include "app/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "core/display_phrase.h"
#include "forms/code_page.h"

namespace app {
namespace {

class ArgumentList {
 public:
  explicit ArgumentList(const wchar_t* commandLine) : arguments_(CommandLineToArgvW(commandLine, &count_)) {}
  ~ArgumentList() {
    if (arguments_) LocalFree(arguments_);
  }
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;
  int Count() const { return arguments_ ? count_ : 0; }
  const wchar_t* operator[](int index) const { return arguments_[index]; }

 private:
  int count_ = 0;
  LPWSTR* arguments_;
};

}  // namespace

std::u16string CommandLinePhrase(const wchar_t* commandLine) {
  // An empty command line would give the program's own path as the first
  // argument: there are no words then.
  if (!commandLine || !*commandLine) return {};
  const ArgumentList arguments(commandLine);
  std::vector<std::u16string> words;
  for (int i = 1; i < arguments.Count(); ++i) words.push_back(forms::ToU16(arguments[i]));
  const std::vector<std::u16string_view> views(words.begin(), words.end());
  return core::DisplayPhraseFromArguments(views);
}

}  // namespace app
