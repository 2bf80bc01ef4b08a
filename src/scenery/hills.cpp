// The brown hill band that scrolls left over the green ground strip, and its level generator.
#include "scenery/hills.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/pc/numbers/rounding.h"
#include "platform/pc/pc.h"

namespace scenery {
namespace {

constexpr int hillColour = 6;
constexpr int groundColour = 2;
constexpr int segmentWidth = 10;
constexpr int lastSegment = hillPointCount - 2;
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

struct Point {
  int x, y;
};

// Point k of the outline, at the offset.
Point segmentStart(const HillProfile& hills, int k) {
  return {segmentWidth * k + hills.hillOffset, hills.point[static_cast<std::size_t>(k)]};
}

constexpr int firstMiddleSegment = 1, lastMiddleSegment = 30;

void fillOutlineCache(HillOutlineCache& cache, const HillProfile& hills) {
  cache.points = hills.point;
  cache.filled = true;
  cache.runs = pc::ColumnRuns{};
  cache.usable = true;
  for (int k = firstMiddleSegment; k <= lastMiddleSegment + 1; ++k) {
    const int row = hills.point[static_cast<std::size_t>(k)];
    cache.usable &= row >= 0 && row < pc::pageHeight;
  }
  for (int k = firstMiddleSegment; k <= lastMiddleSegment && cache.usable; ++k) {
    cache.usable =
        pc::addLineRuns(cache.runs, segmentWidth * k, hills.point[static_cast<std::size_t>(k)],
                        segmentWidth * (k + 1), hills.point[static_cast<std::size_t>(k + 1)]);
  }
}

// The runs of the whole outline at the current offset: the middle segments from the cache,
// shifted, and the end segments, cut by the page's edges, drawn anew. False when the outline is
// not one run per column, or the cache cannot stand for its middle.
bool outlineRuns(HillProfile& hills, pc::ColumnRuns& runs) {
  HillOutlineCache& cache = hills.outline;
  if (!cache.filled || cache.points != hills.point) fillOutlineCache(cache, hills);
  const int offset = hills.hillOffset;
  if (!cache.usable || offset > 0 || offset < -(segmentWidth - 2)) return false;
  // Column x takes the cache's column x - offset, for the columns the cache has.
  const auto shift = static_cast<std::size_t>(-offset);
  const std::size_t kept = pc::pageWidth - shift;
  std::memcpy(runs.first.data(), cache.runs.first.data() + shift, kept);
  std::memcpy(runs.last.data(), cache.runs.last.data() + shift, kept);
  for (const int k : {0, lastMiddleSegment + 1, lastMiddleSegment + 2}) {
    const Point a = segmentStart(hills, k), b = segmentStart(hills, k + 1);
    if (!pc::addLineRuns(runs, a.x, a.y, b.x, b.y)) return false;
  }
  return true;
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
  // Every row the outline touches lies between its highest and lowest points, cut ends included.
  const int highest = *std::min_element(hills.point.begin(), hills.point.end());
  // The outline as runs per column where it is one run in each; else its lines, drawn now.
  pc::ColumnRuns runs;
  const bool asRuns = outlineRuns(hills, runs);
  if (!asRuns) {
    for (int k = 0; k <= lastSegment; ++k) {
      const Point a = segmentStart(hills, k), b = segmentStart(hills, k + 1);
      screen.drawLine(a.x, a.y, b.x, b.y, hillColour);
    }
  }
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
  if (asRuns) {
    screen.fillUnderRuns(runs, highest, height - 7, hillColour);
  } else {
    screen.fillUnderOutline(highest, height - 7, hillColour);
  }
}

// Rows 195 to 199; the box's far corner lies just off the page.
void drawGround(const DrawingSurface& surface, pc::Screen& screen) {
  const int width = surface.screenWidth;
  const int height = surface.screenHeight;
  screen.fillBox(0, height, width, height - 5, groundColour);
}

}  // namespace scenery
