// The fill under a polyline paints down from the line's runs where it can prove that the plain
// fill from the bottom row would paint the same; these cases hold it to the polyline's lines and
// the plain fill on outlines like the hills' (closed below by a full row) and on pictures spoilt
// in the ways that break the proof: stray pixels of the colour above and below, gaps, a run
// reaching the bottom row, a pocket, a broken closing row and no closing row at all.

#include <gtest/gtest.h>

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

struct FillUnderPolyline : ::testing::Test {
  void SetUp() override { testing_support::enterMenuMode(t.program); }
  pc::Screen& screen() { return t.program.pc.screen; }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // A sky of other colours, and a polyline from column `start` (at most 0) to past the right
  // edge with rows in [high, low].
  std::vector<pc::PagePoint> skyAndOutline(int colour, int high, int low, int start) {
    screen().fillBox(0, 0, pageWidth - 1, pageHeight - 1, (colour + pick(1, 15)) % 16);
    for (int i = pick(0, 12); i > 0; --i) {
      const int other = (colour + pick(1, 15)) % 16;
      screen().drawCircle(pick(0, 319), pick(0, 199), static_cast<float>(pick(1, 30)), other);
    }
    std::vector<pc::PagePoint> points{{start, pick(high, low)}};
    while (points.back().x < pageWidth) {
      const int width = pick(0, 3) == 0 ? pick(1, 3) : pick(4, 40);
      points.push_back({points.back().x + width, pick(high, low)});
    }
    return points;
  }
  // The plain picture: the lines, then the fill; the page is left as it was.
  Page plainly(const std::vector<pc::PagePoint>& points, int bottom, int colour) {
    Page expected = screen().activePixels();
    plain.pc.screen.fillBox(0, 0, pageWidth - 1, pageHeight - 1, 0);
    for (int row = 0; row < pageHeight; ++row) {
      for (int column = 0; column < pageWidth; ++column)
        plain.pc.screen.setPixel(column, row, expected[row * pageWidth + column]);
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
      plain.pc.screen.drawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour);
    }
    expected = plain.pc.screen.activePixels();
    testing_support::plainFill(expected, 0, bottom, colour, colour);
    return expected;
  }

  testing_support::TestProgram t;
  testing_support::TestPc plain;
  std::mt19937 random{4172};
};

TEST_F(FillUnderPolyline, PaintsAsTheLinesAndThePlainFill) {
  for (int picture = 0; picture < 3000; ++picture) {
    const int colour = pick(0, 3) == 0 ? pick(0, 15) : 6;
    const int bottom = pick(0, 5) == 0 ? pageHeight - 1 : pick(20, 198);
    const int low = bottom - pick(1, 15);
    const int high = std::max(0, low - pick(0, 100));
    const std::vector<pc::PagePoint> points = skyAndOutline(colour, high, low, -pick(0, 12));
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
    const Page expected = plainly(points, bottom, colour);
    screen().fillUnderPolyline(points, bottom, colour);
    ASSERT_EQ(testing_support::firstDifference(screen().activePixels(), expected), "")
        << "picture " << picture << " (spoilt: " << spoilt << "), bottom row " << bottom
        << ", colour " << colour;
  }
}

// A bottom row off the page, or one the outline lies below, hands the work to the plain fill's
// own rules (nothing off the page).
TEST_F(FillUnderPolyline, BottomRowsOffThePageOrAboveTheOutline) {
  for (const int bottom : {-1, 0, 120, 199, 200}) {
    const std::vector<pc::PagePoint> points = skyAndOutline(6, 100, 150, 0);
    const Page expected = plainly(points, bottom, 6);
    screen().fillUnderPolyline(points, bottom, 6);
    EXPECT_EQ(testing_support::firstDifference(screen().activePixels(), expected), "")
        << "bottom row " << bottom;
  }
}

}  // namespace
