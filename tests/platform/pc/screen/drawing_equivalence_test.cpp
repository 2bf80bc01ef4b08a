// Lines, boxes, circles and text cells are drawn by shortcuts (whole rows at once, no test per
// point when a figure is wholly on the page, glyph rows as words); these cases hold them to
// plain pixel-by-pixel drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/pc/screen/font.h"
#include "platform/pc/screen/screen.h"
#include "support/page_difference.h"
#include "support/test_pc.h"

namespace {

using pc::Page;
using pc::pageHeight;
using pc::pageWidth;

void plainPlot(Page& page, int x, int y, int colour) {
  if (x >= 0 && x < pageWidth && y >= 0 && y < pageHeight) {
    page[y * pageWidth + x] = static_cast<std::uint8_t>(colour);
  }
}

// Bresenham between two points on the page, both included.
void plainLine(Page& page, int x1, int y1, int x2, int y2, int colour) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    plainPlot(page, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

// The midpoint circle with vertical offsets scaled by 213/256, halves up.
void plainCircle(Page& page, int x, int y, int r, int colour) {
  auto scaled = [](int t) { return (213 * t + 128) / 256; };
  int u = 0, v = r, d = 1 - r;
  while (true) {
    const int su = scaled(u), sv = scaled(v);
    plainPlot(page, x + v, y - su, colour);
    plainPlot(page, x - u, y - sv, colour);
    plainPlot(page, x - v, y + su, colour);
    plainPlot(page, x + u, y + sv, colour);
    plainPlot(page, x + u, y - sv, colour);
    plainPlot(page, x - v, y - su, colour);
    plainPlot(page, x - u, y + sv, colour);
    plainPlot(page, x + v, y + su, colour);
    if (u >= v) break;
    if (d >= 0) {
      d = d - 2 * v + 2;
      v = v - 1;
    }
    d = d + 2 * u + 3;
    u = u + 1;
  }
}

struct DrawingEquivalence : ::testing::Test {
  pc::Screen& screen() { return t.pc.screen; }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // The first pixel where the screen differs from `expected`, as a message; empty when none.
  std::string firstDifference(const Page& expected) {
    return testing_support::firstDifference(screen().activePixels(), expected);
  }

  testing_support::TestPc t;
  std::mt19937 random{7031};
};

// Ends on the page, so that the cut to the page (not changed by the shortcuts) plays no part;
// many lines are level, upright or one pixel long.
TEST_F(DrawingEquivalence, LinesWithEndsOnThePage) {
  for (int i = 0; i < 6000; ++i) {
    const int x1 = pick(0, pageWidth - 1), y1 = pick(0, pageHeight - 1);
    int x2 = pick(0, pageWidth - 1), y2 = pick(0, pageHeight - 1);
    switch (pick(0, 4)) {
      case 0: y2 = y1; break;
      case 1: x2 = x1; break;
      case 2:  // steep
        x2 = std::min(x1 + pick(0, 3), pageWidth - 1);
        y2 = y1 + (y1 < 100 ? pick(0, 90) : -pick(0, 90));
        break;
      default: break;
    }
    const int colour = pick(0, 15);
    Page expected = screen().activePixels();
    plainLine(expected, x1, y1, x2, y2, colour);
    screen().drawLine(x1, y1, x2, y2, colour);
    const std::string difference = firstDifference(expected);
    ASSERT_EQ(difference, "") << "line (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2
                              << ")";
  }
}

// Boxes as their four sides: wholly on the page, thin (one row or column), and cut by the edges.
TEST_F(DrawingEquivalence, BoxesAsTheirFourSides) {
  for (int i = 0; i < 6000; ++i) {
    const bool cut = pick(0, 3) == 0;
    const int x1 = cut ? pick(-30, pageWidth + 29) : pick(0, pageWidth - 1);
    const int y1 = cut ? pick(-30, pageHeight + 29) : pick(0, pageHeight - 1);
    int x2 = cut ? pick(-30, pageWidth + 29) : pick(0, pageWidth - 1);
    int y2 = cut ? pick(-30, pageHeight + 29) : pick(0, pageHeight - 1);
    switch (pick(0, 4)) {
      case 0: x2 = x1 + pick(0, 1); break;
      case 1: y2 = y1 + pick(0, 1); break;
      default: break;
    }
    if (!cut) {
      x2 = std::min(x2, pageWidth - 1);
      y2 = std::min(y2, pageHeight - 1);
    }
    const int colour = pick(0, 15);
    Page expected = screen().activePixels();
    plainLine(expected, x1, y1, x2, y1, colour);
    plainLine(expected, x2, y1, x2, y2, colour);
    plainLine(expected, x2, y2, x1, y2, colour);
    plainLine(expected, x1, y2, x1, y1, colour);
    screen().drawBox(x1, y1, x2, y2, colour);
    const std::string difference = firstDifference(expected);
    ASSERT_EQ(difference, "") << "box (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
  }
}

// A line's pixels depend only on how far it goes along each axis and which way, so drawing
// every extent the page allows from each corner inwards covers every line on the page. Each
// line is checked by walking the plain steps over it, clearing what it drew: a pixel the plain
// steps do not reach stays set, and shows when a column of extents is done.
TEST_F(DrawingEquivalence, EveryLineFromEachCorner) {
  screen().fillBox(0, 0, pageWidth - 1, pageHeight - 1, 0);
  const int corners[][2] = {
      {0, 0}, {pageWidth - 1, 0}, {0, pageHeight - 1}, {pageWidth - 1, pageHeight - 1}};
  for (const auto& corner : corners) {
    const int sx = corner[0] == 0 ? 1 : -1;
    const int sy = corner[1] == 0 ? 1 : -1;
    for (int across = 0; across < pageWidth; ++across) {
      for (int down = 0; down < pageHeight; ++down) {
        const int x2 = corner[0] + sx * across, y2 = corner[1] + sy * down;
        screen().drawLine(corner[0], corner[1], x2, y2, 1);
        // The plain steps, clearing as they go.
        int x = corner[0], y = corner[1];
        int error = across - down;
        while (true) {
          ASSERT_EQ(screen().pixel(x, y), 1)
              << "line from (" << corner[0] << ", " << corner[1] << ") to (" << x2 << ", " << y2
              << ") misses (" << x << ", " << y << ")";
          screen().setPixel(x, y, 0);
          if (x == x2 && y == y2) break;
          const int twice = 2 * error;
          if (twice >= -down) {
            error -= down;
            x += sx;
          }
          if (twice <= across) {
            error += across;
            y += sy;
          }
        }
      }
      ASSERT_EQ(testing_support::countColour(screen(), 1), 0)
          << "lines from (" << corner[0] << ", " << corner[1] << ") across " << across
          << " drew more than the plain steps";
    }
  }
}

// Circles wholly on the page, just touching its edges, and partly off it.
TEST_F(DrawingEquivalence, Circles) {
  for (int i = 0; i < 2000; ++i) {
    const int r = pick(0, 3) == 0 ? pick(0, 3) : pick(0, 170);
    const int x = pick(-r - 5, pageWidth + r + 4);
    const int y = pick(-r - 5, pageHeight + r + 4);
    const int colour = pick(0, 15);
    Page expected = screen().activePixels();
    plainCircle(expected, x, y, r, colour);
    screen().drawCircle(x, y, static_cast<float>(r), colour);
    const std::string difference = firstDifference(expected);
    ASSERT_EQ(difference, "") << "circle at (" << x << ", " << y << ") radius " << r;
  }
}

// Circles at, and one pixel past, each edge of the page: nothing may be written off the page,
// into the other page neither.
TEST_F(DrawingEquivalence, CirclesTouchingTheEdges) {
  const int other = 1 - screen().activePage();
  for (const int r : {0, 1, 2, 5, 7, 30, 99}) {
    const int rise = (213 * r + 128) / 256;
    for (const int x : {r - 1, r, pageWidth - 1 - r, pageWidth - r}) {
      for (const int y : {rise - 1, rise, pageHeight - 1 - rise, pageHeight - rise}) {
        const Page otherBefore = screen().page(other);
        Page expected = screen().activePixels();
        plainCircle(expected, x, y, r, 12);
        screen().drawCircle(x, y, static_cast<float>(r), 12);
        const std::string difference = firstDifference(expected);
        ASSERT_EQ(difference, "") << "circle at (" << x << ", " << y << ") radius " << r;
        ASSERT_TRUE(screen().page(other) == otherBefore)
            << "circle at (" << x << ", " << y << ") radius " << r << " drew on the other page";
      }
    }
  }
}

// Every character in a few colours, in the corners and the middle of the text page.
TEST_F(DrawingEquivalence, TextCells) {
  const int places[][2] = {{1, 1}, {1, 40}, {25, 1}, {25, 40}, {13, 17}};
  for (int character = 0; character < 256; ++character) {
    for (int colour = 0; colour <= 15; colour += 5) {
      const auto [row, column] = places[(character + colour) % 5];
      screen().fillBox(0, 0, pageWidth - 1, pageHeight - 1, (character + 3 * colour) % 16);
      Page expected = screen().activePixels();
      const pc::Glyph& glyph = pc::fontGlyphs[static_cast<std::size_t>(character)];
      for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
          const bool ink = (glyph[static_cast<std::size_t>(dy)] & (0x80 >> dx)) != 0;
          expected[(8 * (row - 1) + dy) * pageWidth + 8 * (column - 1) + dx] =
              static_cast<std::uint8_t>(ink ? colour : 0);
        }
      }
      screen().setColours(colour);
      screen().setTextPosition(row, column);
      screen().printText(std::string(1, static_cast<char>(character)), false);
      const std::string difference = firstDifference(expected);
      ASSERT_EQ(difference, "") << "character " << character << " colour " << colour;
    }
  }
}

}  // namespace
