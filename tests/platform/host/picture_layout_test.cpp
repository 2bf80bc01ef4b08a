#include "platform/host/picture_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>

namespace host {
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << r.width << " x " << r.height << " at (" << r.x << ", " << r.y << ")";
}
}  // namespace host

namespace {

using host::layoutPicture;
using host::PixelRect;

TEST(WindowLayout, LetterboxesAndPicksTheWholeMultiples) {
  struct Case {
    int width, height;
    bool keepAspect;
    PixelRect destination;
    int multipleX, multipleY;
  };
  const Case cases[] = {
      {960, 720, true, {0, 0, 960, 720}, 3, 3},  // the default window: 600 rows stretched to 720
      {320, 240, true, {0, 0, 320, 240}, 1, 1},
      {900, 400, true, {183, 0, 533, 400}, 1, 2},     // too wide: bars left and right
      {1000, 1000, true, {0, 125, 1000, 750}, 3, 3},  // too tall: bars above and below
      {1920, 1080, true, {240, 0, 1440, 1080}, 4, 5},
      {960, 600, false, {0, 0, 960, 600}, 3, 3},  // square pixels: no smoothing left to do
      {1000, 1000, false, {0, 187, 1000, 625}, 3, 3},
      {100, 50, true, {16, 0, 67, 50}, 1, 1},  // smaller than the page: at least 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " aspect " << c.keepAspect);
    const auto layout = layoutPicture(c.width, c.height, c.keepAspect);
    EXPECT_EQ(layout.destination, c.destination);
    EXPECT_EQ(layout.multipleX, c.multipleX);
    EXPECT_EQ(layout.multipleY, c.multipleY);
  }
  EXPECT_EQ(layoutPicture(0, 0, true).destination, PixelRect{});
}

TEST(WindowLayout, EveryOutputSizeGetsACentredPictureOfTheRightShape) {
  for (const bool keepAspect : {true, false}) {
    const int height = host::logicalHeight(keepAspect);
    for (int w = 200; w <= 2600; w += 37) {
      for (int h = 150; h <= 1700; h += 29) {
        const auto layout = layoutPicture(w, h, keepAspect);
        const PixelRect& d = layout.destination;
        ASSERT_TRUE(d.x >= 0 && d.y >= 0 && d.x + d.width <= w && d.y + d.height <= h);
        ASSERT_TRUE(d.width == w || d.height == h) << w << " x " << h;
        ASSERT_LE(std::abs((w - d.width) - 2 * d.x), 1);
        ASSERT_LE(std::abs((h - d.height) - 2 * d.y), 1);
        // The rounded side is within half a pixel of the exact shape.
        ASSERT_LE(std::abs(std::int64_t{d.width} * height - std::int64_t{d.height} * 320),
                  std::max(height, 320) / 2 + 1);
        // The nearest-neighbour stage never enlarges past the picture, and leaves less than one
        // more multiple to the smooth stage.
        ASSERT_LE(320 * layout.multipleX, std::max(d.width, 320));
        ASSERT_LE(200 * layout.multipleY, std::max(d.height, 200));
        ASSERT_GT(320 * (layout.multipleX + 1), d.width);
        ASSERT_GT(200 * (layout.multipleY + 1), d.height);
      }
    }
  }
}

TEST(WindowLayout, ScaleFitsEightyPercentOfTheDesktopUnlessGiven) {
  using host::chooseScale;
  EXPECT_EQ(chooseScale(0, 1280, 1024, true), 3);
  EXPECT_EQ(chooseScale(0, 1920, 1080, true), 3);  // 864 / 240
  EXPECT_EQ(chooseScale(0, 3840, 2160, true), 7);
  EXPECT_EQ(chooseScale(0, 1920, 1080, false), 4);  // 1536 / 320, 864 / 200
  EXPECT_EQ(chooseScale(0, 300, 200, true), 1);
  EXPECT_EQ(chooseScale(5, 1280, 1024, true), 5);
  // Never beyond the largest window, asked for or fitted: 7680 x 4320 holds 18 x 240 and
  // 24 x 320; 21 x 200 with square pixels.
  EXPECT_EQ(chooseScale(100, 1280, 1024, true), 18);
  EXPECT_EQ(chooseScale(1000000, 1280, 1024, false), 21);
  EXPECT_EQ(chooseScale(0, 32767, 32767, true), 18);
}

// A window asked for that is larger than the screen's usable area opens at the largest whole
// multiple that fits, never below 1; one that fits, or a screen that tells no area, keeps it.
TEST(WindowScale, ALargerWindowThanTheScreenIsBroughtDownToTheLargestThatFits) {
  const struct {
    int scale, usableWidth, usableHeight;
    bool keepAspect;
    int fitted;
  } cases[] = {
      {6, 1920, 1080, true, 4},   // 1920 x 1440 on a full HD screen: 1280 x 960
      {6, 1920, 1040, true, 4},   // the same with a panel
      {6, 1920, 1080, false, 5},  // 1600 x 1000 with square pixels
      {4, 1280, 960, true, 4},    // exactly the screen
      {4, 1279, 960, true, 3},    // one pixel short
      {3, 1920, 1080, true, 3},  {4, 300, 200, true, 1}, {5, 0, 0, true, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::fitScale(c.scale, c.usableWidth, c.usableHeight, c.keepAspect), c.fitted)
        << c.scale << " on " << c.usableWidth << " x " << c.usableHeight;
  }
}

// Print Screen's picture has the window's 4:3 shape, 1600 x 1200, or the page's 320 x 200 with
// square pixels.
TEST(WindowScale, PrintScreenPicturesHaveTheShapeTheWindowShows) {
  EXPECT_EQ(320 * host::screenshotMultiples(true).x, 1600);
  EXPECT_EQ(200 * host::screenshotMultiples(true).y, 1200);
  EXPECT_EQ(320 * host::screenshotMultiples(false).x, 320);
  EXPECT_EQ(200 * host::screenshotMultiples(false).y, 200);
}

TEST(RetraceTicks, TickAtSeventyPointZeroEightSixHertzFromTheOrigin) {
  using host::nextRetraceAfter;
  using host::retraceTickTime;
  EXPECT_EQ(retraceTickTime(0), 0);
  EXPECT_EQ(retraceTickTime(1), 14'268'184);  // 10^9 / 70.086 ns, rounded down
  EXPECT_EQ(retraceTickTime(70086), 1'000'000'000'000);
  EXPECT_EQ(nextRetraceAfter(-5), 0);
  EXPECT_EQ(nextRetraceAfter(0), retraceTickTime(1));
  // Strictly after: a call exactly at a tick waits for the next one.
  EXPECT_EQ(nextRetraceAfter(retraceTickTime(5)), retraceTickTime(6));
  EXPECT_EQ(nextRetraceAfter(retraceTickTime(5) - 1), retraceTickTime(5));
  // Late in a long run (ten days) the arithmetic neither overflows nor drifts.
  const std::int64_t tenDays = 864'000'000'000'000;
  const std::int64_t next = nextRetraceAfter(tenDays);
  EXPECT_GT(next, tenDays);
  EXPECT_LE(next - tenDays, retraceTickTime(1) + 1);
  EXPECT_EQ(nextRetraceAfter(next - 1), next);
  const std::int64_t ticksInTenDays = 70086LL * 864'000 / 1000;
  EXPECT_EQ(retraceTickTime(ticksInTenDays), tenDays);
}

TEST(RetraceTicks, CountedUpToATime) {
  using host::retraceTicksUpTo;
  using host::retraceTickTime;
  const std::int64_t year = std::int64_t{365} * 86400 * 1'000'000'000;
  const struct {
    std::int64_t elapsed;
    std::int64_t ticks;
  } cases[] = {
      {-1, 0},
      {0, 1},
      {retraceTickTime(1) - 1, 1},
      {retraceTickTime(1), 2},
      {retraceTickTime(70086), 70087},
      {retraceTickTime(70086) - 1, 70086},
      {year,
       year / 1'000'000'000'000 * 70086 + year % 1'000'000'000'000 * 70086 / 1'000'000'000'000 + 1},
  };
  for (const auto& c : cases) EXPECT_EQ(retraceTicksUpTo(c.elapsed), c.ticks) << c.elapsed;
}

}  // namespace
