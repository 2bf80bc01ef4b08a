// The fill under an outline works column by column where it can prove that the plain fill from
// the band's bottom row would paint the same; these cases hold it to the plain rule on outlines
// like the hills' (closed below by a full row) and on outlines spoilt in the ways that break the
// proof: stray pixels of the colour above and below, gaps, a run reaching the bottom row, a
// broken closing row, a band cut off at its top, and no closing row at all.

#include <gtest/gtest.h>

#include "platform/pc/screen/fast/screen_probe.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/screen/screen.h"
#include "support/page_difference.h"
#include "support/plain_fill.h"
#include "support/test_program.h"

namespace {

using pc::Page;
using pc::pageHeight;
using pc::pageWidth;

struct BandFill : ::testing::Test {
  void SetUp() override { testing_support::enterMenuMode(t.program); }
  pc::Screen& screen() { return t.program.pc.screen; }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // A sky of other colours, then a polyline of `colour` from column `start` (at most 0) to past
  // the right edge with rows in [high, low].
  void drawOutline(int colour, int high, int low, int start) {
    screen().fillBox(0, 0, pageWidth - 1, pageHeight - 1, (colour + pick(1, 15)) % 16);
    for (int i = pick(0, 12); i > 0; --i) {
      const int other = (colour + pick(1, 15)) % 16;
      screen().drawCircle(pick(0, 319), pick(0, 199), static_cast<float>(pick(1, 30)), other);
    }
    int x = start;
    int y = pick(high, low);
    while (x < pageWidth) {
      const int width = pick(0, 3) == 0 ? pick(1, 3) : pick(4, 40);
      const int nextY = pick(high, low);
      screen().drawLine(x, y, x + width, nextY, colour);
      x += width;
      y = nextY;
    }
  }

  testing_support::TestProgram t;
  std::mt19937 random{4172};
};

TEST_F(BandFill, PaintsAsThePlainFill) {
  for (int picture = 0; picture < 3000; ++picture) {
    const int colour = pick(0, 3) == 0 ? pick(0, 15) : 6;
    const int bottom = pick(0, 5) == 0 ? pageHeight - 1 : pick(20, 198);
    const int low = bottom - pick(1, 15);
    const int high = std::max(0, low - pick(0, 100));
    drawOutline(colour, high, low, -pick(0, 12));
    if (bottom + 1 < pageHeight) screen().drawLine(0, bottom + 1, pageWidth, bottom + 1, colour);
    std::string spoilt = "none";
    switch (pick(0, 9)) {
      case 0:  // stray pixels anywhere in the band
        spoilt = "stray pixels";
        for (int i = pick(1, 5); i > 0; --i) {
          screen().setPixel(pick(0, 319), pick(high, bottom), colour);
        }
        break;
      case 1:  // gaps in the outline or the closing row
        spoilt = "gaps";
        for (int i = pick(1, 3); i > 0; --i) {
          screen().setPixel(pick(0, 319), pick(0, 1) == 0 ? pick(high, low) : bottom + 1,
                            (colour + 1) % 16);
        }
        break;
      case 2:  // an upright stroke down to the bottom row
        spoilt = "stroke to the bottom";
        screen().drawLine(pick(0, 319), low, pick(0, 319), bottom, colour);
        break;
      case 3:  // a second, lower outline that closes a pocket
        spoilt = "pocket";
        screen().drawLine(pick(0, 300), low + 1, pick(0, 319), bottom - 1, colour);
        break;
      default: break;
    }
    // The band's top as a caller gives it: the outline's highest row, or rows lower that cut
    // the outline's top off, or higher.
    int top = high;
    switch (pick(0, 5)) {
      case 0: top = std::min(bottom, high + pick(1, 30)); break;
      case 1: top = std::max(0, high - pick(1, 10)); break;
      default: break;
    }
    Page expected = screen().activePixels();
    testing_support::plainFill(expected, 0, bottom, colour, colour);
    pc::ScreenProbe::fillUnderOutline(screen(), top, bottom, colour);
    ASSERT_EQ(testing_support::firstDifference(screen().activePixels(), expected), "")
        << "picture " << picture << " (spoilt: " << spoilt << "), rows " << top << " to " << bottom
        << ", colour " << colour;
  }
}

// Rows outside the page hand the work to the plain fill's own rules (nothing off the page).
TEST_F(BandFill, RowsOffThePage) {
  const int bands[][2] = {{-1, 193}, {120, 200}, {150, 140}, {0, -1}};
  for (const auto& band : bands) {
    drawOutline(6, 100, 150, 0);
    Page expected = screen().activePixels();
    testing_support::plainFill(expected, 0, band[1], 6, 6);
    pc::ScreenProbe::fillUnderOutline(screen(), band[0], band[1], 6);
    EXPECT_TRUE(screen().activePixels() == expected) << "rows " << band[0] << " to " << band[1];
  }
}

}  // namespace
