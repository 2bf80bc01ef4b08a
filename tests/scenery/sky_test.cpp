#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "scenery/scenery_fixture.h"
#include "scenery/sky.h"

namespace {

using scenery_testing::SceneFixture;

struct BodyAfterPass {
  int pass;
  std::int16_t state, height, timer;
};

// The sun from its session start: top turn at pass 101, setting from 131, waiting below from
// 291, rising again from 391; one cycle is 450 passes.
TEST(SunAndMoon, StateAfterPasses) {
  const std::vector<BodyAfterPass> sun = {
      {1, 1, 101, 0},   {100, 1, 200, 0}, {101, 0, 201, 1},   {130, 0, 201, 30}, {131, -1, 199, 0},
      {290, -1, 40, 0}, {291, 2, 39, -1}, {390, 2, 39, -100}, {391, 1, 41, 0},   {550, 1, 200, 0},
      {551, 0, 201, 1}, {741, 2, 39, -1}, {841, 1, 41, 0},
  };
  const std::vector<BodyAfterPass> moon = {
      {1, 2, 39, -11},   {70, 2, 39, -80}, {71, 1, 41, 0},   {230, 1, 200, 0}, {231, 0, 201, 1},
      {256, -1, 199, 0}, {415, -1, 40, 0}, {416, 2, 39, -1}, {496, 1, 41, 0},
  };
  SceneFixture t;
  const scenery::SkyCycle& sky = t.scene.sky;
  std::size_t nextSun = 0;
  std::size_t nextMoon = 0;
  for (int pass = 1; pass <= 841; ++pass) {
    scenery::stepSun(t.scene.sky);
    scenery::stepMoon(t.scene.sky);
    if (nextSun < sun.size() && sun[nextSun].pass == pass) {
      const auto& e = sun[nextSun++];
      EXPECT_EQ(sky.sunState, e.state) << "sun, pass " << pass;
      EXPECT_EQ(sky.sunHeight, e.height) << "sun, pass " << pass;
      EXPECT_EQ(sky.sunTimer, e.timer) << "sun, pass " << pass;
    }
    if (nextMoon < moon.size() && moon[nextMoon].pass == pass) {
      const auto& e = moon[nextMoon++];
      EXPECT_EQ(sky.moonState, e.state) << "moon, pass " << pass;
      EXPECT_EQ(sky.moonHeight, e.height) << "moon, pass " << pass;
      EXPECT_EQ(sky.moonTimer, e.timer) << "moon, pass " << pass;
    }
  }
  EXPECT_EQ(nextSun, sun.size());
  EXPECT_EQ(nextMoon, moon.size());
}

// Frames as the game runs them: the sky first, the pass on every fourth frame after it.
TEST(SunAndMoon, NightSkyFramesAndColours) {
  SceneFixture t;
  std::vector<std::pair<int, int>> nights;
  for (int frame = 1; frame <= 3400; ++frame) {
    scenery::drawSky(t.scene.sky, t.pc.screen);
    const int colour = t.pc.screen.pixel(0, 0);
    ASSERT_TRUE(colour == 1 || colour == 9) << "frame " << frame;
    ASSERT_EQ(t.pc.screen.palette()[0], pc::defaultPalette[colour]);
    if (colour == 1) {
      if (nights.empty() || nights.back().second != frame - 1) nights.push_back({frame, frame});
      nights.back().second = frame;
    }
    if (frame % 4 == 0) scenery::sceneryPass(t.scene, t.pc.random);
  }
  const std::vector<std::pair<int, int>> expected = {{1165, 1564}, {2965, 3364}};
  EXPECT_EQ(nights, expected);
  EXPECT_EQ(testing_support::countColour(t.pc.screen, 9), 320 * 200) << "frame 3400 is day";
  EXPECT_EQ(t.pc.screen.textColour(), 15) << "the sky leaves the text colour alone";
}

struct DiscCase {
  std::int16_t sunHeight, moonHeight;
  int probeX, probeY, colour;  // the colour expected at the probe
};

// 39: waiting below, not drawn. Up to 100 the centre is off the page, so only the rim shows and
// nothing is filled; from 101 the disc is filled. The moon covers the sun.
TEST(SunAndMoon, DiscsByHeight) {
  const std::vector<DiscCase> cases = {
      {39, 39, 160, 199, 0},    // nothing drawn at all
      {100, 39, 160, 183, 14},  // sun's rim: centre row 200, vertical radius 17
      {100, 39, 160, 195, 0},   // ... but no fill
      {101, 39, 160, 195, 14},  // centre on row 199: filled
      {150, 39, 160, 150, 14},  {39, 150, 160, 150, 7},
      {39, 100, 160, 188, 7},                             // moon's rim: vertical radius 12
      {39, 100, 160, 195, 0},   {150, 150, 160, 150, 7},  // moon over sun
      {150, 150, 178, 150, 14},                           // the sun shows beyond the moon's radius
  };
  for (const auto& c : cases) {
    SceneFixture t;
    t.pc.screen.clearPage();
    t.scene.sky.sunHeight = c.sunHeight;
    t.scene.sky.moonHeight = c.moonHeight;
    scenery::drawSunAndMoon(t.scene.sky, t.pc.screen);
    EXPECT_EQ(t.pc.screen.pixel(c.probeX, c.probeY), c.colour)
        << "sun " << c.sunHeight << ", moon " << c.moonHeight;
    if (c.sunHeight == 39 && c.moonHeight == 39) {
      EXPECT_EQ(testing_support::countColour(t.pc.screen, 0), 320 * 200);
    }
  }
}

}  // namespace
