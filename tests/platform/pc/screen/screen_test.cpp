#include "platform/pc/screen/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "support/test_pc.h"

namespace {

using testing_support::countColour;

class ScreenTest : public ::testing::Test {
 protected:
  pc::Screen& screen() { return t.pc.screen; }
  int px(int x, int y) { return screen().pixel(x, y); }
  testing_support::TestPc t;
};

TEST_F(ScreenTest, FillBoxCoversTheWholePageAndClipsCorners) {
  screen().fillBox(0, 0, 320, 200, 9);
  EXPECT_EQ(countColour(screen(), 9), 64000);
  screen().clearPage();
  screen().fillBox(330, 210, -5, 190, 3);  // corners in any order, partly off the page
  EXPECT_EQ(countColour(screen(), 3), 320 * 10);
  screen().fillBox(400, 0, 500, 10, 4);  // wholly off the page
  EXPECT_EQ(countColour(screen(), 4), 0);
}

TEST_F(ScreenTest, PixelsOffThePageAreLeftOut) {
  screen().setPixel(320, 100, 5);
  screen().setPixel(-1, 0, 5);
  screen().setPixel(0, 200, 5);
  EXPECT_EQ(countColour(screen(), 5), 0);
  screen().setPixel(319, 199, 5);
  EXPECT_EQ(px(319, 199), 5);
}

TEST_F(ScreenTest, LinesIncludeBothEndsAndAreCutAtThePageEdges) {
  screen().drawLine(10, 10, 10, 10, 1);
  EXPECT_EQ(countColour(screen(), 1), 1);
  screen().drawLine(5, 20, 15, 20, 2);
  EXPECT_EQ(countColour(screen(), 2, 0, 20, 319, 20), 11);
  screen().drawLine(-100, 50, 400, 50, 3);
  EXPECT_EQ(countColour(screen(), 3), 320);
  screen().drawLine(-10, -10, 330, 330, 4);  // the diagonal through the page
  EXPECT_EQ(px(0, 0), 4);
  EXPECT_EQ(px(199, 199), 4);
  EXPECT_EQ(countColour(screen(), 4), 200);
  // A steep line crossing the left edge keeps to the true line where it enters.
  screen().clearPage();
  screen().drawLine(-8, 150, 2, 160, 6);
  EXPECT_EQ(px(0, 158), 6);
  EXPECT_EQ(px(2, 160), 6);
  EXPECT_EQ(countColour(screen(), 6), 3);
}

// Where a line crosses an edge half way between two pixels, the cut end goes to the even one.
TEST_F(ScreenTest, CutEndsRoundHalfToEven) {
  struct Case {
    int x1, y1, x2, y2;
    int endX, endY;        // the cut end
    int besideX, besideY;  // its neighbour on the edge, not drawn
  };
  const Case cases[] = {
      {-3, 125, 7, 190, 0, 144, 0, 143},     // 144.5 on the left edge, the hills' own case
      {-1, 144, 1, 145, 0, 144, 0, 145},     // 144.5 down to 144
      {-1, 145, 1, 146, 0, 146, 0, 145},     // 145.5 up to 146
      {10, 190, 11, 208, 10, 199, 11, 199},  // 10.5 on the bottom edge
      {317, 50, 321, 51, 319, 50, 319, 51},  // 50.5 on the right edge
      {6, -1, 5, 1, 6, 0, 5, 0},             // 5.5 on the top edge, going left
      {5, 1, 6, -1, 6, 0, 5, 0},             // the same line drawn the other way
  };
  for (const Case& c : cases) {
    screen().clearPage();
    screen().drawLine(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(px(c.endX, c.endY), 9)
        << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
    EXPECT_EQ(px(c.besideX, c.besideY), 0)
        << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
  }
}

TEST_F(ScreenTest, RealEndPointsRoundHalfToEven) {
  screen().drawLine(pc::Real{2.5}, 10.0L, 3.5L, 10.0L, 7);
  EXPECT_EQ(px(1, 10), 0);
  EXPECT_EQ(px(2, 10), 7);
  EXPECT_EQ(px(3, 10), 7);
  EXPECT_EQ(px(4, 10), 7);
  EXPECT_EQ(px(5, 10), 0);
  screen().drawLine(-0.5L, 20.0L, -0.5L, 20.0L, 7);
  EXPECT_EQ(px(0, 20), 7);
}

TEST_F(ScreenTest, CircleOfRadiusSevenIs15By13) {
  screen().drawCircle(92, 75, 7.0f, 7);
  int left = 320, right = -1, top = 200, bottom = -1;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (px(x, y) != 7) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(left, 85);
  EXPECT_EQ(right, 99);
  EXPECT_EQ(top, 69);
  EXPECT_EQ(bottom, 81);
  EXPECT_EQ(px(92, 75), 0);  // an outline only
}

TEST_F(ScreenTest, SmallCircles) {
  screen().drawCircle(50, 50, 2.0f, 7);
  EXPECT_EQ(countColour(screen(), 7, 48, 48, 52, 52), countColour(screen(), 7));
  EXPECT_EQ(px(48, 50), 7);
  EXPECT_EQ(px(52, 50), 7);
  EXPECT_EQ(px(50, 48), 7);
  EXPECT_EQ(px(50, 52), 7);
  screen().clearPage();
  screen().drawCircle(10, 10, 0.0f, 7);
  EXPECT_EQ(countColour(screen(), 7), 1);
  EXPECT_EQ(px(10, 10), 7);
  screen().clearPage();
  screen().drawCircle(318, 100, 7.0f, 7);  // the part off the page is left out
  EXPECT_GT(countColour(screen(), 7), 0);
}

TEST_F(ScreenTest, FloodFillWithFillEqualToBorderFillsTheInside) {
  screen().drawBox(10, 10, 20, 20, 2);
  screen().floodFill(15, 15, 2, 2);
  EXPECT_EQ(countColour(screen(), 2), 121);
  // Started on the border colour: nothing happens.
  screen().floodFill(15, 15, 4, 2);
  EXPECT_EQ(countColour(screen(), 4), 0);
}

TEST_F(ScreenTest, FloodFillReachesAroundCornersOfAConcaveShape) {
  // A U-shaped outline: the fill has to spread down one arm and back up the other.
  screen().drawLine(10, 10, 10, 40, 3);
  screen().drawLine(10, 40, 40, 40, 3);
  screen().drawLine(40, 40, 40, 10, 3);
  screen().drawLine(40, 10, 30, 10, 3);
  screen().drawLine(30, 10, 30, 30, 3);
  screen().drawLine(30, 30, 20, 30, 3);
  screen().drawLine(20, 30, 20, 10, 3);
  screen().drawLine(20, 10, 10, 10, 3);
  screen().floodFill(15, 15, 9, 3);
  EXPECT_EQ(px(15, 35), 9);
  EXPECT_EQ(px(35, 15), 9);
  EXPECT_EQ(px(25, 20), 0);  // inside the notch, outside the outline
  EXPECT_EQ(countColour(screen(), 9), 2 * 9 * 29 + 11 * 9);  // two arms and the bottom
}

TEST_F(ScreenTest, FloodFillStopsAtAreasAlreadyOfTheFillColour) {
  // The menu's tire cursor: the second fill starts on a pixel that already has the fill colour.
  screen().drawCircle(92, 75, 7.0f, 7);
  screen().floodFill(92, 75, 8, 7);
  screen().drawCircle(92, 75, 2.0f, 7);
  const pc::Page before = screen().activePixels();
  screen().floodFill(92, 75, 8, 7);
  EXPECT_EQ(screen().activePixels(), before);
  // Fill and border both 2 started on a pixel of colour 2 changes nothing.
  screen().fillBox(0, 0, 5, 5, 2);
  const pc::Page green = screen().activePixels();
  screen().floodFill(2, 2, 2, 2);
  EXPECT_EQ(screen().activePixels(), green);
}

TEST_F(ScreenTest, FloodFillOffThePageDoesNothingAndTheEdgesBound) {
  screen().floodFill(320, 0, 5, 7);
  screen().floodFill(-1, 0, 5, 7);
  EXPECT_EQ(countColour(screen(), 5), 0);
  screen().floodFill(0, 0, 5, 7);  // no border anywhere: the whole page
  EXPECT_EQ(countColour(screen(), 5), 64000);
}

TEST_F(ScreenTest, PrintedCellsAreOpaqueAndTheCursorMoves) {
  screen().fillBox(0, 0, 319, 199, 4);
  screen().setColours(15);
  screen().setTextPosition(1, 1);
  screen().printText(" ", false);  // a blank cell wipes what was there
  EXPECT_EQ(countColour(screen(), 0, 0, 0, 7, 7), 64);
  EXPECT_EQ(screen().textCursor().column, 2);
  screen().printText("A", true);
  EXPECT_GT(countColour(screen(), 15, 8, 0, 15, 7), 0);
  EXPECT_EQ(countColour(screen(), 4, 8, 0, 15, 7), 0);
  EXPECT_EQ(screen().textCursor().row, 2);
  EXPECT_EQ(screen().textCursor().column, 1);
  // Beyond column 40 a line end comes first.
  screen().setTextPosition(5, 40);
  screen().printText("XY", false);
  EXPECT_EQ(screen().textCursor().row, 6);
  EXPECT_EQ(screen().textCursor().column, 2);
}

TEST_F(ScreenTest, LineEndOnTheLastRowsScrollsRowsOneTo24) {
  screen().setColours(15);
  screen().setTextPosition(1, 1);
  screen().printText("#", false);  // goes off the top
  screen().setTextPosition(2, 1);
  screen().printText("#", false);  // moves to row 1
  screen().setTextPosition(25, 1);
  screen().printText("#", false);  // row 25 never scrolls
  const int row2 = countColour(screen(), 15, 0, 8, 7, 15);
  screen().setTextPosition(24, 1);
  screen().printText("", true);
  EXPECT_EQ(countColour(screen(), 15, 0, 0, 7, 7), row2);
  EXPECT_EQ(countColour(screen(), 15, 0, 8, 7, 15), 0);
  EXPECT_EQ(countColour(screen(), 15, 0, 192, 7, 199), row2);
  EXPECT_EQ(screen().textCursor().row, 24);
  screen().setTextPosition(25, 3);
  screen().printText("", true);
  EXPECT_EQ(screen().textCursor().row, 24);
  EXPECT_EQ(countColour(screen(), 15, 0, 192, 7, 199), row2);
}

TEST_F(ScreenTest, PrintNumberTexts) {
  // Compare against printing the expected text directly.
  const struct {
    int n;
    const char* text;
  } cases[] = {{7, " 7 "}, {50, " 50 "}, {-1, "-1 "}, {0, " 0 "}, {-32768, "-32768 "}};
  for (const auto& c : cases) {
    screen().clearPage();
    screen().printNumber(c.n);
    EXPECT_EQ(screen().textCursor().row, 2) << c.n;
    const pc::Page printed = screen().activePixels();
    screen().clearPage();
    screen().printText(c.text, true);
    EXPECT_EQ(screen().activePixels(), printed) << c.n;
  }
}

TEST_F(ScreenTest, BackgroundColourChangesPaletteEntryZeroOnly) {
  screen().setColours(std::nullopt, 1);
  EXPECT_EQ(screen().palette()[0], (pc::Rgb{0x00, 0x00, 0xAA}));
  screen().setColours(std::nullopt, 0);
  EXPECT_EQ(screen().palette(), pc::defaultPalette);
  screen().setColours(std::nullopt, 9);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(screen().palette()[i], pc::defaultPalette[i]);
}

TEST_F(ScreenTest, SetScreenWithTheSamePagesChangesNothing) {
  screen().fillBox(0, 0, 10, 10, 5);
  screen().setColours(3, 1);
  screen().setTextPosition(7, 9);
  const pc::Page page = screen().activePixels();
  screen().setScreen(pc::graphicsMode, 0, 1);
  screen().setScreen(pc::graphicsMode, 0, 1);
  EXPECT_EQ(screen().activePixels(), page);
  EXPECT_EQ(screen().textColour(), 3);
  EXPECT_EQ(screen().palette()[0], (pc::Rgb{0x00, 0x00, 0xAA}));
  EXPECT_EQ(screen().textCursor().row, 7);
  // Changing only the pages keeps every page and the palette, and resets the text colour.
  screen().setScreen(std::nullopt, 0, 0);
  EXPECT_EQ(screen().visiblePageNumber(), 0);
  EXPECT_EQ(screen().activePixels(), page);
  EXPECT_EQ(screen().textColour(), 15);
  EXPECT_EQ(screen().palette()[0], (pc::Rgb{0x00, 0x00, 0xAA}));
}

TEST_F(ScreenTest, CopyPage) {
  screen().fillBox(0, 0, 5, 5, 6);
  screen().copyPage(1, 1);
  EXPECT_EQ(countColour(screen(), 6), 36);
  screen().copyPage(0, 1);
  EXPECT_EQ(screen().visiblePage(), screen().page(0));
}

// A stack of level lines (drawLine's own way with a level line) is each line's columns plotted
// one by one: ends in either order, cut at the page's edges, rows off the page left out, lines
// in no particular order.
TEST_F(ScreenTest, LevelLinesAreTheirLinesDrawnOneByOne) {
  testing_support::TestPc plainPc;
  pc::Screen& plain = plainPc.pc.screen;
  std::mt19937 random(9120);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int stack = 0; stack < 400; ++stack) {
    const int background = pick(0, 15);
    screen().fillBox(0, 0, 320, 200, background);
    plain.fillBox(0, 0, 320, 200, background);
    std::vector<pc::LevelLine> lines(static_cast<std::size_t>(pick(0, 40)));
    const int top = pick(-30, 220);
    for (pc::LevelLine& line : lines) line = {pick(-40, 360), pick(-40, 360), top + pick(-5, 35)};
    const int colour = pick(0, 15);
    screen().drawLevelLines(lines, colour);
    for (const pc::LevelLine& line : lines) {
      for (int x = std::min(line.x1, line.x2); x <= std::max(line.x1, line.x2); ++x)
        plain.setPixel(x, line.y, colour);
    }
    ASSERT_EQ(screen().activePixels(), plain.activePixels()) << "stack " << stack;
  }
}

// A copy shares the pixels until one of the two pages is drawn on; whichever page is drawn on
// next, by whichever operation, the other must keep the copied picture, and the drawn one must
// start from it.
TEST_F(ScreenTest, ACopiedPageKeepsItsPictureWhileEitherPageIsDrawnOn) {
  using Draw = void (*)(pc::Screen&);
  const Draw draws[] = {
      [](pc::Screen& s) { s.setPixel(3, 4, 12); },
      [](pc::Screen& s) { s.drawLine(0, 0, 319, 199, 12); },
      [](pc::Screen& s) { s.drawBox(10, 10, 50, 40, 12); },
      [](pc::Screen& s) { s.fillBox(0, 20, 319, 30, 12); },
      [](pc::Screen& s) { s.fillBox(0, 0, 320, 200, 12); },
      [](pc::Screen& s) { s.clearPage(); },
      [](pc::Screen& s) { s.printText("AB", true); },
      [](pc::Screen& s) { s.drawCircle(100, 100, 20.0f, 12); },
      [](pc::Screen& s) { s.drawFilledCircle(100, 100, 20.0f, 12, 13); },
      [](pc::Screen& s) { s.floodFill(200, 150, 12, 12); },
  };
  auto paint = [](pc::Screen& s) {
    s.fillBox(0, 0, 320, 200, 2);
    s.fillBox(40, 60, 90, 120, 5);
  };
  for (const int drawnPage : {0, 1}) {
    for (const int source : {0, 1}) {
      for (std::size_t d = 0; d < std::size(draws); ++d) {
        SCOPED_TRACE(testing::Message()
                     << "draw " << d << " on page " << drawnPage << ", copy from " << source);
        testing_support::TestPc fresh;
        fresh.pc.screen.setScreen(pc::graphicsMode, drawnPage, drawnPage);
        paint(fresh.pc.screen);
        draws[d](fresh.pc.screen);

        screen().setScreen(std::nullopt, 1 - source, source);
        screen().fillBox(0, 0, 320, 200, 9);  // what the copy replaces
        screen().setScreen(std::nullopt, source, 1 - source);
        paint(screen());
        screen().copyPage(source, 1 - source);
        const pc::Page copied = screen().page(source);
        screen().setScreen(std::nullopt, drawnPage, 1 - drawnPage);
        draws[d](screen());
        EXPECT_EQ(screen().page(1 - drawnPage), copied);
        EXPECT_EQ(screen().page(drawnPage), fresh.pc.screen.page(drawnPage));
        // Drawing on the other page then changes nothing of the first.
        screen().setScreen(std::nullopt, 1 - drawnPage, drawnPage);
        screen().setPixel(40, 60, 7);
        EXPECT_EQ(screen().page(drawnPage), fresh.pc.screen.page(drawnPage));
        EXPECT_EQ(screen().pixel(40, 60), 7);
      }
    }
  }
}

TEST(ScreenMode, EnteringTheModeShowsPageZeroWithDefaults) {
  testing_support::StopOnFailure failure;
  pc::Pc t(nullptr, failure);
  EXPECT_FALSE(t.screen.inGraphicsMode());
  t.screen.setScreen(pc::graphicsMode);
  EXPECT_TRUE(t.screen.inGraphicsMode());
  EXPECT_EQ(t.screen.activePage(), 0);
  EXPECT_EQ(t.screen.visiblePageNumber(), 0);
  EXPECT_EQ(t.screen.textColour(), 15);
}

using ScreenDeathTest = ScreenTest;

TEST_F(ScreenDeathTest, CallsTheDisplayCannotHonourStopTheProgram) {
  const auto stops = ::testing::ExitedWithCode(1);
  EXPECT_EXIT(screen().setTextPosition(26, 1), stops, "");
  EXPECT_EXIT(screen().setTextPosition(0, 1), stops, "");
  EXPECT_EXIT(screen().setTextPosition(1, 41), stops, "");
  EXPECT_EXIT(screen().setColours(16), stops, "");
  EXPECT_EXIT(screen().setColours(std::nullopt, 16), stops, "");
  EXPECT_EXIT(screen().drawCircle(10, 10, -1.0f, 7), stops, "");
  EXPECT_EXIT(screen().setScreen(std::nullopt, 2), stops, "");
  EXPECT_EXIT(screen().setScreen(1), stops, "");
  EXPECT_EXIT(screen().copyPage(0, 2), stops, "");
}

}  // namespace
