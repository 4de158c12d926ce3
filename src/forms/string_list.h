#pragma once
// An ordered list of strings that tells its owner of every change, as the
// name lists of the font combo box need.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class TStringList {
 public:
  const std::vector<std::wstring>& Strings() const { return strings_; }
  int Count() const { return static_cast<int>(strings_.size()); }
  const std::wstring& operator[](int index) const { return strings_.at(static_cast<std::size_t>(index)); }

  void Add(std::wstring_view text);
  // An index outside the list is ignored.
  void Delete(int index);
  void Clear();
  // Replaces the contents with one notice, even when they stay the same.
  void Assign(std::vector<std::wstring> strings);
  // Same count and the same strings in the same places, case-sensitively.
  bool SameContents(const std::vector<std::wstring>& strings) const { return strings_ == strings; }

  // Called after every change of the contents.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::vector<std::wstring> strings_;
};

}  // namespace forms
