#include "play/object_pictures.h"

#include <array>

#include "play/bike_shape.h"
#include "shell/program.h"

namespace play {

namespace {

constexpr int rockColour = 8;
constexpr int hawkBody = 8;
constexpr int hawkWing = 1;
constexpr int eyeColour = 8;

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

// Cycle and cycle shooter: the rider's shape in the enemy's colours, with grey eyes.
void drawCycle(pc::Screen& screen, int x, int base, int outline, int fill, int border) {
  drawBikeOutline(screen, x, base, outline);
  screen.floodFill(x + 25, base - 12, fill, border);
  drawWheel(screen, x + 10, base - 7);
  drawWheel(screen, x + 40, base - 7);
  screen.setPixel(x + 26, base - 27, eyeColour);
  screen.setPixel(x + 23, base - 27, eyeColour);
}

}  // namespace

void drawObject(shell::Program& program, int kind) {
  pc::Screen& screen = program.pc.screen;
  const int x = program.play.object.objectX;
  const int base = static_cast<std::int16_t>(195 - program.play.object.objectHeight);
  switch (kind) {
    case 1:
      drawWheel(screen, x + 8, base - 7);
      break;
    case 2:
      drawStrokes(screen, x, base, rockStrokes);
      break;
    case 3:
      drawStrokes(screen, x, base, hawkStrokes);
      break;
    case 4:
      drawCycle(screen, x, base, 4, 4, 4);
      break;
    case 5:
      drawCycle(screen, x, base, 3, 9, 3);
      break;
    default:
      break;
  }
}

}  // namespace play
