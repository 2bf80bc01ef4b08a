// The brown hill band that scrolls left over the green ground strip, and its level generator.
#include "scenery/hills.h"

#include <algorithm>
#include <array>

#include "platform/pc/numbers/rounding.h"
#include "platform/pc/pc.h"

namespace scenery {
namespace {

constexpr int hillColour = 6;
constexpr int groundColour = 2;
constexpr int segmentWidth = 10;
// Level L lies on row 4 L + 125; every level from 17 on is the flat row 190.
constexpr int topRow = 125;
constexpr int flatRow = 190;
constexpr int longestRun = 15;

// One new point of the profile. The generator runs one step ahead: the point uses the level made
// by the previous call, and the level made now waits for the next point.
std::int16_t makePoint(HillGenerator& generator, pc::Random& random) {
  generateHillLevel(generator, random);
  const int point = std::min(4 * generator.hillLevel + topRow, flatRow);
  generator.hillLevel = generator.hillNextLevel;
  ++generator.hillRun;
  // A run ends after each point with chance 1/15, and after 15 points at the latest.
  const pc::Real r = random.draw();
  if (pc::floorToInt(r * 15) == 1 || generator.hillRun == longestRun) {
    generator.hillRun = 0;
  }
  return static_cast<std::int16_t>(point);
}

// Point k of the outline, at the offset.
pc::PagePoint segmentStart(const HillProfile& hills, int k) {
  return {segmentWidth * k + hills.hillOffset, hills.point[static_cast<std::size_t>(k)]};
}

}  // namespace

// The weights of the random part and of the previous level sum to less than 1, so a run drifts
// towards small levels (high hills) until a fresh run starts from a plain random level. Evaluated
// in extended precision in this order; exact halves occur (6.5, 4.5) and go to the even side.
std::int16_t hillLevelFrom(long f, std::int16_t hillRun, std::int16_t hillLevel) {
  using pc::Real;
  if (hillRun == 0) {
    return pc::to16(f);
  }
  const Real randomPart = static_cast<Real>(f * (15 - hillRun)) / 20;
  const Real previousPart = static_cast<Real>(hillRun * hillLevel) / 15;
  const Real level = (randomPart + previousPart) / pc::single(1.5f);
  return pc::to16(pc::roundHalfEven(level));
}

void generateHillLevel(HillGenerator& generator, pc::Random& random) {
  const pc::Real r = random.draw();
  const long f = pc::floorToInt(r * 40);
  generator.hillNextLevel = hillLevelFrom(f, generator.hillRun, generator.hillLevel);
}

// The generator is not reset: each game's profile goes on from where the last game left it.
void initHills(HillProfile& hills, HillGenerator& generator, pc::Random& random) {
  hills.hillOffset = 0;
  for (auto& point : hills.point) {
    point = makePoint(generator, random);
  }
}

// The offset runs 0, -1, ..., -8 and the shift comes on reaching -9, so the outline moves
// 10 pixels in 9 frames (1 pixel on 8 of them, 2 on the ninth).
void drawHills(HillProfile& hills, HillGenerator& generator, const DrawingSurface& surface,
               pc::Pc& pc) {
  pc::Screen& screen = pc.screen;
  // The outline at this frame's offset, before the scroll.
  std::array<pc::PagePoint, hillPointCount> outline;
  for (int k = 0; k < hillPointCount; ++k)
    outline[static_cast<std::size_t>(k)] = segmentStart(hills, k);
  --hills.hillOffset;
  if (hills.hillOffset == -(segmentWidth - 1)) {
    hills.hillOffset = 0;
    std::copy(hills.point.begin() + 1, hills.point.end(), hills.point.begin());
    hills.point[hillPointCount - 1] = makePoint(generator, pc.random);
  }
  // The outline never comes below row 190, so row 193 lies inside the band closed by row 194.
  // The outline and the closing row are of one colour, so the order they are drawn in leaves
  // the same picture.
  const int width = surface.screenWidth;
  const int height = surface.screenHeight;
  screen.drawLine(0, height - 6, width, height - 6, hillColour);
  screen.fillUnderPolyline(outline, height - 7, hillColour);
}

// Rows 195 to 199; the box's far corner lies just off the page.
void drawGround(const DrawingSurface& surface, pc::Screen& screen) {
  const int width = surface.screenWidth;
  const int height = surface.screenHeight;
  screen.fillBox(0, height, width, height - 5, groundColour);
}

}  // namespace scenery
