/*
 * Fills an area by whole horizontal runs, starting with the run around the given pixel. A stack
 * holds spreads, each a span of columns, the row it came from and a direction. Each run that
 * touches the span in the next row is widened to the border colour or page edge, then coloured.
 * Only a run where a pixel changed pushes more spreads, so the work ends.
 */
#include "support/plain_fill.h"

#include <cstdint>
#include <vector>

namespace testing_support {

using pc::Page;
using pc::pageHeight;
using pc::pageWidth;

namespace {

struct PlainSpread {
  int left, right, y, direction;
};

}  // namespace

void plainFill(Page& page, int x, int y, int fillColour, int borderColour) {
  if (x < 0 || x >= pageWidth || y < 0 || y >= pageHeight) return;
  const auto fill = static_cast<std::uint8_t>(fillColour);
  const auto border = static_cast<std::uint8_t>(borderColour);
  auto at = [&page](int px, int py) -> std::uint8_t& { return page[py * pageWidth + px]; };
  if (at(x, y) == border) return;
  int left = x;
  while (left > 0 && at(left - 1, y) != border) --left;
  int right = x;
  while (right < pageWidth - 1 && at(right + 1, y) != border) ++right;
  for (int px = left; px <= right; ++px) at(px, y) = fill;
  // The first run spreads both ways even if it already had the fill colour.
  std::vector<PlainSpread> pending{{left, right, y, -1}, {left, right, y, +1}};
  while (!pending.empty()) {
    const PlainSpread from = pending.back();
    pending.pop_back();
    const int row = from.y + from.direction;
    if (row < 0 || row >= pageHeight) continue;
    int px = from.left;
    while (px <= from.right) {
      if (at(px, row) == border) {
        ++px;
        continue;
      }
      int runLeft = px;
      while (runLeft > 0 && at(runLeft - 1, row) != border) --runLeft;
      int runRight = px;
      while (runRight < pageWidth - 1 && at(runRight + 1, row) != border) ++runRight;
      bool changed = false;
      for (int q = runLeft; q <= runRight; ++q) {
        if (at(q, row) != fill) {
          at(q, row) = fill;
          changed = true;
        }
      }
      if (changed) {
        pending.push_back({runLeft, runRight, row, from.direction});
        // Parts beyond the parent's span also look back: from a parent of 10 to 20, a run of 5 to
        // 25 sends back 5 to 9 and 21 to 25.
        if (runLeft < from.left) pending.push_back({runLeft, from.left - 1, row, -from.direction});
        if (runRight > from.right) {
          pending.push_back({from.right + 1, runRight, row, -from.direction});
        }
      }
      px = runRight + 1;
    }
  }
}

}  // namespace testing_support
