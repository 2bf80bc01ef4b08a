// The fill scans rows many pixels at a time; these cases hold it to a plain pixel-by-pixel
// version of the same rule on random pictures: scattered pixels, outlines, areas already in the
// fill colour, fill colour equal to border colour, and starts at the edges of the page.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/pc/screen/screen.h"
#include "support/page_difference.h"
#include "support/plain_fill.h"
#include "support/test_pc.h"

namespace {

using pc::Page;
using pc::pageHeight;
using pc::pageWidth;

// A random picture in colours 0-3: a background, boxes (some already in what will be the fill
// colour), outlines of lines, boxes and circles, and scattered pixels.
void drawRandomPicture(pc::Screen& screen, std::mt19937& random) {
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  screen.fillBox(0, 0, pageWidth - 1, pageHeight - 1, pick(0, 3));
  for (int i = pick(0, 6); i > 0; --i) {
    screen.fillBox(pick(-20, 330), pick(-20, 210), pick(-20, 330), pick(-20, 210), pick(0, 3));
  }
  for (int i = pick(0, 25); i > 0; --i) {
    const int colour = pick(0, 3);
    switch (pick(0, 2)) {
      case 0:
        screen.drawLine(pick(-40, 360), pick(-40, 240), pick(-40, 360), pick(-40, 240), colour);
        break;
      case 1:
        screen.drawBox(pick(-10, 330), pick(-10, 210), pick(-10, 330), pick(-10, 210), colour);
        break;
      default:
        screen.drawCircle(pick(-20, 340), pick(-20, 220), static_cast<float>(pick(0, 120)), colour);
    }
  }
  const int scattered = pick(0, 1) == 0 ? 0 : pick(1, 6000);
  for (int i = 0; i < scattered; ++i) {
    screen.setPixel(pick(0, pageWidth - 1), pick(0, pageHeight - 1), pick(0, 3));
  }
}

TEST(FloodFillEquivalence, RandomPicturesFillAsThePlainRule) {
  testing_support::TestPc t;
  pc::Screen& screen = t.pc.screen;
  std::mt19937 random(20240611);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int picture = 0; picture < 1500; ++picture) {
    drawRandomPicture(screen, random);
    // Starts anywhere, often on the edge columns and rows, sometimes just off the page.
    const int x = pick(0, 3) == 0 ? (pick(0, 1) == 0 ? 0 : pageWidth - 1) : pick(-2, pageWidth + 1);
    const int y =
        pick(0, 3) == 0 ? (pick(0, 1) == 0 ? 0 : pageHeight - 1) : pick(-2, pageHeight + 1);
    const int border = pick(0, 3);
    const int fill = pick(0, 2) == 0 ? border : pick(0, 3);
    Page expected = screen.activePixels();
    testing_support::plainFill(expected, x, y, fill, border);
    screen.floodFill(x, y, fill, border);
    ASSERT_EQ(testing_support::firstDifference(screen.activePixels(), expected), "")
        << "picture " << picture << ", fill " << fill << " border " << border << " from (" << x
        << ", " << y << ")";
  }
}

}  // namespace
