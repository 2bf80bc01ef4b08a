/*
 * Follows a shot from the rider to a hit or past the right edge. startShot places it unless one is
 * already in flight; stepShot then moves it 25 columns, tests it against the object in play and
 * draws it. A hit adds a point, ends the flight and either changes the object's kind or takes it
 * out of play. The last test runs whole frames from the key press.
 */
#include "play/shot.h"

#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

using play_testing::PlayFixture;

struct ShotCase {
  const char* name;
  int kind;
  int objectX;
  int shotX;  // before the step, which adds 25
  int shotHeight;
  bool expectedHit;
  // A tire that is hit keeps kind 1 and goes inactive; 5 becomes 4 and 4 becomes 1, both staying
  // in play.
  int expectedKind;  // after the step
  bool expectedActive;
  bool expectedInFlight;
};

TEST(Shot, HitsByKindHeightAndReach) {
  // Shots at 150 step to 175, within reach of an object at 200, so kind and height decide those
  // cases. Reach is measured after the step: 129 + 25 = 154 is 46 left of 200 and hits, 153
  // misses.
  const ShotCase cases[] = {
      {"tire from the road", 1, 200, 150, 0, true, 1, false, false},
      {"tire at 8", 1, 200, 150, 8, true, 1, false, false},
      {"tire missed at 9", 1, 200, 150, 9, false, 1, true, true},
      {"rock is shot-proof", 2, 200, 150, 0, false, 2, true, true},
      {"cycle becomes a tire", 4, 200, 150, 10, true, 1, true, false},
      {"cycle missed at 11", 4, 200, 150, 11, false, 4, true, true},
      {"cycle shooter becomes a cycle", 5, 200, 150, 0, true, 4, true, false},
      {"hawk at 40", 3, 200, 150, 40, true, 3, false, false},
      {"hawk missed at 39", 3, 200, 150, 39, false, 3, true, true},
      {"hawk at 60", 3, 200, 150, 60, true, 3, false, false},
      {"hawk missed at 61", 3, 200, 150, 61, false, 3, true, true},
      {"reach: 46 left of objectX hits", 1, 200, 200 - 46 - 25, 0, true, 1, false, false},
      {"reach: 47 left of objectX misses", 1, 200, 200 - 47 - 25, 0, false, 1, true, true},
      {"one-sided: an object behind the shot", 1, 20, 200, 0, true, 1, false, false},
      {"the step beyond 320 still hits", 1, 320, 300, 0, true, 1, false, false},
      {"the step beyond 320 ends a miss", 2, 320, 300, 0, false, 2, true, false},
      {"the step to 320 itself flies on", 2, 320, 295, 0, false, 2, true, true},
  };
  for (const ShotCase& c : cases) {
    PlayFixture f;
    f.placeObject(c.kind, c.objectX);
    f.play.shot = {static_cast<std::int16_t>(c.shotX), static_cast<std::int16_t>(c.shotHeight), 1};
    play::stepShot(f.play, f.pc.screen);
    EXPECT_EQ(f.play.score, c.expectedHit ? 1 : 0) << c.name;
    EXPECT_EQ(f.play.object.objectKind, c.expectedKind) << c.name;
    EXPECT_EQ(f.play.object.objectActive != 0, c.expectedActive) << c.name;
    EXPECT_EQ(f.play.shot.shotActive != 0, c.expectedInFlight) << c.name;
    // The column advances even when the step ends the flight.
    EXPECT_EQ(f.play.shot.shotX, c.shotX + 25) << c.name;
  }
}

TEST(Shot, NoObjectInPlayNoScore) {
  PlayFixture f;
  f.placeObject(1, 200);
  // Cleared after placeObject, which sets it to 1; with it set, this same shot would score, as in
  // the first case above.
  f.play.object.objectActive = 0;
  f.play.shot = {150, 0, 1};
  play::stepShot(f.play, f.pc.screen);
  EXPECT_EQ(f.play.score, 0);
  EXPECT_EQ(f.play.shot.shotActive, 1);
}

TEST(Shot, CycleShooterGivesThreePoints) {
  PlayFixture f;
  f.placeObject(5, 100);
  // A hit ends the flight, which lets startShot fire again; the kinds run 5, 4, 1, and the third
  // hit removes the object.
  for (int hit = 1; hit <= 3; ++hit) {
    play::startShot(f.play.shot, f.play.rider);
    play::stepShot(f.play, f.pc.screen);
    EXPECT_EQ(f.play.score, hit);
  }
  EXPECT_EQ(f.play.object.objectActive, 0);
  EXPECT_EQ(f.play.object.objectKind, 1);
}

TEST(Shot, StartsFromTheRiderAndOnlyOnceInFlight) {
  PlayFixture f;
  f.play.rider.riderX = 40;
  f.play.rider.riderHeight = 21;
  play::startShot(f.play.shot, f.play.rider);
  EXPECT_EQ(f.play.shot.shotActive, 1);
  EXPECT_EQ(f.play.shot.shotX, 100);
  EXPECT_EQ(f.play.shot.shotHeight, 21);
  // Moving the rider to 0 would expose a restart: the shot would then be at 60, not 100.
  f.play.rider.riderX = 0;
  f.play.rider.riderHeight = 0;
  play::startShot(f.play.shot, f.play.rider);
  EXPECT_EQ(f.play.shot.shotX, 100);
  EXPECT_EQ(f.play.shot.shotHeight, 21);
}

TEST(Shot, IsAYellowDiscAtItsPlace) {
  PlayFixture f;
  f.play.shot = {75, 0, 1};
  play::stepShot(f.play, f.pc.screen);
  const auto& s = f.pc.screen;
  // Centre (100, 185); horizontal radius 5, vertical radius 4.
  EXPECT_EQ(s.pixel(100, 185), 14);
  EXPECT_EQ(s.pixel(95, 185), 14);
  EXPECT_EQ(s.pixel(105, 185), 14);
  EXPECT_EQ(s.pixel(100, 181), 14);
  EXPECT_EQ(s.pixel(100, 189), 14);
  EXPECT_EQ(s.pixel(94, 185), 0);
  EXPECT_EQ(s.pixel(100, 180), 0);
  EXPECT_EQ(testing_support::countColour(s, 14, 0, 0, 319, 199),
            testing_support::countColour(s, 14, 95, 181, 105, 189));
}

// A shot fired in a frame is first drawn in that frame at riderX + 85, and its flight ends in the
// step that draws it at 335.
TEST(Shot, FliesFromEightyFiveToThreeThirtyFive) {
  PlayFixture f;
  f.press(32);
  int frames = 0;
  // The shot becomes active inside the first frame, so the condition is tested after it. Ten
  // frames reach 310, the eleventh 335, beyond 320; the cap of 20 stops a shot that stays in
  // flight.
  do {
    f.runFrame();
    ++frames;
    EXPECT_EQ(f.play.shot.shotX, 60 + 25 * frames);
  } while (f.play.shot.shotActive != 0 && frames < 20);
  EXPECT_EQ(f.play.shot.shotX, 335);
  EXPECT_EQ(frames, 11);
}

}  // namespace
