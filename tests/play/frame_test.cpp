/*
 * Steps the game frame by frame and checks when objects appear, how key presses are used up and
 * how the frame counters advance. Most tests go through PlayFixture::runFrame, which returns false
 * while the game goes on. Two spawn tests call play::spawnObject directly, to compare the random
 * generator's state before and after. Spawning depends on the warm-up count, so tests that need an
 * object early set that count themselves.
 */
#include <gtest/gtest.h>

#include "platform/pc/numbers/random.h"
#include "play/spawn.h"
#include "play_fixture.h"

namespace {

using play_testing::PlayFixture;

TEST(Spawn, FirstObjectInFrame105) {
  PlayFixture f;
  // The warm-up count rises every fifth frame and must pass 20: frame 104 still has 20, frame 105
  // reaches 21.
  for (int frame = 1; frame <= 104; ++frame) {
    ASSERT_FALSE(f.runFrame());
    ASSERT_EQ(f.play.object.objectActive, 0) << "frame " << frame;
  }
  ASSERT_FALSE(f.runFrame());
  EXPECT_EQ(f.play.object.objectActive, 1);
  const auto& kind = play::kindTable[f.play.object.objectKind];
  // Spawned and moved in the same frame.
  EXPECT_EQ(f.play.object.objectX, kind.startX - 9);
  EXPECT_EQ(f.play.object.objectHeight, kind.startHeight);
}

TEST(Spawn, NextObjectInTheFrameAfterOneLeaves) {
  PlayFixture f;
  f.play.session.warmUpCount = 21;
  // One move of 9 pixels takes x from 5 to -4.
  f.placeObject(1, 5);
  ASSERT_FALSE(f.runFrame());  // passes the left edge: a point, out of play
  EXPECT_EQ(f.play.object.objectActive, 0);
  EXPECT_EQ(f.play.score, 1);
  ASSERT_FALSE(f.runFrame());
  EXPECT_EQ(f.play.object.objectActive, 1);
}

TEST(Spawn, DrawsOneNumberForTheKindAndRefillsItsAmmo) {
  for (std::uint32_t state : {0u, 1000u, 5000000u, 9000000u, 16000000u}) {
    PlayFixture f;
    f.play.session.warmUpCount = 21;
    f.pc.random.setState(state);
    // Drawing from a copy foretells the kind without advancing the real generator; equal states
    // afterwards prove that exactly one number was drawn.
    pc::Random copy = f.pc.random;
    // Cutting off the fraction and adding 1 gives kinds 1 to 5: a draw of 0.5 makes 2.5, then 2,
    // so kind 3.
    const int expected = static_cast<int>(static_cast<long double>(copy.draw()) * 5) + 1;
    // Emptied so that the refill to ammoMax shows.
    f.run.ammo[expected] = 0;
    play::spawnObject(f.play, f.run.ammo, f.pc.random);
    EXPECT_EQ(f.pc.random.state(), copy.state());
    EXPECT_EQ(f.play.object.objectKind, expected);
    EXPECT_EQ(f.play.object.objectX, play::kindTable[expected].startX);
    EXPECT_EQ(f.run.ammo[expected], play::kindTable[expected].ammoMax);
    // Nothing more while it is in play.
    play::spawnObject(f.play, f.run.ammo, f.pc.random);
    EXPECT_EQ(f.pc.random.state(), copy.state());
  }
}

TEST(Spawn, NotDuringWarmUp) {
  PlayFixture f;
  // The highest count that still holds spawning back.
  f.play.session.warmUpCount = 20;
  const auto state = f.pc.random.state();
  play::spawnObject(f.play, f.run.ammo, f.pc.random);
  EXPECT_EQ(f.play.object.objectActive, 0);
  EXPECT_EQ(f.pc.random.state(), state);
}

TEST(KeyStep, OnePressActsPerFrameAndTheNextIsDropped) {
  PlayFixture f;
  f.press(200);
  f.press(32);
  // The jump acts and the press behind it is dropped, but this third one stays in the buffer and
  // moves the rider in the second frame.
  f.press(205);
  f.runFrame();
  EXPECT_EQ(f.play.rider.riderHeight, 11);
  EXPECT_EQ(f.play.shot.shotActive, 0);
  f.runFrame();
  EXPECT_EQ(f.play.rider.riderX, 5);
  EXPECT_TRUE(f.pc.keyboard.buffer().empty());
}

TEST(KeyStep, LowerCaseLettersAreBoundByTheirCapitals) {
  PlayFixture f;
  f.game.settings.boundKey[1] = 'S';
  f.press('s');
  f.runFrame();
  EXPECT_EQ(f.play.shot.shotActive, 1);
}

TEST(KeyStep, TwoSlotsOnOneKeyOnlyTheFirstActs) {
  PlayFixture f;
  f.game.settings.boundKey[1] = 200;  // shoot and jump both on Up
  f.press(200);
  f.runFrame();
  EXPECT_EQ(f.play.shot.shotActive, 1);
  EXPECT_EQ(f.play.rider.riderHeight, 0);
  // While the shot flies the key does nothing at all: the jump slot is not looked at.
  f.press(200);
  f.runFrame();
  EXPECT_EQ(f.play.rider.riderHeight, 0);
  EXPECT_EQ(f.play.rider.jumpSpeed, 0);
}

TEST(KeyStep, PauseWaitsForAPressThatDoesNothingElse) {
  PlayFixture f;
  f.press(80);
  f.press('X');  // dropped by the key step
  f.press(32);   // consumed by the pause
  f.runFrame();
  // The press of 32 only ends the pause; taken as a key it would have started a shot.
  EXPECT_EQ(f.play.shot.shotActive, 0);
  EXPECT_TRUE(f.pc.keyboard.buffer().empty());
}

TEST(Frame, SceneryPassEveryFourthFrameAndWarmUpEveryFifth) {
  PlayFixture f;
  // Twenty frames are the shortest run after which the cycles of 4 and 5 end together.
  for (int frame = 1; frame <= 20; ++frame) {
    f.runFrame();
    EXPECT_EQ(f.play.session.cloudStepTick, frame % 4);
    EXPECT_EQ(f.play.session.fiveFrameTick, frame % 5);
    EXPECT_EQ(f.play.session.warmUpCount, frame / 5);
  }
}

}  // namespace
