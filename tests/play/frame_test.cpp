#include <gtest/gtest.h>

#include "platform/pc/random.h"
#include "play/spawn.h"
#include "play_fixture.h"

namespace {

using play_testing::PlayFixture;

TEST(Spawn, FirstObjectInFrame105) {
  PlayFixture f;
  for (int frame = 1; frame <= 104; ++frame) {
    ASSERT_FALSE(play::runFrame(f.program));
    ASSERT_EQ(f.play.object.objectActive, 0) << "frame " << frame;
  }
  ASSERT_FALSE(play::runFrame(f.program));
  EXPECT_EQ(f.play.object.objectActive, 1);
  const auto& kind = f.program.kindTable[f.play.object.objectKind];
  // Spawned and moved in the same frame.
  EXPECT_EQ(f.play.object.objectX, kind.startX - 9);
  EXPECT_EQ(f.play.object.objectHeight, kind.startHeight);
}

TEST(Spawn, NextObjectInTheFrameAfterOneLeaves) {
  PlayFixture f;
  f.play.session.warmUpCount = 21;
  f.placeObject(1, 5);
  ASSERT_FALSE(play::runFrame(f.program));  // passes the left edge: a point, out of play
  EXPECT_EQ(f.play.object.objectActive, 0);
  EXPECT_EQ(f.play.score, 1);
  ASSERT_FALSE(play::runFrame(f.program));
  EXPECT_EQ(f.play.object.objectActive, 1);
}

TEST(Spawn, DrawsOneNumberForTheKindAndRefillsItsAmmo) {
  for (std::uint32_t state : {0u, 1000u, 5000000u, 9000000u, 16000000u}) {
    PlayFixture f;
    f.play.session.warmUpCount = 21;
    f.program.pc.random.setState(state);
    pc::Random copy = f.program.pc.random;
    const int expected = static_cast<int>(static_cast<long double>(copy.draw()) * 5) + 1;
    f.program.kindTable[expected].ammo = 0;
    play::spawnObject(f.program);
    EXPECT_EQ(f.program.pc.random.state(), copy.state());
    EXPECT_EQ(f.play.object.objectKind, expected);
    EXPECT_EQ(f.play.object.objectX, f.program.kindTable[expected].startX);
    EXPECT_EQ(f.program.kindTable[expected].ammo, f.program.kindTable[expected].ammoMax);
    // Nothing more while it is in play.
    play::spawnObject(f.program);
    EXPECT_EQ(f.program.pc.random.state(), copy.state());
  }
}

TEST(Spawn, NotDuringWarmUp) {
  PlayFixture f;
  f.play.session.warmUpCount = 20;
  const auto state = f.program.pc.random.state();
  play::spawnObject(f.program);
  EXPECT_EQ(f.play.object.objectActive, 0);
  EXPECT_EQ(f.program.pc.random.state(), state);
}

TEST(KeyStep, OnePressActsPerFrameAndTheNextIsDropped) {
  PlayFixture f;
  f.press(200);
  f.press(32);
  f.press(205);
  play::runFrame(f.program);
  EXPECT_EQ(f.play.rider.riderHeight, 11);
  EXPECT_EQ(f.play.shot.shotActive, 0);
  play::runFrame(f.program);
  EXPECT_EQ(f.play.rider.riderX, 5);
  EXPECT_TRUE(f.program.pc.keyboard.buffer().empty());
}

TEST(KeyStep, LowerCaseLettersAreBoundByTheirCapitals) {
  PlayFixture f;
  f.program.settings.settingsTable[1] = 'S';
  f.press('s');
  play::runFrame(f.program);
  EXPECT_EQ(f.play.shot.shotActive, 1);
}

TEST(KeyStep, TwoSlotsOnOneKeyOnlyTheFirstActs) {
  PlayFixture f;
  f.program.settings.settingsTable[1] = 200;  // shoot and jump both on Up
  f.press(200);
  play::runFrame(f.program);
  EXPECT_EQ(f.play.shot.shotActive, 1);
  EXPECT_EQ(f.play.rider.riderHeight, 0);
  // While the shot flies the key does nothing at all: the jump slot is not looked at.
  f.press(200);
  play::runFrame(f.program);
  EXPECT_EQ(f.play.rider.riderHeight, 0);
  EXPECT_EQ(f.play.rider.jumpSpeed, 0);
}

TEST(KeyStep, PauseWaitsForAPressThatDoesNothingElse) {
  PlayFixture f;
  f.press(80);
  f.press('X');  // dropped by the key step
  f.press(32);   // consumed by the pause
  play::runFrame(f.program);
  EXPECT_EQ(f.play.shot.shotActive, 0);
  EXPECT_TRUE(f.program.pc.keyboard.buffer().empty());
}

TEST(Frame, SceneryPassEveryFourthFrameAndWarmUpEveryFifth) {
  PlayFixture f;
  for (int frame = 1; frame <= 20; ++frame) {
    play::runFrame(f.program);
    EXPECT_EQ(f.play.session.cloudStepTick, frame % 4);
    EXPECT_EQ(f.play.session.fiveFrameTick, frame % 5);
    EXPECT_EQ(f.play.session.warmUpCount, frame / 5);
  }
}

}  // namespace
