// The order of the scenery's random draws inside whole frames of a game. One extra or missing
// draw shifts every later value, so the first frames are pinned for one generator state.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pc/numbers/random.h"
#include "play/play_fixture.h"
#include "support/test_program.h"

namespace {

struct FrameValues {
  int frame;
  int cloudCount, cloudRun, hillOffset, starsOn, starCount, starTimer;
  std::uint32_t randomState;  // after the frame
};

// A game from generator state 327680 with no keys. Per game: the stars' three draws, then two
// per hill point; per frame: the cloud decision (and creation) in the pass of every fourth frame,
// two draws at each hill shift, two per star, two at the end of a star spell. No object comes
// before frame 105, so nothing else draws.
TEST(SceneryDrawOrder, FirstFramesOfOneGame) {
  // The fixture's generator starts from 327680, as the program's does before its seeding.
  play_testing::PlayFixture f;
  ASSERT_EQ(pc::Random::startState, 327680u);

  const auto& scenery = f.game.scenery;
  EXPECT_EQ(scenery.stars.starTimer, 276);
  EXPECT_EQ(scenery.stars.starCount, 26);
  EXPECT_EQ(scenery.stars.starsOn, 1);
  const std::array<std::int16_t, 34> points = {
      125, 169, 181, 181, 177, 157, 173, 185, 145, 145, 157, 153, 145, 145, 141, 141, 190,
      149, 190, 169, 190, 133, 133, 190, 133, 153, 189, 161, 141, 161, 153, 149, 141, 149};
  EXPECT_EQ(scenery.hills.point, points);
  EXPECT_EQ(f.pc.random.state(), 15195625u);

  const std::vector<FrameValues> pinned = {
      {1, 0, 0, -1, 1, 26, 275, 5564909},   {4, 0, 0, -4, 1, 26, 272, 16323672},
      {9, 0, 0, 0, 1, 26, 267, 5793761},    {36, 0, 0, 0, 1, 26, 240, 1056616},
      {64, 2, 1, -1, 1, 26, 212, 5482481},  {100, 2, 0, -1, 1, 26, 176, 14780807},
      {104, 2, 0, -5, 1, 26, 172, 8873726},
  };
  std::size_t next = 0;
  for (int frame = 1; frame <= 104; ++frame) {
    ASSERT_FALSE(f.runFrame());
    if (next < pinned.size() && pinned[next].frame == frame) {
      const FrameValues& p = pinned[next++];
      EXPECT_EQ(std::make_tuple(scenery.clouds.cloudCount, scenery.clouds.cloudRun,
                                scenery.hills.hillOffset, scenery.stars.starsOn,
                                scenery.stars.starCount, scenery.stars.starTimer),
                std::make_tuple(p.cloudCount, p.cloudRun, p.hillOffset, p.starsOn, p.starCount,
                                p.starTimer))
          << "frame " << frame;
      EXPECT_EQ(f.pc.random.state(), p.randomState) << "frame " << frame;
    }
    if (frame == 64) {
      // Created in frames 40 and 52; the second one ended its run and began a new one.
      EXPECT_EQ(scenery.clouds.cloudX[1], 31);
      EXPECT_EQ(scenery.clouds.cloudY[1], 46);
      EXPECT_EQ(scenery.clouds.cloudSize[1], 13);
      EXPECT_EQ(scenery.clouds.cloudX[2], 16);
      EXPECT_EQ(scenery.clouds.cloudY[2], 46);
      EXPECT_EQ(scenery.clouds.cloudSize[2], 11);
    }
  }
  EXPECT_EQ(next, pinned.size());
  EXPECT_EQ(scenery.sky.sunHeight, 126);
}

// The whole program, twice, with the same seed and key script: the same trace, line for line.
TEST(SceneryDrawOrder, SameSeedAndScriptGiveTheSameTrace) {
  std::array<std::string, 2> traces;
  for (std::size_t run = 0; run < traces.size(); ++run) {
    const std::string folder = testing_support::freshFolder("run" + std::to_string(run));
    testing_support::writeFile(folder + "/bike.ini", testing_support::defaultSettingsFile());
    testing_support::writeFile(folder + "/s.txt",
                               "key Down\nkey Down\nkey Enter\nwait 300\nkey Up\nwait 600\n"
                               "key Escape\nwait 20\nkey A\nwait 5\n"
                               "key Down\nkey Down\nkey Enter\nwait 100\nkey Escape\nwait 300\n");
    std::string output;
    const int status = testing_support::runZoomrath(
        folder, "--headless --script s.txt --seed 4321.5 --trace t.csv", output);
    EXPECT_EQ(status, 0) << output;
    traces[run] = testing_support::readFile(folder + "/t.csv");
  }
  EXPECT_GT(traces[0].size(), 1000u);
  EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
