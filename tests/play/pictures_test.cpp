/*
 * Draws one play picture at a time and compares the page with fixed pixel positions and colour
 * counts. A new PlayFixture is built for each picture, so nothing from an earlier case is left on
 * the page. Single pixels pin the edges and colours of a shape, while counts over the whole page
 * or the area beside a shape catch stray pixels. Those counts rely on an untouched page being
 * colour 0; the score line test fills the page with colour 6 first.
 */
#include <gtest/gtest.h>

#include "play/object_pictures.h"
#include "play/rider_picture.h"
#include "play/status_line.h"
#include "play_fixture.h"

namespace {

using play_testing::PlayFixture;
using testing_support::countColour;

struct Dot {
  int dx;
  int dy;  // upward from the picture's base line
  int colour;
};

// Rows grow downward on the page but dy grows upward, so it is subtracted: with base 195, a dot
// with dy 7 is read on row 188.
void expectDots(const pc::Screen& s, int x, int base, std::initializer_list<Dot> dots,
                const std::string& what) {
  for (const Dot& d : dots) {
    EXPECT_EQ(s.pixel(x + d.dx, base - d.dy), d.colour)
        << what << " at (" << d.dx << ", " << d.dy << ")";
  }
}

// Points shared by the rider and the cycles: wheel rims, discs and hub rings, the back dot.
constexpr std::initializer_list<Dot> wheelDots = {
    {17, 7, 7}, {3, 7, 7},  {10, 13, 7}, {10, 1, 7},  // rear rim, radii 7 and 6
    {12, 7, 7}, {15, 7, 8}, {10, 7, 8},               // hub ring, disc, centre
    {47, 7, 7}, {45, 7, 8}, {40, 7, 8},  {40, 9, 7},  // front wheel
};

TEST(Pictures, RiderOnTheRoadAndInTheAir) {
  // The same dots must hold at both heights; only the base line moves, from row 195 to row 129.
  for (int height : {0, 66}) {
    PlayFixture f;
    f.play.rider.riderX = 100;
    f.play.rider.riderHeight = static_cast<std::int16_t>(height);
    play::drawRider(f.play.rider, f.pc.screen);
    const int base = 195 - height;
    const auto& s = f.pc.screen;
    expectDots(s, 100, base, wheelDots, "rider wheels");
    expectDots(s, 100, base,
               {{25, 12, 4},
                {15, 18, 4},
                {26, 29, 4},
                {3, 14, 4},
                {45, 14, 4},  // red body
                {28, 27, 1},
                {25, 27, 1},  // blue eyes
                {26, 31, 0},
                {51, 12, 0},
                {-1, 12, 0}},
               "rider");
    // The count covers the whole page, so the two eye dots above are the only pixels of colour 1.
    EXPECT_EQ(countColour(s, 1), 2);
    // Nothing below the wheels' bottom row or right of dx 50.
    EXPECT_EQ(countColour(s, 0, 151, 0, 319, 199), 169 * 200);
  }
}

TEST(Pictures, Tire) {
  PlayFixture f;
  f.placeObject(1, 100);
  play::drawObject(f.play.object, f.pc.screen);
  const auto& s = f.pc.screen;
  // Centre on row 188.
  EXPECT_EQ(s.pixel(108, 188), 8);
  // The rim lies 7 columns to either side of the centre but only 6 rows above and below it.
  EXPECT_EQ(s.pixel(115, 188), 7);
  EXPECT_EQ(s.pixel(101, 188), 7);
  EXPECT_EQ(s.pixel(108, 182), 7);
  EXPECT_EQ(s.pixel(108, 194), 7);
  EXPECT_EQ(s.pixel(110, 188), 7);
  // Rows 195 to 199 stay empty, so row 194 is the lowest the tire reaches.
  EXPECT_EQ(countColour(s, 0, 0, 195, 319, 199), 320 * 5);
}

TEST(Pictures, Rock) {
  PlayFixture f;
  f.placeObject(2, 100);
  play::drawObject(f.play.object, f.pc.screen);
  const auto& s = f.pc.screen;
  EXPECT_EQ(countColour(s, 8, 101, 194, 113, 194), 13);
  EXPECT_EQ(countColour(s, 8, 102, 193, 112, 193), 11);
  EXPECT_EQ(countColour(s, 8, 103, 192, 111, 192), 9);
  // 13 + 11 + 9 = 33, so the three full rows above hold every pixel of colour 8 on the page.
  EXPECT_EQ(countColour(s, 8), 33);
}

TEST(Pictures, Hawk) {
  PlayFixture f;
  f.placeObject(3, 200);  // base line 145
  play::drawObject(f.play.object, f.pc.screen);
  const auto& s = f.pc.screen;
  EXPECT_EQ(countColour(s, 8, 144, 144, 180, 144), 37);  // bottom row
  EXPECT_EQ(countColour(s, 1, 148, 140, 155, 140), 8);   // wing overwrites the body
  EXPECT_EQ(s.pixel(156, 140), 8);
  EXPECT_EQ(countColour(s, 8, 173, 134, 180, 134), 8);  // head, top row
  EXPECT_EQ(countColour(s, 0, 181, 0, 319, 199), 139 * 200);
  EXPECT_EQ(countColour(s, 1), 8 + 7 + 6);
}

TEST(Pictures, CycleAndCycleShooter) {
  struct CycleCase {
    int kind;
    int outline;
    int body;
  };
  // Kind 4 has one colour for both parts, so only kind 5 can show outline and body being swapped.
  for (const CycleCase c : {CycleCase{4, 4, 4}, CycleCase{5, 3, 9}}) {
    PlayFixture f;
    f.placeObject(c.kind, 100);
    play::drawObject(f.play.object, f.pc.screen);
    const auto& s = f.pc.screen;
    expectDots(s, 100, 195, wheelDots, "cycle wheels");
    expectDots(s, 100, 195,
               {{0, 12, c.outline},
                {50, 12, c.outline},
                {26, 30, c.outline},
                {3, 14, c.outline},  // the dot stays the outline colour
                {25, 12, c.body},
                {15, 18, c.body},
                {26, 28, c.body},
                {26, 27, 8},
                {23, 27, 8}},  // grey eyes
               "kind " + std::to_string(c.kind));
  }
}

TEST(Pictures, CycleAtTheRightEdgeHasAnUnfilledBody) {
  PlayFixture f;
  f.placeObject(4, 295);
  play::drawObject(f.play.object, f.pc.screen);
  const auto& s = f.pc.screen;
  EXPECT_EQ(s.pixel(295, 183), 4);  // outline
  // This is dx 15, dy 18, which has the body colour when the cycle stands at 100. From 295 the
  // outline's dx 50 would fall on column 345, past the last column, 319.
  EXPECT_EQ(s.pixel(310, 177), 0);  // body left empty
}

TEST(Pictures, OtherKindsDrawNothing) {
  for (int kind : {0, 6, -1}) {
    PlayFixture f;
    f.placeObject(1, 100);
    // The kind is set after placing a valid object, because placeObject uses its argument as an
    // index into kindTable and -1 would be out of range.
    f.play.object.objectKind = static_cast<std::int16_t>(kind);
    const auto before = f.play.object;
    play::drawObject(f.play.object, f.pc.screen);
    EXPECT_EQ(countColour(f.pc.screen, 0), 320 * 200);
    EXPECT_EQ(f.play.object.objectX, before.objectX);
  }
}

TEST(Pictures, HealthBar) {
  struct BarCase {
    int health;
    // Boxes are 6 columns apart from column 159, so this is 159 + 6 * health: 165 for 1 and 249
    // for 15.
    int lastFrameX;  // one past the last frame's right edge; -1 for no box
  };
  for (const BarCase c : {BarCase{15, 249}, BarCase{1, 165}, BarCase{0, -1}, BarCase{-1, -1}}) {
    PlayFixture f;
    f.play.health = static_cast<std::int16_t>(c.health);
    play::drawHealthBar(f.play.health, f.pc.screen);
    const auto& s = f.pc.screen;
    // Health of zero or below must leave the page untouched.
    if (c.lastFrameX < 0) {
      EXPECT_EQ(countColour(s, 0), 320 * 200);
      continue;
    }
    EXPECT_EQ(s.pixel(159, 11), 2);
    EXPECT_EQ(s.pixel(160, 12), 15);
    EXPECT_EQ(s.pixel(163, 20), 15);
    EXPECT_EQ(s.pixel(164, 21), 2);
    // Each box is filled from column 160 to 163 and row 12 to 20 in the first box's terms: 4 * 9 =
    // 36 pixels.
    EXPECT_EQ(countColour(s, 15), 36 * c.health);
    EXPECT_EQ(s.pixel(c.lastFrameX - 1, 21), 2) << c.health;
    EXPECT_EQ(s.pixel(c.lastFrameX, 16), 0) << c.health;
    EXPECT_EQ(countColour(s, 0, 0, 22, 319, 199), 320 * 178);
    EXPECT_EQ(countColour(s, 0, 0, 0, 319, 10), 320 * 11);
  }
}

TEST(Pictures, ScoreLine) {
  for (int score : {0, 7, 50}) {
    PlayFixture f;
    // Colour 6 tells cells that printing blanked to 0 apart from cells it never touched.
    f.pc.screen.fillBox(0, 0, 320, 200, 6);
    f.play.score = static_cast<std::int16_t>(score);
    play::printScoreLine(f.play.score, f.pc.screen);
    const auto& s = f.pc.screen;
    // "Score" in columns 21-25, blanks in 26-28, the digits from column 29, then a blank.
    const int digits = score >= 10 ? 2 : 1;
    // Text columns count from 1 and are 8 pixels wide, so column 29 starts at x 224. One digit
    // ends before x 232 and two before x 240.
    const int end = 8 * (28 + digits);
    EXPECT_GT(countColour(s, 15, 160, 0, 199, 7), 0) << score;
    EXPECT_EQ(countColour(s, 0, 200, 0, 223, 7), 24 * 8) << score;
    EXPECT_GT(countColour(s, 15, 224, 0, end - 1, 7), 0) << score;
    EXPECT_EQ(countColour(s, 0, end, 0, end + 7, 7), 64) << score;
    EXPECT_EQ(countColour(s, 6, end + 8, 0, 319, 7), 8 * (320 - end - 8)) << score;
    EXPECT_EQ(countColour(s, 6, 0, 0, 159, 7), 160 * 8) << score;
    // Printing ends the line, leaving the cursor at the start of the next row.
    EXPECT_EQ(s.textCursor().row, 2);
    EXPECT_EQ(s.textCursor().column, 1);
  }
}

}  // namespace
