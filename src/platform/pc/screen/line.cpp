// Lines: the level and upright ones as runs, the others by the shared walk (fast/line_walk.h).
#include <algorithm>

#include "platform/pc/screen/fast/line_walk.h"
#include "platform/pc/screen/fast/row_fill.h"
#include "platform/pc/screen/screen.h"

namespace pc {

void Screen::drawLine(int x1, int y1, int x2, int y2, int colour) {
  if (leftUndrawn()) return;
  if (y1 == y2) {
    const LevelLine line{x1, x2, y1};
    return drawLevelLines(std::span(&line, 1), colour);
  }
  long ax = x1, ay = y1, bx = x2, by = y2;
  if (!lines::cutToPage(ax, ay, bx, by)) return;
  // Both cut ends lie on the page, so every point between them does too. An upright line is
  // every pixel between its ends, which is what the walk plots for it.
  Page& page = pageForDrawing();
  const auto value = static_cast<std::uint8_t>(colour);
  if (ax == bx) {
    for (long y = std::min(ay, by), end = std::max(ay, by); y <= end; ++y) {
      page[y * pageWidth + ax] = value;
    }
    return;
  }
  std::uint8_t* const pixels = page.data();
  lines::walkCutLine(ax, ay, bx, by, [pixels, value](long, long, long at) { pixels[at] = value; });
}

// A level line, most of the game's (each row of a cloud), is its columns cut to the page.
void Screen::drawLevelLines(std::span<const LevelLine> lines, int colour) {
  if (leftUndrawn() || lines.empty()) return;
  std::uint8_t* const pixels = pixelsForDrawing();
  const auto value = static_cast<std::uint8_t>(colour);
  for (const LevelLine& line : lines) {
    if (line.y < 0 || line.y >= pageHeight) continue;
    const int from = std::max(std::min(line.x1, line.x2), 0);
    const int to = std::min(std::max(line.x1, line.x2), pageWidth - 1);
    if (from <= to)
      fillRow(pixels + line.y * pageWidth + from, static_cast<std::size_t>(to - from + 1), value);
  }
}

void Screen::drawLine(Real x1, Real y1, Real x2, Real y2, int colour) {
  if (leftUndrawn()) return;
  drawLine(static_cast<int>(roundHalfEven(x1)), static_cast<int>(roundHalfEven(y1)),
           static_cast<int>(roundHalfEven(x2)), static_cast<int>(roundHalfEven(y2)), colour);
}

}  // namespace pc
