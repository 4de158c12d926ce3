#pragma once
// The name lists of a font name combo box as the catalogue routines take
// them.
#include <string>
#include <vector>

#include "forms/string_list.h"

namespace fontcombo {

std::vector<std::u16string> FaceNamesOf(const forms::TStringList& list);

// Deletes from `target` the first entry equal (CompareFontNames) to each
// name of `names`. `target`'s change notice stays silent meanwhile, so two
// lists that remove from each other on change do not call each other.
void RemoveFontNames(forms::TStringList& target, const forms::TStringList& names);

}  // namespace fontcombo
