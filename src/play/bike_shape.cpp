// The bike's outline and wheels. The outline's strokes share one colour, so their order does not
// matter; the outline with its fill, then the wheels, then the eyes are drawn in that order,
// which decides what covers what.
#include "play/bike_shape.h"

#include <array>
#include <vector>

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

constexpr pc::ShapePoint down(Offset offset) {
  return {offset.dx, -offset.dy};
}

constexpr int rimColour = 7;
constexpr int discColour = 8;

}  // namespace

// The outline's points turned to rows downward from the base. Its strokes all have one colour,
// so the order they are drawn in does not matter.
const BikeOutline& bikeOutline() {
  static const std::vector<pc::ShapeStroke> strokes = [] {
    std::vector<pc::ShapeStroke> made;
    for (const auto& stroke : openingStrokes) made.push_back({down(stroke[0]), down(stroke[1])});
    for (std::size_t i = 1; i < outlinePath.size(); ++i) {
      made.push_back({down(outlinePath[i - 1]), down(outlinePath[i])});
    }
    return made;
  }();
  static const std::array<pc::ShapePoint, 1> dots{down(dot)};
  static const BikeOutline outline{strokes, dots, down(fillSeed)};
  return outline;
}

void drawWheel(pc::Screen& screen, int cx, int cy) {
  screen.drawFilledCircle(cx, cy, 7.0f, rimColour, discColour);
  screen.drawCircle(cx, cy, 2.0f, rimColour);
}

void drawBike(pc::Screen& screen, int x, int base, const BikeLook& look) {
  const BikeOutline& outline = bikeOutline();
  screen.drawOutlineShape(outline.strokes, outline.dots, outline.seed, x, base, look.outline,
                          look.fill, look.border);
  drawWheel(screen, x + 10, base - 7);
  drawWheel(screen, x + 40, base - 7);
  screen.setPixel(x + look.eyeColumn, base - 27, look.eyes);
  screen.setPixel(x + look.eyeColumn - 3, base - 27, look.eyes);
}

}  // namespace play
