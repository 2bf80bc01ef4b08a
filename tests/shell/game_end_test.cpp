// How a game ended, as the back end is told: the end state and the play state the loop left.
#include <gtest/gtest.h>

#include "shell/main_menu.h"

namespace {

using host::GameOutcome;

struct EndCase {
  const char* name;
  int endState;
  int score;
  int health;
  GameOutcome outcome;
};

TEST(GameEnd, WonLostOrGivenUpWithTheScoreAndTheFrames) {
  const EndCase cases[] = {
      {"the winning score", 1, 50, 4, GameOutcome::won},
      {"the last health lost", 2, 17, play::losingHealth, GameOutcome::lost},
      {"a frame that both won and lost", 2, 50, play::losingHealth, GameOutcome::lost},
      {"Escape with health left", 2, 3, 15, GameOutcome::givenUp},
      {"Escape with no health box left", 2, 0, 0, GameOutcome::givenUp},
      // A hit of more than one may take the health past the losing value; the game goes on.
      {"Escape with the health below the losing value", 2, 8, -3, GameOutcome::givenUp},
  };
  for (const EndCase& c : cases) {
    play::PlayState state;
    state.score = static_cast<std::int16_t>(c.score);
    state.health = static_cast<std::int16_t>(c.health);
    state.session.frameNumber = 1234;
    const host::GameEnd end = shell::gameEndOf(c.endState, state);
    EXPECT_EQ(end.outcome, c.outcome) << c.name;
    EXPECT_EQ(end.score, c.score) << c.name;
    EXPECT_EQ(end.frames, 1234) << c.name;
  }
}

}  // namespace
