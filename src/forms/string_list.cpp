/*
 * Each edit changes the vector first and then calls OnChange, so a handler reads the new contents;
 * an ignored Delete or a Clear of an empty list gives no notice.
 */
#include "forms/string_list.h"

namespace forms {

void TStringList::Add(std::wstring_view text) {
  strings_.emplace_back(text);
  Changed();
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  strings_.erase(strings_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  if (strings_.empty()) return;
  strings_.clear();
  Changed();
}

void TStringList::Assign(std::vector<std::wstring> strings) {
  strings_ = std::move(strings);
  Changed();
}

void TStringList::Changed() {
  if (OnChange) OnChange();
}

}  // namespace forms
