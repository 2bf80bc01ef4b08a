// What the display promises of its insides, held over random sequences of every drawing
// operation on both pages, the page being shown among them:
//   - every picture is the one the plain rules give: the composite operations are their plain
//     parts (lines, dots, circles and floodFill), whichever fast path they take;
//   - drawing on one page never changes the other, however the two share their pixels after a
//     copy: a shared store is unshared before a write.
//   - drawing left undrawn while the host says it is unseen changes nothing but pixels, and a
//     page the display calls drawn holds every pixel it would hold had all been drawn.
// The plain pictures come from a second display that draws only with the plain parts, keeps its
// active page apart from its visible one and copies a page pixel by pixel, so that it never
// shares a store. A third display takes every operation the first does, now and then with
// drawing unseen.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/screen/fast/screen_probe.h"
#include "platform/pc/screen/screen.h"
#include "play/bike_shape.h"
#include "support/page_difference.h"
#include "support/test_pc.h"
#include "support/unseen_port.h"

namespace {

using pc::Page;
using pc::pageHeight;
using pc::pageWidth;

struct Figure {
  std::vector<pc::ShapeStroke> strokes;
  std::vector<pc::ShapePoint> dots;
  pc::ShapePoint seed;
};

// The bike as the game draws it, and a box seeded inside.
std::vector<Figure> figures() {
  const play::BikeOutline& bike = play::bikeOutline();
  return {
      {{bike.strokes.begin(), bike.strokes.end()}, {bike.dots.begin(), bike.dots.end()}, bike.seed},
      {{{{0, 0}, {12, 0}}, {{12, 0}, {12, 8}}, {{12, 8}, {0, 8}}, {{0, 8}, {0, 0}}}, {}, {6, 4}},
  };
}

class Plain {
 public:
  // Follows the display under test to its active page; the reference's visible page is always
  // the other one.
  void follow(int active) {
    if (active != screen().activePage()) screen().setScreen(std::nullopt, active, 1 - active);
  }
  void copyPage(int source, int destination) {
    if (source == destination) return;
    const Page pixels = screen().page(source);
    const int active = screen().activePage();
    follow(destination);
    for (int y = 0; y < pageHeight; ++y) {
      for (int x = 0; x < pageWidth; ++x) screen().setPixel(x, y, pixels[y * pageWidth + x]);
    }
    follow(active);
  }
  pc::Screen& screen() { return t.pc.screen; }

 private:
  testing_support::TestPc t;
};

struct SkippingPc {
  SkippingPc() { pc.screen.setScreen(pc::graphicsMode, 0, 1); }
  testing_support::UnseenPort port;
  testing_support::StopOnFailure failure;
  pc::Pc pc{&port, failure};
};

struct ScreenInvariants : ::testing::Test {
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // Few colours, so that pictures often hold the colours a fast path must look for.
  int colour() { return pick(0, 3) == 0 ? pick(0, 15) : pick(0, 5); }

  // One random operation on the display and its plain parts on the reference; its name.
  std::string step() {
    pc::Screen& ref = plain.screen();
    const int c = colour(), other = colour();
    const int x = pick(-20, 340), y = pick(-20, 220);
    switch (pick(0, 17)) {
      case 0: {
        // The page being shown is drawn on half the time.
        const int active = pick(0, 1), visible = pick(0, 1) == 0 ? active : 1 - active;
        each([&](pc::Screen& s) { s.setScreen(std::nullopt, active, visible); });
        plain.follow(active);
        return "setScreen(" + std::to_string(active) + ", " + std::to_string(visible) + ")";
      }
      case 1: {
        const int source = pick(0, 1), destination = pick(0, 1);
        each([&](pc::Screen& s) { s.copyPage(source, destination); });
        plain.copyPage(source, destination);
        return "copyPage";
      }
      case 2:
        each([&](pc::Screen& s) { s.clearPage(); });
        ref.clearPage();
        return "clearPage";
      case 3:
        each([&](pc::Screen& s) { s.fillBox(0, 0, 320, 200, c); });
        ref.fillBox(0, 0, 320, 200, c);
        return "fillBox of the page";
      case 4: {
        const int x2 = pick(-20, 340), y2 = pick(-20, 220);
        each([&](pc::Screen& s) { s.fillBox(x, y, x2, y2, c); });
        ref.fillBox(x, y, x2, y2, c);
        return "fillBox";
      }
      case 5: {
        const int x2 = pick(-20, 340), y2 = pick(-20, 220);
        each([&](pc::Screen& s) { s.drawBox(x, y, x2, y2, c); });
        ref.drawBox(x, y, x2, y2, c);
        return "drawBox";
      }
      case 6: {
        const int x2 = pick(-20, 340), y2 = pick(-20, 220);
        each([&](pc::Screen& s) { s.drawLine(x, y, x2, y2, c); });
        ref.drawLine(x, y, x2, y2, c);
        return "drawLine";
      }
      case 7: {
        const pc::Real x2 = pick(-200, 3400) / pc::Real{10}, y2 = pick(-200, 2200) / pc::Real{10};
        each([&](pc::Screen& s) { s.drawLine(pc::Real(x), pc::Real(y), x2, y2, c); });
        ref.drawLine(pc::Real(x), pc::Real(y), x2, y2, c);
        return "drawLine of reals";
      }
      case 8:
        each([&](pc::Screen& s) { s.setPixel(x, y, c); });
        ref.setPixel(x, y, c);
        return "setPixel";
      case 9: {
        std::vector<pc::LevelLine> lines(static_cast<std::size_t>(pick(0, 12)));
        for (pc::LevelLine& line : lines)
          line = {x + pick(-30, 30), x + pick(-30, 30), y + pick(0, 12)};
        each([&](pc::Screen& s) { s.drawLevelLines(lines, c); });
        for (const pc::LevelLine& line : lines) ref.drawLine(line.x1, line.y, line.x2, line.y, c);
        return "drawLevelLines";
      }
      case 10: {
        const auto radius = static_cast<float>(pick(0, 35));
        each([&](pc::Screen& s) { s.drawCircle(x, y, radius, c); });
        ref.drawCircle(x, y, radius, c);
        return "drawCircle";
      }
      case 11: {
        const auto radius = static_cast<float>(pick(0, 35));
        const int seedDx = pick(0, 2) == 0 ? pick(-8, 8) : 0;
        each([&](pc::Screen& s) { s.drawFilledCircle(x, y, radius, c, other, seedDx); });
        ref.drawCircle(x, y, radius, c);
        ref.floodFill(x + seedDx, y, other, c);
        return "drawFilledCircle";
      }
      case 12: {
        const Figure& figure = figures_[static_cast<std::size_t>(pick(0, 1))];
        const int border = pick(0, 2) == 0 ? colour() : c;
        const int fx = pick(0, 3) == 0 ? x : pick(10, 250),
                  fy = pick(0, 3) == 0 ? y : pick(40, 190);
        each([&](pc::Screen& s) {
          s.drawOutlineShape(figure.strokes, figure.dots, figure.seed, fx, fy, c, other, border);
        });
        for (const pc::ShapeStroke& s : figure.strokes)
          ref.drawLine(fx + s.from.dx, fy + s.from.dy, fx + s.to.dx, fy + s.to.dy, c);
        for (const pc::ShapePoint& dot : figure.dots) ref.setPixel(fx + dot.dx, fy + dot.dy, c);
        ref.floodFill(fx + figure.seed.dx, fy + figure.seed.dy, other, border);
        return "drawOutlineShape";
      }
      case 13: {
        // Mostly the hills' kind: a line across the page closed below by a full row.
        std::vector<pc::PagePoint> points;
        const int bottom = pick(0, 5) == 0 ? pick(100, 199) : 193;
        for (int px = -pick(0, 8); px <= 330; px += pick(4, 14))
          points.push_back({px, pick(0, 6) == 0 ? pick(-10, 205) : pick(125, 190)});
        if (pick(0, 3) != 0) {
          each([&](pc::Screen& s) { s.drawLine(0, bottom + 1, 320, bottom + 1, c); });
          ref.drawLine(0, bottom + 1, 320, bottom + 1, c);
        }
        each([&](pc::Screen& s) { s.fillUnderPolyline(points, bottom, c); });
        for (std::size_t i = 1; i < points.size(); ++i)
          ref.drawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, c);
        ref.floodFill(0, bottom, c, c);
        return "fillUnderPolyline";
      }
      case 14:
        each([&](pc::Screen& s) { s.floodFill(x, y, c, other); });
        ref.floodFill(x, y, c, other);
        return "floodFill";
      case 15: {
        const int row = pick(1, 25), column = pick(1, 40);
        each([&](pc::Screen& s) { s.setColours(c); });
        each([&](pc::Screen& s) { s.setTextPosition(row, column); });
        ref.setColours(c);
        ref.setTextPosition(row, column);
        const bool lineEnd = pick(0, 1) == 1;
        each([&](pc::Screen& s) { s.printText("Zq7", lineEnd); });
        ref.printText("Zq7", lineEnd);
        return "printText";
      }
      case 16: {
        each([&](pc::Screen& s) { s.setColours(c); });
        ref.setColours(c);
        const int row = pick(1, 25), column = pick(1, 36);
        each([&](pc::Screen& s) { s.setTextPosition(row, column); });
        ref.setTextPosition(row, column);
        const int n = pick(-99, 99);
        each([&](pc::Screen& s) { s.printNumber(n); });
        ref.printNumber(n);
        return "printNumber";
      }
      default: {
        // A few spots of the colours the fills look for.
        for (int i = pick(1, 4); i > 0; --i) {
          const int sx = pick(0, 319), sy = pick(100, 199), sc = colour();
          each([&](pc::Screen& s) { s.setPixel(sx, sy, sc); });
          ref.setPixel(sx, sy, sc);
        }
        return "stray pixels";
      }
    }
  }
  // The operation on the display under test and on the skipping one.
  template <class Operation>
  void each(Operation operation) {
    operation(t.pc.screen);
    operation(skipping.pc.screen);
  }

  testing_support::TestPc t;
  Plain plain;
  SkippingPc skipping;
  std::vector<Figure> figures_ = figures();
  std::mt19937 random{60413};
};

TEST_F(ScreenInvariants, EverySequenceOfOperationsKeepsThePromises) {
  pc::Screen& fast = t.pc.screen;
  std::string history;
  for (int n = 0; n < 4000; ++n) {
    const std::string what = step();
    history += (history.empty() ? "" : ", ") + what;
    if (history.size() > 400) history.erase(0, history.size() - 400);
    for (const int page : {0, 1}) {
      const std::string difference =
          testing_support::firstDifference(fast.page(page), plain.screen().page(page));
      ASSERT_EQ(difference, "") << "page " << page << " (active " << fast.activePage()
                                << ", visible " << fast.visiblePageNumber() << ") after step " << n
                                << ": ..." << history;
    }
  }
  // The sequences hold the fast paths to the promises only if they take them.
  using Path = pc::ScreenProbe::FastPath;
  for (const Path path : {Path::fillFromRuns, Path::storeTurn}) {
    EXPECT_GT(pc::ScreenProbe::taken(fast, path), 0u) << "fast path " << static_cast<int>(path);
  }
}

TEST_F(ScreenInvariants, DrawingLeftUndrawnChangesOnlyPixelsAndIsKnown) {
  const pc::Screen& drawn = t.pc.screen;
  pc::Screen& skipper = skipping.pc.screen;
  std::string history;
  int drawnPagesCompared = 0, undrawnPagesSeen = 0;
  for (int n = 0; n < 4000; ++n) {
    // Stretches of unseen drawing, some of them a single operation long.
    if (pick(0, 9) == 0) {
      skipping.port.unseen = !skipping.port.unseen;
      skipper.waitRetrace();
      history += skipping.port.unseen ? ", (unseen)" : ", (seen)";
    }
    history += ", " + step();
    if (history.size() > 400) history.erase(0, history.size() - 400);
    const std::string where = " after step " + std::to_string(n) + ": ..." + history;
    ASSERT_EQ(skipper.activePage(), drawn.activePage()) << where;
    ASSERT_EQ(skipper.visiblePageNumber(), drawn.visiblePageNumber()) << where;
    ASSERT_EQ(skipper.textCursor().row, drawn.textCursor().row) << where;
    ASSERT_EQ(skipper.textCursor().column, drawn.textCursor().column) << where;
    ASSERT_EQ(skipper.textColour(), drawn.textColour()) << where;
    ASSERT_EQ(skipper.palette(), drawn.palette()) << where;
    for (const int page : {0, 1}) {
      if (!skipper.pageDrawn(page)) {
        ++undrawnPagesSeen;
        continue;
      }
      ++drawnPagesCompared;
      ASSERT_EQ(testing_support::firstDifference(skipper.page(page), drawn.page(page)), "")
          << "page " << page << " called drawn" << where;
    }
  }
  // Both kinds of page were met often, and a page comes back to drawn once painted whole.
  EXPECT_GT(drawnPagesCompared, 1000);
  EXPECT_GT(undrawnPagesSeen, 1000);
}

TEST_F(ScreenInvariants, APageIsDrawnAgainOnlyWhenPaintedWholeWithDrawingSeen) {
  pc::Screen& skipper = skipping.pc.screen;
  skipping.port.unseen = true;
  skipper.waitRetrace();
  skipper.setPixel(5, 5, 3);
  EXPECT_FALSE(skipper.pageDrawn(0));
  EXPECT_TRUE(skipper.pageDrawn(1)) << "only the active page was drawn on";
  EXPECT_EQ(skipper.page(0)[5 * pageWidth + 5], 0) << "the pixel was left undrawn";
  skipper.fillBox(0, 0, 319, 199, 9);
  EXPECT_FALSE(skipper.pageDrawn(0)) << "a whole repaint left undrawn is no repaint";
  skipping.port.unseen = false;
  skipper.waitRetrace();
  skipper.drawLine(0, 0, 319, 199, 4);
  EXPECT_FALSE(skipper.pageDrawn(0)) << "drawn on, but over pixels left undrawn";
  skipper.copyPage(0, 1);
  EXPECT_FALSE(skipper.pageDrawn(1)) << "a copy of an undrawn page";
  skipper.fillBox(0, 0, 319, 199, 9);
  EXPECT_TRUE(skipper.pageDrawn(0));
  EXPECT_FALSE(skipper.pageDrawn(1)) << "the copy kept its own pixels";
  skipper.copyPage(0, 1);
  EXPECT_TRUE(skipper.pageDrawn(1));
  skipping.port.unseen = true;
  skipper.waitRetrace();
  skipper.setPixel(1, 1, 2);
  EXPECT_FALSE(skipper.pageDrawn(0));
  EXPECT_TRUE(skipper.pageDrawn(1)) << "the page that shared the store keeps its pixels";
  EXPECT_EQ(skipper.page(1)[1 * pageWidth + 1], 9);
}

}  // namespace
