// Each of the display's faster ways to a picture is there for the game's own pictures, and is
// taken for them: a fast path that a change leaves unreachable still gives the same pictures, so
// only this test sees it go. Over a run of games like the whole-game picture test's, the hills
// are filled from their outline's runs on every frame, and every frame's sky, painted over the
// page that shares its store after the last frame's copy, takes the other store instead of
// copying the pixels.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "platform/pc/screen/fast/screen_probe.h"
#include "play_fixture.h"

namespace {

using Path = pc::ScreenProbe::FastPath;

TEST(FastPaths, EachIsTakenForTheGamesOwnPictures) {
  play_testing::PlayFixture f;
  f.pc.random.reseed(43200.0f);
  play::startGame(f.game, f.run.hillGenerator, f.pc);
  std::mt19937 presses(1987);
  const int keys[] = {32, 200, 205, 203, 43, 45};
  const std::array<Path, 2> paths{Path::fillFromRuns, Path::storeTurn};
  const char* const names[] = {"the fill from the hills' runs", "the store turn"};
  std::array<int, paths.size()> framesTaken{};
  constexpr int frames = 3000;
  int games = 1;
  for (int frame = 0; frame < frames; ++frame) {
    const std::uint32_t roll = presses();
    if (roll % 4000 == 0) {
      f.press(27);
    } else if (roll % 7 == 0) {
      f.press(keys[(roll / 7) % 6]);
    }
    std::array<std::uint64_t, paths.size()> before;
    for (std::size_t i = 0; i < paths.size(); ++i)
      before[i] = pc::ScreenProbe::taken(f.pc.screen, paths[i]);
    if (f.runFrame()) {
      f.pc.keyboard.buffer().clear();
      ++f.run.gamesStarted;
      play::startGame(f.game, f.run.hillGenerator, f.pc);
      ++games;
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
      framesTaken[i] += pc::ScreenProbe::taken(f.pc.screen, paths[i]) > before[i] ? 1 : 0;
  }
  EXPECT_GE(games, 2);
  // A game's first frame paints a page that shares no store yet.
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_GE(framesTaken[i], frames - games)
        << names[i] << " taken on " << framesTaken[i] << " of " << frames << " frames";
  }
}

}  // namespace
