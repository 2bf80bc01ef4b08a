// The clouds' rows are looked up rather than worked out per frame; these cases hold the drawn
// pixels to the plain per-row evaluation for every size a cloud can have and every column a
// cloud passes through (and a little beyond), so that no rounding of a span's ends can move.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/pc/numbers/rounding.h"
#include "scenery/clouds.h"
#include "scenery/scenery_fixture.h"
#include "support/page_difference.h"

namespace {

using pc::Real;

// Each row of one cloud evaluated from scratch, in extended precision with the single-precision
// constants, and drawn with real end points.
void drawCloudPlainly(pc::Screen& screen, int x, int y, int size) {
  using pc::roundHalfEven;
  using pc::single;
  const int w = 5 * size;
  const Real realW = static_cast<Real>(w);
  const long top = roundHalfEven(y - realW / 2);
  const long first = roundHalfEven(static_cast<Real>(13 * w) / 32);
  const long last = roundHalfEven(static_cast<Real>(19 * w) / 32);
  const Real halfSpread = (realW * single(1.25f)) / 2;
  const Real realX = x;
  for (long j = first; j <= last; ++j) {
    const Real angle = (static_cast<Real>(j) / realW) * single(6.283056f);
    const Real a = static_cast<Real>(roundHalfEven((-realW * std::cos(angle)) / single(1.2f)));
    const Real row = static_cast<Real>(top + j);
    screen.drawLine((realX - a) + halfSpread, row, realX + (a - halfSpread), row, 15);
  }
}

struct CloudRowsTest : ::testing::Test {
  // Draws one cloud both ways and reports the first differing pixel, if any.
  void expectSameCloud(int x, int y, int size) {
    pc::Screen& screen = t.pc.screen;
    screen.clearPage();
    auto& clouds = t.scene.clouds;
    clouds.cloudCount = 1;
    clouds.cloudX[1] = static_cast<std::int16_t>(x);
    clouds.cloudY[1] = static_cast<std::int16_t>(y);
    clouds.cloudSize[1] = static_cast<std::int16_t>(size);
    scenery::drawClouds(t.scene.clouds, t.pc.screen);
    ASSERT_EQ(clouds.cloudX[1], x + 1) << "drawing moves the cloud";
    const pc::Page drawn = screen.activePixels();
    screen.clearPage();
    drawCloudPlainly(screen, x, y, size);
    EXPECT_EQ(testing_support::firstDifference(drawn, screen.activePixels()), "")
        << "size " << size << ", cloudX " << x << ", cloudY " << y;
  }

  scenery_testing::SceneFixture t;
};

// Row 100 keeps every row of the largest cloud on the page.
TEST_F(CloudRowsTest, EverySizeAtEveryColumnMatchesThePlainEvaluation) {
  for (int size = 5; size <= 34; ++size) {
    for (int x = -5; x <= 340; ++x) {
      expectSameCloud(x, 100, size);
      if (HasFailure()) return;
    }
  }
}

// Rows cut at the top and bottom of the page, and sizes no new cloud is given (which take the
// evaluation per row).
TEST_F(CloudRowsTest, CutRowsAndUnusualSizes) {
  struct Case {
    int x, y, size;
  };
  const Case cases[] = {{160, 0, 34},  {160, 199, 34}, {3, 79, 5},    {317, 12, 21},
                        {100, 40, 1},  {100, 40, 4},   {100, 40, 35}, {200, 90, 40},
                        {-30, 60, 36}, {150, 50, 0},   {150, 50, -3}};
  for (const Case& c : cases) {
    expectSameCloud(c.x, c.y, c.size);
  }
}

}  // namespace
