#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "scenery/hills.h"
#include "scenery/scenery_fixture.h"

namespace {

using scenery_testing::SceneFixture;

struct LevelCase {
  long f;
  std::int16_t hillRun, hillLevel, expected;
};

TEST(Hills, GeneratorFormula) {
  const std::vector<LevelCase> cases = {
      {15, 2, 0, 6},                      // exactly 6.5: ties go to the even side
      {5, 4, 15, 4},                      // exactly 4.5
      {0, 0, 12, 0},                      // a run's first point is the plain random level
      {39, 0, 3, 39},   {20, 1, 10, 10},  // (14 + 0.666...) / 1.5 = 9.78
      {39, 14, 39, 26},                   // (1.95 + 36.4) / 1.5 = 25.57
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scenery::hillLevelFrom(c.f, c.hillRun, c.hillLevel), c.expected)
        << "F " << c.f << ", run " << c.hillRun << ", level " << c.hillLevel;
  }
}

// Two draws per point, 34 points; the first point of the run's first game is row 125 because the
// generator starts at level 0. The generator carries over into the next game.
TEST(Hills, InitBuildsTheProfileFromTheCarriedGenerator) {
  SceneFixture t;
  const std::uint32_t start = t.pc.random.state();
  t.scene.hills.hillOffset = -5;
  scenery::initHills(t.scene.hills, t.hillGenerator, t.pc.random);
  const auto& hills = t.scene.hills;
  EXPECT_EQ(hills.hillOffset, 0);
  EXPECT_EQ(hills.point[0], 125);
  for (auto p : hills.point) {
    EXPECT_GE(p, 125);
    EXPECT_LE(p, 190);
  }
  pc::Random byHand;
  byHand.setState(start);
  for (int i = 0; i < 2 * scenery::hillPointCount; ++i) byHand.draw();
  EXPECT_EQ(t.pc.random.state(), byHand.state());

  const scenery::HillGenerator carried = t.hillGenerator;
  EXPECT_LE(carried.hillRun, 14);
  scenery::initHills(t.scene.hills, t.hillGenerator, t.pc.random);
  const std::int16_t expectedFirst =
      static_cast<std::int16_t>(std::min(4 * carried.hillLevel + 125, 190));
  EXPECT_EQ(t.scene.hills.point[0], expectedFirst);
}

// Offsets 0, -1, ..., -8 are drawn; the ninth frame shifts the profile, so a point moves 10
// pixels in 9 frames.
TEST(Hills, ScrollOfTenPixelsInNineFrames) {
  SceneFixture t;
  scenery::initHills(t.scene.hills, t.hillGenerator, t.pc.random);
  auto& hills = t.scene.hills;
  const auto before = hills.point;
  for (int frame = 0; frame < 9; ++frame) {
    EXPECT_EQ(hills.hillOffset, -frame);
    scenery::drawHills(t.scene.hills, t.hillGenerator, t.scene.surface, t.pc);
  }
  EXPECT_EQ(hills.hillOffset, 0);
  for (int k = 0; k < scenery::hillPointCount - 1; ++k) {
    EXPECT_EQ(hills.point[k], before[k + 1]) << "point " << k;
  }
  EXPECT_GE(hills.point[33], 125);
  EXPECT_LE(hills.point[33], 190);
}

// Whatever lies under the outline is covered: brown from the outline to row 194, green below.
TEST(Hills, BandAndGround) {
  const std::vector<std::int16_t> flatRows = {125, 150, 190};
  for (const std::int16_t row : flatRows) {
    SceneFixture t;
    t.pc.screen.fillBox(0, 0, 320, 200, 14);
    t.scene.hills.point.fill(row);
    scenery::drawHills(t.scene.hills, t.hillGenerator, t.scene.surface, t.pc);
    scenery::drawGround(t.scene.surface, t.pc.screen);
    const auto& screen = t.pc.screen;
    EXPECT_EQ(testing_support::countColour(screen, 14, 0, row, 319, 199), 0) << "row " << row;
    EXPECT_EQ(testing_support::countColour(screen, 6, 0, row, 319, 194), 320 * (195 - row));
    EXPECT_EQ(testing_support::countColour(screen, 2, 0, 195, 319, 199), 320 * 5);
    EXPECT_EQ(testing_support::countColour(screen, 14, 0, 0, 319, row - 1), 320 * row);
  }
}

// A random profile over many frames: in every column the band runs unbroken to row 194.
TEST(Hills, BandHasNoGapsWhileScrolling) {
  SceneFixture t;
  scenery::initHills(t.scene.hills, t.hillGenerator, t.pc.random);
  for (int frame = 0; frame < 40; ++frame) {
    t.pc.screen.fillBox(0, 0, 320, 200, 9);
    scenery::drawHills(t.scene.hills, t.hillGenerator, t.scene.surface, t.pc);
    scenery::drawGround(t.scene.surface, t.pc.screen);
    for (int x = 0; x < 320; ++x) {
      int y = 0;
      while (t.pc.screen.pixel(x, y) == 9) ++y;
      ASSERT_GE(y, 125) << "frame " << frame << ", column " << x;
      for (; y <= 194; ++y) ASSERT_EQ(t.pc.screen.pixel(x, y), 6) << x << "," << y;
      for (; y <= 199; ++y) ASSERT_EQ(t.pc.screen.pixel(x, y), 2) << x << "," << y;
    }
  }
}

// The band as drawn from the outline's runs against the band as its lines and the outline fill
// draw it (the points, the offset step and the closing row as the hills have them): profiles
// from the generator and steep made-up ones, some points off the page, over skies with discs
// and now and then stray pixels of the hills' colour, over many scrolling frames.
TEST(Hills, BandFromRunsIsTheBandOfItsLines) {
  std::mt19937 random(733);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int game = 0; game < 30; ++game) {
    SceneFixture fast, plain;
    scenery::initHills(fast.scene.hills, fast.hillGenerator, fast.pc.random);
    scenery::initHills(plain.scene.hills, plain.hillGenerator, plain.pc.random);
    if (game % 3 == 1) {
      for (auto& point : fast.scene.hills.point) point = static_cast<std::int16_t>(pick(60, 190));
    } else if (game % 3 == 2) {
      fast.scene.hills.point[static_cast<std::size_t>(pick(0, 33))] =
          static_cast<std::int16_t>(pick(-20, 230));
    }
    plain.scene.hills.point = fast.scene.hills.point;
    for (int frame = 0; frame < 40; ++frame) {
      const int sky = pick(0, 15) == 0 ? 6 : 9;
      const int discs = pick(0, 3);
      std::vector<std::array<int, 4>> discList;
      for (int i = 0; i < discs; ++i)
        discList.push_back({pick(0, 319), pick(100, 199), pick(2, 25), pick(0, 6) == 0 ? 6 : 14});
      for (SceneFixture* t : {&fast, &plain}) {
        t->pc.screen.fillBox(0, 0, 320, 200, sky);
        for (const auto& d : discList)
          t->pc.screen.drawCircle(d[0], d[1], static_cast<float>(d[2]), d[3]);
      }
      // The reference: lines, then the closing row and the outline fill over them.
      for (int k = 0; k + 1 < scenery::hillPointCount; ++k) {
        const auto& h = plain.scene.hills;
        plain.pc.screen.drawLine(10 * k + h.hillOffset, h.point[k], 10 * (k + 1) + h.hillOffset,
                                 h.point[k + 1], 6);
      }
      auto& h = plain.scene.hills;
      if (--h.hillOffset == -9) {
        h.hillOffset = 0;
        std::copy(h.point.begin() + 1, h.point.end(), h.point.begin());
      }
      plain.pc.screen.drawLine(0, 194, 320, 194, 6);
      plain.pc.screen.floodFill(0, 193, 6, 6);

      scenery::drawHills(fast.scene.hills, fast.hillGenerator, fast.scene.surface, fast.pc);
      // The new point is the generator's, which is not what is held here.
      if (h.hillOffset == 0) h.point[33] = fast.scene.hills.point[33];
      ASSERT_EQ(fast.scene.hills.point, h.point) << "game " << game << ", frame " << frame;
      ASSERT_EQ(fast.scene.hills.hillOffset, h.hillOffset);
      ASSERT_TRUE(fast.pc.screen.activePixels() == plain.pc.screen.activePixels())
          << "game " << game << ", frame " << frame << ", sky " << sky;
    }
  }
}

}  // namespace
