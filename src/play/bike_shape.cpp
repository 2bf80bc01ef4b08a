// The bike's strokes and wheel, drawn in the order that decides which pixels overlap.
#include "play/bike_shape.h"

#include <array>

#include "platform/pc/screen.h"

namespace play {

namespace {

struct Offset {
  int dx;
  int dy;
};

// The three strokes that open the outline at the back of the bike, then the dot, then the rest
// of the outline as one path; drawn in exactly this order.
constexpr std::array<std::array<Offset, 2>, 3> openingStrokes{{
    {{{20, 12}, {10, 16}}},
    {{{0, 12}, {10, 16}}},
    {{{0, 12}, {10, 22}}},
}};
constexpr Offset dot{3, 14};
constexpr std::array<Offset, 12> outlinePath{{
    {10, 22}, {20, 22}, {22, 30}, {30, 30}, {32, 22}, {40, 22},
    {50, 12}, {40, 16}, {30, 12}, {30, 7}, {20, 7}, {20, 12},
}};

constexpr int rimColour = 7;
constexpr int discColour = 8;

// The outline in one colour, unfilled.
void drawBikeOutline(pc::Screen& screen, int x, int base, int colour) {
  for (const auto& stroke : openingStrokes) {
    screen.drawLine(x + stroke[0].dx, base - stroke[0].dy, x + stroke[1].dx, base - stroke[1].dy,
                    colour);
  }
  screen.setPixel(x + dot.dx, base - dot.dy, colour);
  for (std::size_t i = 1; i < outlinePath.size(); ++i) {
    screen.drawLine(x + outlinePath[i - 1].dx, base - outlinePath[i - 1].dy, x + outlinePath[i].dx,
                    base - outlinePath[i].dy, colour);
  }
}

}  // namespace

void drawWheel(pc::Screen& screen, int cx, int cy) {
  screen.drawFilledCircle(cx, cy, 7.0f, rimColour, discColour);
  screen.drawCircle(cx, cy, 2.0f, rimColour);
}

void drawBike(pc::Screen& screen, int x, int base, const BikeLook& look) {
  drawBikeOutline(screen, x, base, look.outline);
  screen.floodFill(x + 25, base - 12, look.fill, look.border);
  drawWheel(screen, x + 10, base - 7);
  drawWheel(screen, x + 40, base - 7);
  screen.setPixel(x + look.eyeColumn, base - 27, look.eyes);
  screen.setPixel(x + look.eyeColumn - 3, base - 27, look.eyes);
}

}  // namespace play
