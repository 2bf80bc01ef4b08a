// A shape drawn at an origin holds to its strokes, its dots and the plain fill from its seed: the
// bike's outline and small shapes that are closed, open, closed only against the fill's four
// neighbours, or seeded on their own outline; whole on the page, against its last corner and cut
// by its edges; outlined in the border colour or another, over pictures with pixels of either
// colour inside now and then.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/screen/screen.h"
#include "play/bike_shape.h"
#include "support/page_difference.h"
#include "support/plain_fill.h"
#include "support/test_pc.h"

namespace {

using pc::Page;
using pc::pageHeight;
using pc::pageWidth;
using Point = pc::ShapePoint;
using Stroke = pc::ShapeStroke;

struct ShapeCase {
  std::string name;
  std::vector<Point> path;  // one stroke from each point to the next
  std::vector<Point> dots;
  Point seed;
  bool enclosed;
  std::vector<Stroke> extra = {};  // strokes before the path
};

std::vector<Stroke> strokesOf(const ShapeCase& shape) {
  std::vector<Stroke> strokes = shape.extra;
  for (std::size_t i = 1; i < shape.path.size(); ++i)
    strokes.push_back({shape.path[i - 1], shape.path[i]});
  return strokes;
}

// The bike as the game draws it, from its own table.
ShapeCase bikeCase() {
  const play::BikeOutline& bike = play::bikeOutline();
  return {"the bike", {},   {bike.dots.begin(), bike.dots.end()},
          bike.seed,  true, {bike.strokes.begin(), bike.strokes.end()}};
}

const std::vector<ShapeCase>& shapeCases() {
  static const std::vector<ShapeCase> cases{
      bikeCase(),
      {"a diamond of slanted strokes",
       {{0, -9}, {13, 0}, {0, 9}, {-13, 0}, {0, -9}},
       {},
       {0, 0},
       true},
      {"a box open at one corner",
       {{0, 0}, {20, 0}, {20, 12}, {0, 12}, {0, 2}},
       {},
       {10, 6},
       false},
      {"a box seeded on its rim", {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}}, {}, {9, 4}, true},
      {"a box seeded outside it within the dots' bounds",
       {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}},
       {{14, 14}},
       {10, 10},
       false},
      {"two rooms, one seeded",
       {{0, 0}, {24, 0}, {24, 8}, {0, 8}, {0, 0}, {12, 0}, {12, 8}},
       {},
       {18, 4},
       true},
      {"a box seeded far to its right, so the seed can lie on the page when the box does not",
       {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}},
       {},
       {70, 3},
       false},
      {"a sliver one pixel wide",
       {{0, 0}, {30, 2}, {30, 4}, {0, 2}, {0, 0}},
       {{40, 3}},
       {15, 2},
       true},
  };
  return cases;
}

TEST(OutlineShapeEquivalence, DrawsAsTheStrokesAndThePlainFill) {
  testing_support::TestPc t;
  testing_support::TestPc plainPc;
  pc::Screen& screen = t.pc.screen;
  pc::Screen& plain = plainPc.pc.screen;
  std::mt19937 random(77031);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (const ShapeCase& shapeCase : shapeCases()) {
    const std::vector<Stroke> strokes = strokesOf(shapeCase);
    // The lowest right corner any stroke or dot reaches.
    int right = 0, bottom = 0;
    for (const Stroke& stroke : strokes) {
      right = std::max({right, stroke.from.dx, stroke.to.dx});
      bottom = std::max({bottom, stroke.from.dy, stroke.to.dy});
    }
    for (const Point& dot : shapeCase.dots) {
      right = std::max(right, dot.dx);
      bottom = std::max(bottom, dot.dy);
    }
    for (int picture = 0; picture < 1500; ++picture) {
      // Few colours, so that the picture often holds the outline's and the fill's.
      const int border = pick(0, 5);
      const int fill = pick(0, 2) == 0 ? border : pick(0, 5);
      const int colour = pick(0, 5) == 0 ? pick(0, 5) : border;
      // Mostly whole on the page; else cut by its edges, or against the page's last corner.
      const int where = pick(0, 9);
      const bool cut = where == 0 || where == 1;
      int x = cut ? pick(-60, 340) : pick(20, 260);
      int y = cut ? pick(-40, 240) : pick(40, 180);
      if (where == 2) {
        x = pageWidth - 1 - right - pick(0, 3);
        y = pageHeight - 1 - bottom - pick(0, 3);
      }
      screen.fillBox(0, 0, pageWidth - 1, pageHeight - 1, pick(0, 5));
      for (int i = pick(0, 3); i > 0; --i) {
        screen.drawLine(pick(0, 319), pick(0, 199), pick(0, 319), pick(0, 199), pick(0, 5));
      }
      const char* spoilt = "none";
      switch (pick(0, 6)) {
        case 0:
          spoilt = "a pixel of the border's colour inside";
          screen.setPixel(x + shapeCase.seed.dx + pick(-4, 4), y + shapeCase.seed.dy + pick(-2, 2),
                          border);
          break;
        case 1:
          spoilt = "a pixel of the fill's colour inside";
          screen.setPixel(x + shapeCase.seed.dx + pick(-4, 4), y + shapeCase.seed.dy + pick(-2, 2),
                          fill);
          break;
        case 2: {
          spoilt = "a row of the fill's colour across the inside";
          const int row = y + shapeCase.seed.dy + pick(-3, 3);
          screen.drawLine(x - 60, row, x + 60, row, fill);
          break;
        }
        default: break;
      }
      plain.fillBox(0, 0, pageWidth - 1, pageHeight - 1, 0);
      for (int row = 0; row < pageHeight; ++row) {
        for (int column = 0; column < pageWidth; ++column)
          plain.setPixel(column, row, screen.pixel(column, row));
      }
      for (const Stroke& stroke : strokes) {
        plain.drawLine(x + stroke.from.dx, y + stroke.from.dy, x + stroke.to.dx, y + stroke.to.dy,
                       colour);
      }
      for (const Point& dot : shapeCase.dots) plain.setPixel(x + dot.dx, y + dot.dy, colour);
      Page expected = plain.activePixels();
      testing_support::plainFill(expected, x + shapeCase.seed.dx, y + shapeCase.seed.dy, fill,
                                 border);

      screen.drawOutlineShape(strokes, shapeCase.dots, shapeCase.seed, x, y, colour, fill, border);
      ASSERT_EQ(testing_support::firstDifference(screen.activePixels(), expected), "")
          << shapeCase.name << ", picture " << picture << " (" << spoilt << "): origin (" << x
          << ", " << y << "), outline " << colour << ", fill " << fill << ", border " << border;
    }
  }
}

}  // namespace
