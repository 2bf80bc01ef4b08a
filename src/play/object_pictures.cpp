#include "play/object_pictures.h"

#include <array>

#include "platform/pc/screen/screen.h"
#include "play/bike_shape.h"

namespace play {

namespace {

constexpr int rockColour = 8;
constexpr int hawkBody = 8;
constexpr int hawkWing = 1;

struct Stroke {
  int colour;
  int dy;
  int fromDx;
  int toDx;
};

// Rows from the bottom up; each line left to right.
constexpr std::array<Stroke, 3> rockStrokes{{
    {rockColour, 1, 1, 13},
    {rockColour, 2, 2, 12},
    {rockColour, 3, 3, 11},
}};

// The whole hawk lies left of objectX. The blue strokes come after the grey body rows they
// overwrite, so the order matters.
constexpr std::array<Stroke, 14> hawkStrokes{{
    {hawkBody, 1, -56, -20},
    {hawkBody, 2, -55, -20},
    {hawkBody, 3, -54, -20},
    {hawkBody, 4, -53, -20},
    {hawkBody, 5, -52, -20},
    {hawkBody, 6, -51, -20},
    {hawkBody, 7, -50, -20},
    {hawkWing, 5, -52, -45},
    {hawkWing, 6, -51, -45},
    {hawkWing, 7, -50, -45},
    {hawkBody, 8, -30, -20},
    {hawkBody, 9, -29, -20},
    {hawkBody, 10, -28, -20},
    {hawkBody, 11, -27, -20},
}};

template <std::size_t n>
void drawStrokes(pc::Screen& screen, int x, int base, const std::array<Stroke, n>& strokes) {
  for (const Stroke& s : strokes) {
    screen.drawLine(x + s.fromDx, base - s.dy, x + s.toDx, base - s.dy, s.colour);
  }
}

// Cycle and cycle shooter: the rider's bike in the enemy's colours, with grey eyes two columns
// further left.
constexpr BikeLook cycleLook{4, 4, 4, 8, 26};
constexpr BikeLook shooterLook{3, 9, 3, 8, 26};

}  // namespace

void drawObject(const CurrentObject& object, pc::Screen& screen) {
  const int x = object.objectX;
  const int base = static_cast<std::int16_t>(roadRow - object.objectHeight);
  switch (object.objectKind) {
    case 1: drawWheel(screen, x + 8, base - 7); break;
    case 2: drawStrokes(screen, x, base, rockStrokes); break;
    case 3: drawStrokes(screen, x, base, hawkStrokes); break;
    case 4: drawBike(screen, x, base, cycleLook); break;
    case 5: drawBike(screen, x, base, shooterLook); break;
    default: break;
  }
}

}  // namespace play
