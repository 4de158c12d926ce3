// Where the character's facts go under the big text: how high the strip is,
// and how its lines share it.
#pragma once

#include <cstddef>

namespace core {

// The strip's height in a client area `clientHeight` pixels high: about a
// sixth of it, never less than `minimumHeight` (one line of the smallest
// readable font), and never more than half the client area, which the big
// text keeps even in a very low window. Never negative.
int KanjiStripHeight(int clientHeight, int minimumHeight);

struct KanjiStripGrid {
  int rows = 0;
  int columns = 0;
  friend bool operator==(const KanjiStripGrid&, const KanjiStripGrid&) = default;
};

// How `lineCount` lines share a strip `stripHeight` pixels high when a line
// needs `minimumLineHeight`: one under another while they fit; otherwise
// side by side, in as few columns as the rows that fit (at least one)
// allow, and no more rows than those columns need. Lines are placed in
// reading order: left to right, then the next row.
KanjiStripGrid KanjiStripLayout(std::size_t lineCount, int stripHeight, int minimumLineHeight);

}  // namespace core
