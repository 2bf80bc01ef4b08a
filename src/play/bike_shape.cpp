// The bike's outline and wheels. The outline's strokes share one colour, so their order does not
// matter; the outline with its fill, then the wheels, then the eyes are drawn in that order,
// which decides what covers what.
#include "play/bike_shape.h"

#include <array>
#include <vector>

#include "platform/pc/screen/outline_shape.h"
#include "platform/pc/screen/screen.h"

namespace play {

namespace {

struct Offset {
  int dx;
  int dy;
};

// The three strokes that open the outline at the back of the bike, the dot, and the rest of the
// outline as one path.
constexpr std::array<std::array<Offset, 2>, 3> openingStrokes{{
    {{{20, 12}, {10, 16}}},
    {{{0, 12}, {10, 16}}},
    {{{0, 12}, {10, 22}}},
}};
constexpr Offset dot{3, 14};
constexpr Offset fillSeed{25, 12};
constexpr std::array<Offset, 12> outlinePath{{
    {10, 22},
    {20, 22},
    {22, 30},
    {30, 30},
    {32, 22},
    {40, 22},
    {50, 12},
    {40, 16},
    {30, 12},
    {30, 7},
    {20, 7},
    {20, 12},
}};

constexpr int rimColour = 7;
constexpr int discColour = 8;

// The outline as one shape, its points turned to rows downward from the base, filled from
// (25, 12). Its strokes all have one colour, so the order they are drawn in does not matter.
pc::OutlineShape makeBikeShape() {
  std::vector<pc::OutlineShape::Stroke> strokes;
  auto down = [](Offset offset) { return pc::OutlineShape::Point{offset.dx, -offset.dy}; };
  for (const auto& stroke : openingStrokes) strokes.push_back({down(stroke[0]), down(stroke[1])});
  for (std::size_t i = 1; i < outlinePath.size(); ++i) {
    strokes.push_back({down(outlinePath[i - 1]), down(outlinePath[i])});
  }
  const std::array<pc::OutlineShape::Point, 1> dots{down(dot)};
  return pc::OutlineShape(strokes, dots, down(fillSeed));
}

const pc::OutlineShape& bikeShape() {
  static const pc::OutlineShape shape = makeBikeShape();
  return shape;
}

}  // namespace

void drawWheel(pc::Screen& screen, int cx, int cy) {
  screen.drawFilledCircle(cx, cy, 7.0f, rimColour, discColour);
  screen.drawCircle(cx, cy, 2.0f, rimColour);
}

void drawBike(pc::Screen& screen, int x, int base, const BikeLook& look) {
  screen.drawOutlineShape(bikeShape(), x, base, look.outline, look.fill, look.border);
  drawWheel(screen, x + 10, base - 7);
  drawWheel(screen, x + 40, base - 7);
  screen.setPixel(x + look.eyeColumn, base - 27, look.eyes);
  screen.setPixel(x + look.eyeColumn - 3, base - 27, look.eyes);
}

}  // namespace play
