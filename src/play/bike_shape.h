#pragma once
// The bike picture the rider and the enemy cycles share, and its wheel, which is also the tire.
// Points are given as offsets (dx, dy) from a picture's origin: screen column x + dx, screen row
// base - dy, so dy counts upward.

#include <span>

#include "platform/pc/screen/screen.h"

namespace play {

// A dark grey disc with a light grey rim (radius 7) and a light grey ring of radius 2 round its
// centre (cx, cy), in screen pixels. A centre off the page leaves the disc unfilled.
void drawWheel(pc::Screen& screen, int cx, int cy);

// The colours of one bike: its outline, the fill of its inside and the border that fill stops
// at, and the two eye pixels, the right one at eyeColumn and the left one three columns before.
struct BikeLook {
  int outline;
  int fill;
  int border;
  int eyes;
  int eyeColumn;
};

// The bike's outline for the display: its strokes, the dot and the fill's seed, as offsets with
// rows downward from the base.
struct BikeOutline {
  std::span<const pc::ShapeStroke> strokes;
  std::span<const pc::ShapePoint> dots;
  pc::ShapePoint seed;
};
const BikeOutline& bikeOutline();

// The closed outline with the dot at (3, 14), the inside filled from (25, 12), the wheels at
// (10, 7) and (40, 7), the eyes on row 27; in this order.
void drawBike(pc::Screen& screen, int x, int base, const BikeLook& look);

}  // namespace play
