// A figure of strokes and dots, filled from its seed.
#include "platform/pc/screen/screen.h"

namespace pc {

// Strokes, dots and seed are all offsets from (x, y).
void Screen::drawOutlineShape(std::span<const ShapeStroke> strokes,
                              std::span<const ShapePoint> dots, ShapePoint seed, int x, int y,
                              int colour, int fillColour, int borderColour) {
  if (leftUndrawn()) return;
  for (const ShapeStroke& stroke : strokes) {
    drawLine(x + stroke.from.dx, y + stroke.from.dy, x + stroke.to.dx, y + stroke.to.dy, colour);
  }
  for (const ShapePoint& dot : dots) plot(x + dot.dx, y + dot.dy, colour);
  // Must come last, since the fill finds its bounds in pixels already on the page; a seed off the
  // page or on a borderColour pixel fills nothing.
  floodFill(x + seed.dx, y + seed.dy, fillColour, borderColour);
}

}  // namespace pc
