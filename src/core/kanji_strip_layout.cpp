#include "core/kanji_strip_layout.h"

#include <algorithm>

namespace core {

int KanjiStripHeight(int clientHeight, int minimumHeight) {
  if (clientHeight <= 0) return 0;
  return std::min(std::max(clientHeight / 6, minimumHeight), clientHeight / 2);
}

KanjiStripGrid KanjiStripLayout(std::size_t lineCount, int stripHeight, int minimumLineHeight) {
  if (lineCount == 0) return {};
  const int count = static_cast<int>(std::min<std::size_t>(lineCount, 1024));
  const int fitting = minimumLineHeight > 0 ? stripHeight / minimumLineHeight : count;
  const int rows = std::clamp(fitting, 1, count);
  const int columns = (count + rows - 1) / rows;
  // As few rows as the columns need: no row is left empty.
  return {(count + columns - 1) / columns, columns};
}

}  // namespace core
