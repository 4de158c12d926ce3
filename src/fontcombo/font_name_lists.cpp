/*
 * Converts the control's name lists to the UTF-16 strings the catalogue routines work on, and
 * removes one list's names from another. The removal runs on a converted copy, and the target is
 * rewritten only if the copy became shorter.
 */
#include "fontcombo/font_name_lists.h"

#include <utility>

#include "core/font_catalogue.h"
#include "fontcombo/font_name_compare.h"
#include "forms/code_page.h"

namespace fontcombo {
namespace {

// Holds a list's change handler aside and puts it back, also when the
// removal throws.
class SilencedList {
 public:
  explicit SilencedList(forms::TStringList& list) : list_(list), handler_(std::exchange(list.OnChange, nullptr)) {}
  // Works through a reference, so the list must outlive this object.
  ~SilencedList() { list_.OnChange = std::move(handler_); }
  SilencedList(const SilencedList&) = delete;
  SilencedList& operator=(const SilencedList&) = delete;

 private:
  forms::TStringList& list_;
  std::function<void()> handler_;
};

}  // namespace

std::vector<std::u16string> FaceNamesOf(const forms::TStringList& list) {
  std::vector<std::u16string> names;
  names.reserve(list.Strings().size());
  for (const std::wstring& name : list.Strings()) names.push_back(forms::ToU16(name));
  return names;
}

void RemoveFontNames(forms::TStringList& target, const forms::TStringList& names) {
  std::vector<std::u16string> kept = FaceNamesOf(target);
  const std::size_t before = kept.size();
  core::RemoveFontNames(kept, FaceNamesOf(names), &CompareFontNames);
  // Names are only ever deleted, so an equal count means nothing matched and the target needs no
  // write.
  if (kept.size() == before) return;
  std::vector<std::wstring> result;
  result.reserve(kept.size());
  for (const std::u16string& name : kept) result.push_back(forms::FromU16(name));
  // Silenced only once the result is complete, just around the write.
  SilencedList silenced(target);
  target.Assign(std::move(result));
}

}  // namespace fontcombo
