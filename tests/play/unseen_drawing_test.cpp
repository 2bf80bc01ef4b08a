// A long run of games played twice, once with every picture drawn and once with stretches of
// drawing unseen (a replay's seek, which leaves the display's pixels undrawn): the frames are the
// same, line for line of the trace; every picture the second run's display calls drawn is the
// first run's, so a seek that arrives on a drawn page shows the picture it would have shown; and
// a game frame drawn seen is drawn whole, however many before it were not.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "play_fixture.h"
#include "support/page_difference.h"
#include "support/test_program.h"
#include "support/unseen_port.h"

namespace {

// PlayFixture's game on a PC whose host can make drawing unseen.
struct Game {
  Game() {
    pc.screen.setScreen(pc::graphicsMode, 0, 1);
    play_testing::bindDefaultKeys(game.settings);
    run.gamesStarted = 1;
  }
  bool runFrame() { return play::runFrame(game, run, pc, trace); }

  testing_support::UnseenPort port;
  testing_support::StopOnFailure failure;
  pc::Pc pc{&port, failure};
  play::Game game;
  play::PlayRun run;
  play::FrameTrace trace;
};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(UnseenDrawing, TheFramesAreTheSameAndADrawnPictureIsTheOneDrawnAlways) {
  const std::string dir = testing_support::freshFolder("traces") + "/";
  Game always, skipping;
  ASSERT_TRUE(always.trace.open(dir + "unseen-drawing-always.csv"));
  ASSERT_TRUE(skipping.trace.open(dir + "unseen-drawing-skipping.csv"));
  for (pc::Pc* p : {&always.pc, &skipping.pc}) p->random.reseed(43200.0f);
  play::startGame(always.game, always.run.hillGenerator, always.pc);
  play::startGame(skipping.game, skipping.run.hillGenerator, skipping.pc);

  std::mt19937 presses(2718);
  std::mt19937 stretches(31);
  const int keys[] = {32, 200, 205, 203, 43, 45};
  int drawnCompared = 0, undrawnShown = 0;
  for (int frame = 1; frame <= 20000; ++frame) {
    // Unseen stretches of 60 frames on average between seen ones of 4, some one frame long.
    if (stretches() % (skipping.port.unseen ? 60 : 4) == 0) {
      skipping.port.unseen = !skipping.port.unseen;
    }
    const std::uint32_t roll = presses();
    for (auto* buffer : {&always.pc.keyboard.buffer(), &skipping.pc.keyboard.buffer()}) {
      if (roll % 3000 == 0) {
        buffer->push(pc::pressOfCode(27));
      } else if (roll % 7 == 0) {
        buffer->push(pc::pressOfCode(keys[(roll / 7) % 6]));
      }
    }
    const bool ended = always.runFrame();
    ASSERT_EQ(skipping.runFrame(), ended) << "frame " << frame;
    const pc::Screen& shown = skipping.pc.screen;
    if (!skipping.port.unseen) {
      ASSERT_TRUE(shown.pageDrawn(1)) << "frame " << frame << ", drawn seen, is not whole";
    }
    if (shown.pageDrawn(1)) {
      ++drawnCompared;
      ASSERT_EQ(testing_support::firstDifference(shown.page(1), always.pc.screen.page(1)), "")
          << "frame " << frame << ", called drawn";
    } else {
      ++undrawnShown;
    }
    if (ended) {
      for (auto* f : {&always.run, &skipping.run}) ++f->gamesStarted;
      always.pc.keyboard.buffer().clear();
      skipping.pc.keyboard.buffer().clear();
      play::startGame(always.game, always.run.hillGenerator, always.pc);
      play::startGame(skipping.game, skipping.run.hillGenerator, skipping.pc);
    }
  }
  always.trace.close();
  skipping.trace.close();
  const std::string expected = readAll(dir + "unseen-drawing-always.csv");
  EXPECT_GT(expected.size(), 20000u * 50);
  EXPECT_TRUE(readAll(dir + "unseen-drawing-skipping.csv") == expected)
      << "the traces differ (" << dir << "unseen-drawing-*.csv)";
  // Both kinds of frame were met often.
  EXPECT_GT(drawnCompared, 1000);
  EXPECT_GT(undrawnShown, 15000);
}

}  // namespace
