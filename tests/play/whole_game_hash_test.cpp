// Every picture of a long run of games, folded into one number: any change to what a frame draws,
// however small or rare, changes it. The run is fixed (seed, presses chosen by a fixed generator),
// so the number only changes when the pictures do; a change that is meant must update it and say
// why in its commit.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "play_fixture.h"

namespace {

constexpr std::uint64_t fnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t fnvPrime = 0x100000001b3ull;

// FNV-1a taken a word of eight pixels at a time, which is enough to tell pictures apart and
// keeps the run short.
std::uint64_t fold(std::uint64_t hash, std::uint64_t word) {
  return (hash ^ word) * fnvPrime;
}

std::uint64_t foldPage(std::uint64_t hash, const pc::Page& page) {
  for (std::size_t i = 0; i < page.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, page.data() + i, sizeof word);
    hash = fold(hash, word);
  }
  return hash;
}

// 30,000 frames over several games: shots, jumps, bursts both ways and changes of speed, and now
// and then Escape so that fresh games start with the generators where the last game left them.
// The pause key is never pressed: it would wait for a press that never comes.
TEST(WholeGame, PicturesOfALongRunAreUnchanged) {
  play_testing::PlayFixture f;
  f.pc.random.reseed(43200.0f);
  play::startGame(f.game, f.run.hillGenerator, f.pc);
  std::mt19937 presses(1987);
  const int keys[] = {32, 200, 205, 203, 43, 45};
  std::uint64_t hash = fnvOffset;
  int games = 1;
  for (int frame = 0; frame < 30000; ++frame) {
    const std::uint32_t roll = presses();
    if (roll % 4000 == 0) {
      f.press(27);
    } else if (roll % 7 == 0) {
      f.press(keys[(roll / 7) % 6]);
    }
    const bool ended = f.runFrame();
    hash = foldPage(hash, f.pc.screen.page(1));
    const pc::Rgb sky = f.pc.screen.palette()[0];
    hash = fold(hash, std::uint64_t{sky.r} << 16 | std::uint64_t{sky.g} << 8 | sky.b);
    if (ended) {
      f.pc.keyboard.buffer().clear();
      ++f.run.gamesStarted;
      play::startGame(f.game, f.run.hillGenerator, f.pc);
      ++games;
    }
  }
  EXPECT_GE(games, 4);
  EXPECT_EQ(hash, 0x70b77bb292a6fd19ull)
      << std::hex << "0x" << hash << std::dec << " over " << games << " games";
}

}  // namespace
