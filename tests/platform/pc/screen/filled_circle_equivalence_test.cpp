// A circle drawn with its inside filled from a seed on its middle row holds to drawCircle
// followed by the plain fill: rim and fill of one colour (the sun and moon) and of two (the
// wheels), every radius the fast way handles and a few beyond, whole on the page and cut by its
// edges, over pictures with pixels of either colour inside the rim now and then, or a pocket that
// splits the inside.

#include <gtest/gtest.h>

#include <random>

#include "platform/pc/screen/screen.h"
#include "support/page_difference.h"
#include "support/plain_fill.h"
#include "support/test_program.h"

namespace {

using pc::Page;
using pc::pageHeight;
using pc::pageWidth;

struct FilledCircle : ::testing::Test {
  void SetUp() override { testing_support::enterMenuMode(t.program); }
  pc::Screen& screen() { return t.program.pc.screen; }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  testing_support::TestProgram t;
  std::mt19937 random{5147};
};

TEST_F(FilledCircle, PaintsAsTheCircleAndThePlainFill) {
  for (int picture = 0; picture < 6000; ++picture) {
    const int rim = pick(0, 15);
    const int fill = pick(0, 2) == 0 ? rim : pick(0, 15);
    const float radius =
        pick(0, 9) == 0 ? static_cast<float>(pick(0, 40)) : static_cast<float>(pick(0, 64)) / 2.0f;
    const bool cut = pick(0, 4) == 0;
    const int x = cut ? pick(-20, 339) : pick(35, 284);
    const int y = cut ? pick(-20, 219) : pick(30, 169);
    // Mostly the centre; else anywhere along its row, inside the rim, on it or beyond.
    const int seedDx = pick(0, 2) == 0 ? pick(-34, 34) : 0;
    screen().fillBox(0, 0, pageWidth - 1, pageHeight - 1, pick(0, 15));
    for (int i = pick(0, 4); i > 0; --i) {
      screen().drawCircle(pick(0, 319), pick(0, 199), static_cast<float>(pick(1, 30)), pick(0, 15));
    }
    const char* spoilt = "none";
    switch (pick(0, 7)) {
      case 0:
        spoilt = "a pixel of the rim's colour inside";
        screen().setPixel(x + pick(-3, 3), y + pick(-3, 3), rim);
        break;
      case 1:
        spoilt = "a pixel of the fill's colour inside";
        screen().setPixel(x + pick(-3, 3), y + pick(-3, 3), fill);
        break;
      case 2:
        spoilt = "a wall of the rim's colour through the middle";
        screen().drawLine(x + pick(-2, 2), y - 40, x + pick(-2, 2), y + 40, rim);
        break;
      default: break;
    }
    Page expected = screen().activePixels();
    {
      // The plain rules on a copy: the circle, then the fill pixel by pixel.
      testing_support::TestProgram copy;
      testing_support::enterMenuMode(copy.program);
      pc::Screen& plain = copy.program.pc.screen;
      for (int row = 0; row < pageHeight; ++row) {
        for (int column = 0; column < pageWidth; ++column) {
          plain.setPixel(column, row, expected[static_cast<std::size_t>(row * pageWidth + column)]);
        }
      }
      plain.drawCircle(x, y, radius, rim);
      expected = plain.activePixels();
      testing_support::plainFill(expected, x + seedDx, y, fill, rim);
    }
    screen().drawFilledCircle(x, y, radius, rim, fill, seedDx);
    ASSERT_EQ(testing_support::firstDifference(screen().activePixels(), expected), "")
        << "picture " << picture << " (" << spoilt << "): circle at (" << x << ", " << y
        << ") radius " << radius << ", seed " << seedDx << ", rim " << rim << ", fill " << fill;
  }
}

}  // namespace
