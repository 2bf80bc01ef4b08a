#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scenery/scenery_fixture.h"
#include "scenery/stars.h"

namespace {

using scenery_testing::SceneFixture;

std::uint32_t stateAfter(std::uint32_t start, int draws) {
  pc::Random r;
  r.setState(start);
  for (int i = 0; i < draws; ++i) r.draw();
  return r.state();
}

TEST(Stars, InitBoundsAndDraws) {
  for (std::uint32_t seed = 0; seed < (1u << 24); seed += 99991) {
    SceneFixture t;
    t.pc.random.setState(seed);
    scenery::initStars(t.scene.stars, t.pc.random);
    const auto& stars = t.scene.stars;
    ASSERT_GE(stars.starTimer, 100);
    ASSERT_LE(stars.starTimer, 349);
    ASSERT_GE(stars.starCount, 10);
    ASSERT_LE(stars.starCount, 39);
    ASSERT_TRUE(stars.starsOn == 0 || stars.starsOn == 1);
    ASSERT_EQ(t.pc.random.state(), stateAfter(seed, 3));
  }
}

// Stars fall in columns 11-320 and rows 6-195; column 320 is off the page.
TEST(Stars, PixelsStayInTheirBox) {
  SceneFixture t;
  t.pc.screen.clearPage();
  auto& stars = t.scene.stars;
  for (int frame = 0; frame < 2000; ++frame) {
    stars.starsOn = 1;
    stars.starCount = 39;
    stars.starTimer = 100;
    const std::uint32_t before = t.pc.random.state();
    scenery::drawStars(t.scene.stars, t.pc);
    ASSERT_EQ(t.pc.random.state(), stateAfter(before, 2 * 39));
  }
  const auto& screen = t.pc.screen;
  const int white = testing_support::countColour(screen, 15);
  EXPECT_GT(white, 20000);
  EXPECT_EQ(testing_support::countColour(screen, 15, 11, 6, 319, 195), white);
  EXPECT_GT(testing_support::countColour(screen, 15, 11, 6, 11, 195), 0);
  EXPECT_GT(testing_support::countColour(screen, 15, 11, 6, 319, 6), 0);
  EXPECT_GT(testing_support::countColour(screen, 15, 11, 195, 319, 195), 0);
}

// Each spell covers exactly the frames its timer was set to, on and off alternate, and the timer
// never shows 0 between frames.
TEST(Stars, SpellLengths) {
  SceneFixture t;
  scenery::initStars(t.scene.stars, t.pc.random);
  auto& stars = t.scene.stars;
  std::int16_t on = stars.starsOn;
  int length = stars.starTimer;
  int framesInSpell = 0;
  int spells = 0;
  for (int frame = 0; frame < 5000; ++frame) {
    t.pc.screen.clearPage();
    const std::uint32_t before = t.pc.random.state();
    const int count = stars.starCount;
    scenery::drawStars(t.scene.stars, t.pc);
    ++framesInSpell;
    const int starDraws = on == 1 ? 2 * count : 0;
    if (on == 0) {
      ASSERT_EQ(testing_support::countColour(t.pc.screen, 15), 0);
    }
    ASSERT_GE(stars.starTimer, 1);
    if (stars.starsOn != on) {
      EXPECT_EQ(framesInSpell, length);
      EXPECT_EQ(t.pc.random.state(), stateAfter(before, starDraws + 2));
      EXPECT_GE(stars.starTimer, 100);
      EXPECT_LE(stars.starTimer, 349);
      on = stars.starsOn;
      length = stars.starTimer;
      framesInSpell = 0;
      ++spells;
    } else {
      ASSERT_EQ(t.pc.random.state(), stateAfter(before, starDraws));
    }
  }
  EXPECT_GE(spells, 14);
}

}  // namespace
