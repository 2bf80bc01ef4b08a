/*
 * Checks the rider's jump and its moves along the road, using a bare Rider except where a key
 * press needs a whole frame. startJump sets a speed, and stepJump, called once a frame, turns it
 * into height until the rider lands.
 */
#include "play/rider.h"

#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

using play_testing::PlayFixture;

TEST(RiderJump, FollowsTheSameTwentyThreeFramePath) {
  play::Rider rider;
  // The heights agree with a speed that loses 98 a step and adds a hundredth of itself, rounded:
  // 1200 becomes 1102 and adds 11, then 1004 adds 10 to reach 21.
  const int heights[23] = {11, 21, 30, 38, 45, 51, 56, 60, 63, 65, 66, 66,
                           65, 63, 60, 56, 51, 45, 38, 30, 21, 11, 0};
  play::startJump(rider);
  EXPECT_EQ(rider.jumpSpeed, 1200);
  for (int frame = 1; frame <= 23; ++frame) {
    // The jump key in the air, also at the top, changes nothing.
    play::startJump(rider);
    play::stepJump(rider);
    EXPECT_EQ(rider.riderHeight, heights[frame - 1]) << "frame " << frame;
  }
  EXPECT_EQ(rider.jumpSpeed, 0);
  // Back on the road the step keeps both at 0 and a new jump can start.
  play::stepJump(rider);
  EXPECT_EQ(rider.riderHeight, 0);
  play::startJump(rider);
  EXPECT_EQ(rider.jumpSpeed, 1200);
}

TEST(RiderJump, StartsFromTheUpKeyInAFrameAndShowsInTheNext) {
  PlayFixture f;
  f.press(200);
  EXPECT_FALSE(f.runFrame());
  // The key and the first jump step fall in one frame, so the speed is already 1200 - 98.
  EXPECT_EQ(f.play.rider.jumpSpeed, 1102);
  EXPECT_EQ(f.play.rider.riderHeight, 11);
}

struct BurstCase {
  const char* name;
  int riderX;
  int riderSpeed;
  void (*action)(play::Rider&);
  int expectedX;
  int expectedSpeed;
};

// Columns are held to 10 and 260. Back from 0 by 5 would give -5, so the lower limit puts the
// rider at 10, further right than before.
TEST(RiderBursts, KeepWithinTheirLimits) {
  const BurstCase cases[] = {
      {"first back burst from 0 moves right", 0, 5, play::burstBack, 10, 5},
      {"first forward burst from 0", 0, 5, play::burstForward, 5, 5},
      {"forward stops at 260", 255, 10, play::burstForward, 260, 10},
      {"forward at 260 stays", 260, 1, play::burstForward, 260, 1},
      {"back stops at 10", 15, 10, play::burstBack, 10, 10},
      {"back by the speed", 100, 7, play::burstBack, 93, 7},
      {"speed up", 0, 5, play::speedUp, 0, 6},
      {"speed up at 10 stays", 0, 10, play::speedUp, 0, 10},
      {"slow down", 0, 5, play::slowDown, 0, 4},
      {"slow down at 1 stays", 0, 1, play::slowDown, 0, 1},
  };
  for (const BurstCase& c : cases) {
    play::Rider rider;
    rider.riderX = static_cast<std::int16_t>(c.riderX);
    rider.riderSpeed = static_cast<std::int16_t>(c.riderSpeed);
    c.action(rider);
    EXPECT_EQ(rider.riderX, c.expectedX) << c.name;
    EXPECT_EQ(rider.riderSpeed, c.expectedSpeed) << c.name;
  }
}

}  // namespace
