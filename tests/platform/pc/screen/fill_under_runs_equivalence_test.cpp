// The band's outline as runs per column, and the fill painted from them, hold to what they stand
// for: addLineRuns to the pixels drawLine plots (lines on and off the page, steep and flat, and
// polylines whose columns do or do not stay one run); fillUnderRuns to plotting the runs and
// then the plain fill, over skies with and without stray pixels of the colour in the band,
// runs that leave a column out, reach the bottom row, start above the band or do not touch,
// and a broken closing row.

#include <gtest/gtest.h>

#include "platform/pc/screen/fast/screen_probe.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/screen/screen.h"
#include "support/page_difference.h"
#include "support/test_program.h"

namespace {

using pc::ColumnRuns;
using pc::Page;
using pc::pageHeight;
using pc::pageWidth;

struct FillUnderRuns : ::testing::Test {
  void SetUp() override { testing_support::enterMenuMode(t.program); }
  pc::Screen& screen() { return t.program.pc.screen; }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  testing_support::TestProgram t;
  std::mt19937 random{9051};
};

struct Segment {
  int x1, y1, x2, y2;
};

TEST_F(FillUnderRuns, LineRunsAreTheLinesPixels) {
  for (int picture = 0; picture < 4000; ++picture) {
    // One to four joined segments, some reaching off the page on any side.
    std::vector<Segment> segments;
    int x = pick(-40, 340), y = pick(-40, 240);
    for (int i = pick(1, 4); i > 0; --i) {
      const int nextX = pick(0, 2) == 0 ? pick(-40, 360) : x + pick(-12, 12);
      const int nextY = pick(0, 2) == 0 ? pick(-40, 240) : y + pick(-70, 70);
      segments.push_back({x, y, nextX, nextY});
      x = nextX;
      y = nextY;
    }
    screen().fillBox(0, 0, pageWidth - 1, pageHeight - 1, 0);
    ColumnRuns runs;
    bool oneRunEach = true;
    for (const Segment& s : segments) {
      screen().drawLine(s.x1, s.y1, s.x2, s.y2, 6);
      oneRunEach &= pc::addLineRuns(runs, s.x1, s.y1, s.x2, s.y2);
    }
    // Per column: the drawn pixels' first and last rows, and whether they are one run.
    bool drawnOneRunEach = true;
    for (int column = 0; column < pageWidth; ++column) {
      int first = -1, last = -1, count = 0;
      for (int row = 0; row < pageHeight; ++row) {
        if (screen().pixel(column, row) != 6) continue;
        if (first < 0) first = row;
        last = row;
        ++count;
      }
      drawnOneRunEach &= count == 0 || count == last - first + 1;
      if (!oneRunEach) continue;
      const auto at = static_cast<std::size_t>(column);
      if (first < 0) {
        ASSERT_EQ(runs.first[at], ColumnRuns::noRun)
            << "picture " << picture << ", column " << column;
      } else {
        ASSERT_EQ(runs.first[at], first) << "picture " << picture << ", column " << column;
        ASSERT_EQ(runs.last[at], last) << "picture " << picture << ", column " << column;
      }
    }
    ASSERT_EQ(oneRunEach, drawnOneRunEach) << "picture " << picture;
  }
}

TEST_F(FillUnderRuns, FillUnderRunsPaintsAsPlottingThemAndTheOutlineFill) {
  for (int picture = 0; picture < 3000; ++picture) {
    const int colour = pick(0, 4) == 0 ? pick(0, 15) : 6;
    const int bottom = pick(0, 5) == 0 ? pageHeight - 1 : pick(20, 198);
    const int low = bottom - pick(1, 15);
    const int high = std::max(0, low - pick(0, 100));
    // A sky of other colours with discs in it, and an outline of hills across the page.
    screen().fillBox(0, 0, pageWidth - 1, pageHeight - 1, (colour + pick(1, 15)) % 16);
    for (int i = pick(0, 8); i > 0; --i) {
      screen().drawCircle(pick(0, 319), pick(0, 199), static_cast<float>(pick(1, 30)),
                          (colour + pick(1, 15)) % 16);
    }
    ColumnRuns runs;
    int x = -pick(0, 12), y = pick(high, low);
    while (x < pageWidth) {
      const int width = pick(0, 3) == 0 ? pick(1, 3) : pick(4, 40);
      const int nextY = pick(high, low);
      if (!pc::addLineRuns(runs, x, y, x + width, nextY)) break;
      x += width;
      y = nextY;
    }
    if (bottom + 1 < pageHeight) screen().drawLine(0, bottom + 1, pageWidth, bottom + 1, colour);
    std::string spoilt = "none";
    switch (pick(0, 9)) {
      case 0:
        spoilt = "stray pixels in the band";
        for (int i = pick(1, 3); i > 0; --i)
          screen().setPixel(pick(0, 319), pick(high, bottom), colour);
        break;
      case 1:
        spoilt = "a column without its run";
        runs.first[static_cast<std::size_t>(pick(0, 319))] = ColumnRuns::noRun;
        break;
      case 2:
        spoilt = "a run to the bottom row";
        runs.last[static_cast<std::size_t>(pick(0, 319))] = static_cast<std::uint8_t>(bottom);
        break;
      case 3: {
        spoilt = "runs apart";
        const auto at = static_cast<std::size_t>(pick(0, 319));
        runs.first[at] = runs.last[at] =
            static_cast<std::uint8_t>(std::min(bottom - 1, low + pick(2, 20)));
        break;
      }
      case 4:
        spoilt = "a gap in the closing row";
        if (bottom + 1 < pageHeight) screen().setPixel(pick(0, 319), bottom + 1, (colour + 1) % 16);
        break;
      default: break;
    }
    // The band's top as a caller gives it: the outline's highest row, lower, or higher.
    int top = high;
    switch (pick(0, 5)) {
      case 0: top = std::min(bottom, high + pick(1, 30)); break;
      case 1: top = std::max(0, high - pick(1, 10)); break;
      default: break;
    }
    // By the plain rules: each run plotted, then the outline's fill.
    Page before = screen().activePixels();
    for (std::size_t column = 0; column < pageWidth; ++column) {
      if (runs.first[column] == ColumnRuns::noRun) continue;
      for (int row = runs.first[column]; row <= runs.last[column]; ++row) {
        screen().setPixel(static_cast<int>(column), row, colour);
      }
    }
    screen().floodFill(0, bottom, colour, colour);
    const Page expected = screen().activePixels();
    screen().fillBox(0, 0, pageWidth - 1, pageHeight - 1, 0);
    for (int row = 0; row < pageHeight; ++row) {
      for (int column = 0; column < pageWidth; ++column) {
        screen().setPixel(column, row, before[static_cast<std::size_t>(row * pageWidth + column)]);
      }
    }
    pc::ScreenProbe::fillUnderRuns(screen(), runs, top, bottom, colour);
    ASSERT_EQ(testing_support::firstDifference(screen().activePixels(), expected), "")
        << "picture " << picture << " (spoilt: " << spoilt << "), rows " << top << " to " << bottom
        << ", colour " << colour;
  }
}

}  // namespace
