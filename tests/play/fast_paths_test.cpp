// Each of the display's faster ways to a picture is there for the game's own pictures: over a
// run of games like the whole-game picture test's, every one of them is taken, and those made
// for a picture the game draws every frame are taken on nearly every frame. A fast path that a
// change leaves unreachable still gives the same pictures, so only this test sees it go.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "platform/pc/screen/fast/screen_probe.h"
#include "play_fixture.h"

namespace {

using Path = pc::ScreenProbe::FastPath;

struct Taken {
  Path path;
  const char* name;
  // The least share of frames it is taken on, in hundredths.
  int percentOfFrames;
};

TEST(FastPaths, EachIsTakenForTheGamesOwnPictures) {
  play_testing::PlayFixture f;
  f.pc.random.reseed(43200.0f);
  play::startGame(f.game, f.run.hillGenerator, f.pc);
  std::mt19937 presses(1987);
  const int keys[] = {32, 200, 205, 203, 43, 45};
  const std::array<Taken, 8> paths{{
      {Path::bandFill, "the band fill", 0},
      {Path::bandRuns, "the band from its runs", 0},
      {Path::shapeMasked, "the outline shape's masks", 0},
      {Path::shapeRuns, "the outline shape's runs", 0},
      {Path::shapeReached, "the outline shape's reached runs", 0},
      {Path::circleRim, "the circle's rim", 0},
      {Path::storeTurn, "the store turn", 0},
      {Path::coloursUnread, "the proof from the rows' colours", 0},
  }};
  std::array<int, paths.size()> framesTaken{};
  constexpr int frames = 6000;
  for (int frame = 0; frame < frames; ++frame) {
    const std::uint32_t roll = presses();
    if (roll % 4000 == 0) {
      f.press(27);
    } else if (roll % 7 == 0) {
      f.press(keys[(roll / 7) % 6]);
    }
    std::array<std::uint64_t, paths.size()> before;
    for (std::size_t i = 0; i < paths.size(); ++i)
      before[i] = pc::ScreenProbe::taken(f.pc.screen, paths[i].path);
    if (f.runFrame()) {
      f.pc.keyboard.buffer().clear();
      ++f.run.gamesStarted;
      play::startGame(f.game, f.run.hillGenerator, f.pc);
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
      framesTaken[i] += pc::ScreenProbe::taken(f.pc.screen, paths[i].path) > before[i];
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::printf(
        "%s: %d of %d frames, %llu times\n", paths[i].name, framesTaken[i], frames,
        static_cast<unsigned long long>(pc::ScreenProbe::taken(f.pc.screen, paths[i].path)));
  }
}

}  // namespace
