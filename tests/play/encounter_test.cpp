/*
 * Sets a rider and an object at chosen distances and checks what their meeting does to health,
 * ammo, the object's active flag and the picture. Most tests call play::testEncounter or
 * play::drawLaser directly, so the positions they set are the ones judged. The burst test runs
 * whole frames, because there the key press and the object's move decide the result. Beams are
 * checked by reading pixels back from the screen. Each case builds its own PlayFixture, so no
 * damage or drawing carries over.
 */
#include <gtest/gtest.h>

#include "play/kinds.h"
#include "play_fixture.h"

namespace {

using play_testing::PlayFixture;

struct EncounterCase {
  const char* name;
  int kind;
  int distance;  // contact point minus contact line, after the move
  int riderHeight;
  int ammo;
  int expectedHealth;
  bool expectedActive;
  bool expectedBeam;
  int expectedAmmo;
};

// Rider at x 0 (contact line 36), health 15, 9 pixels a frame.
TEST(Encounters, DecideHitClearAndLaser) {
  // Contact reaches one step either way: at 9 pixels a frame, -9 still hits and 10 does not. For
  // the hawk the rider's height chooses the outcome: at 49 the laser spends ammo and the hawk
  // stays, at 50 they collide, the ammo is kept and the hawk goes.
  const EncounterCase cases[] = {
      {"tire hits a rider on the road", 1, 0, 0, 0, 14, false, false, 0},
      {"tire still hits at its top", 1, 0, 8, 0, 14, false, false, 0},
      {"tire cleared above 8", 1, 0, 9, 0, 15, true, false, 0},
      {"contact at the step's full distance", 1, -9, 0, 0, 14, false, false, 0},
      {"beyond one step nothing happens", 1, 10, 0, 0, 15, true, false, 0},
      {"rock hits at 3", 2, 0, 3, 0, 14, false, false, 0},
      {"rock cleared at 4", 2, 0, 4, 0, 15, true, false, 0},
      {"cycle hits at 20", 4, 0, 20, 0, 14, false, false, 0},
      {"cycle cleared at 21", 4, 0, 21, 0, 15, true, false, 0},
      {"cycle shooter hits at 20 and never fires", 5, 0, 20, 1, 14, false, false, 1},
      {"cycle shooter cleared at 21", 5, 0, 21, 1, 15, true, false, 1},
      {"hawk's laser hurts once", 3, 0, 0, 1, 14, true, true, 0},
      {"hawk's beam without ammo does no harm", 3, 3, 0, 0, 15, true, true, 0},
      {"laser at 49", 3, 0, 49, 1, 14, true, true, 0},
      {"hawk collision at 50", 3, 0, 50, 1, 14, false, false, 1},
      {"hawk collision at the top of a jump", 3, 0, 66, 1, 14, false, false, 1},
      {"hawk out of reach", 3, 10, 0, 1, 15, true, false, 1},
  };
  for (const EncounterCase& c : cases) {
    PlayFixture f;
    const auto& kind = play::kindTable[c.kind];
    // The contact point is objectX less the kind's contactOffset. A hawk, with offset 40, at
    // distance 10 therefore stands at 40 + 36 + 10 = 86.
    f.placeObject(c.kind, kind.contactOffset + 36 + c.distance);
    f.run.ammo[c.kind] = static_cast<std::int16_t>(c.ammo);
    f.play.rider.riderHeight = static_cast<std::int16_t>(c.riderHeight);
    play::testEncounter(f.play, f.run.ammo, f.game.settings.stepPerFrame, f.pc.screen);
    EXPECT_EQ(f.play.health, c.expectedHealth) << c.name;
    EXPECT_EQ(f.play.object.objectActive != 0, c.expectedActive) << c.name;
    EXPECT_EQ(f.run.ammo[c.kind], c.expectedAmmo) << c.name;
    // The beam's core, at the hawk's base line, left of objectX.
    const int x = f.play.object.objectX;
    // Screen rows count downwards, so height is subtracted: a hawk at height 50 gives row 145.
    const int y = 195 - f.play.object.objectHeight;
    EXPECT_EQ(f.pc.screen.pixel(x - 42, y) == 1 && f.pc.screen.pixel(x - 45, y) == 3,
              c.expectedBeam)
        << c.name;
  }
}

TEST(Encounters, HawkLaserDamagesOnceButBeamsEveryTestFrame) {
  PlayFixture f;
  f.game.settings.stepPerFrame = 3;
  // From x 82 the moves give 79, 76, 73 and 70, so the distances are 3, 0, -3 and -6. The last is
  // beyond the 3-pixel step, which leaves three beams in four frames.
  f.placeObject(3, 40 + 36 + 3 + 3);  // test frames at d = 3, 0 and 3 again
  int beams = 0;
  for (int frame = 0; frame < 4; ++frame) {
    // With the page cleared, the pixel read below can only come from this frame's beam.
    f.pc.screen.clearPage();
    f.play.object.objectX = static_cast<std::int16_t>(f.play.object.objectX - 3);
    play::testEncounter(f.play, f.run.ammo, f.game.settings.stepPerFrame, f.pc.screen);
    if (f.pc.screen.pixel(f.play.object.objectX - 42, 145) == 1) ++beams;
  }
  EXPECT_EQ(beams, 3);
  EXPECT_EQ(f.play.health, 14);
  EXPECT_EQ(f.play.object.objectActive, 1);
}

// With 3 pixels a frame and bursts of 10, a burst in the right frame carries the contact line
// past a tire's contact point without a frame within 3 pixels of it.
TEST(Encounters, ForwardBurstSkipsTheContactLine) {
  for (bool burst : {false, true}) {
    PlayFixture f;
    f.game.settings.stepPerFrame = 3;
    f.play.rider.riderSpeed = 10;
    f.play.rider.riderX = 10;          // contact line 46
    f.placeObject(1, 7 + 46 + 5 + 3);  // contact point 5 ahead after the first move
    if (burst) f.press(205);
    // From x 61 at 3 pixels a frame the object is past the left edge after about 20 frames, so 30
    // let a missed tire leave. Without the burst it hits in the second frame, 2 pixels ahead; with
    // it the contact line is at 56, already 8 past the tire's 48.
    for (int frame = 0; frame < 30 && f.play.object.objectActive != 0; ++frame) {
      f.runFrame();
    }
    EXPECT_EQ(f.play.health, burst ? 15 : 14) << "burst " << burst;
  }
}

TEST(Encounters, LaserBoxesRunBetweenObjectBaseAndRiderTop) {
  struct LaserCase {
    int weapon;
    int outer;
    int inner;
  };
  // The weapon number picks the colour pair. The box spans columns 155 to 161, which is objectX -
  // 45 to objectX - 39, with one outer column on each side.
  for (const LaserCase c : {LaserCase{1, 3, 1}, LaserCase{2, 2, 4}}) {
    PlayFixture f;
    f.placeObject(3, 200);  // base line 145; rider top 165
    play::drawLaser(f.play.object, f.play.rider, c.weapon, f.pc.screen);
    const auto& s = f.pc.screen;
    for (int y : {145, 155, 165}) {
      EXPECT_EQ(s.pixel(155, y), c.outer);
      EXPECT_EQ(s.pixel(161, y), c.outer);
      EXPECT_EQ(s.pixel(156, y), c.inner);
      EXPECT_EQ(s.pixel(160, y), c.inner);
    }
    EXPECT_EQ(s.pixel(154, 155), 0);
    EXPECT_EQ(s.pixel(162, 155), 0);
    EXPECT_EQ(s.pixel(158, 144), 0);
    EXPECT_EQ(s.pixel(158, 166), 0);
  }
  PlayFixture f;
  f.placeObject(3, 200);
  // Weapons 0 and 3 have no beam, so after both calls all 64000 pixels must still be colour 0.
  play::drawLaser(f.play.object, f.play.rider, 0, f.pc.screen);
  play::drawLaser(f.play.object, f.play.rider, 3, f.pc.screen);
  EXPECT_EQ(testing_support::countColour(f.pc.screen, 0), 320 * 200);
}

}  // namespace
