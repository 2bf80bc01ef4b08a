/*
 * Plays one frame in a fixed order: counters, scenery and status drawing, key step, spawn, jump,
 * object, shot, then the page copy and the trace line. The rider, health and score are painted
 * before the steps that change them, so they show what the previous frame left, while the object
 * and the shot are moved and drawn in one go. An end state set by the object step stops the loop
 * only at the next frame's key step.
 */
#include "play/frame.h"

#include "platform/pc/numbers/rounding.h"
#include "platform/pc/pc.h"
#include "play/key_step.h"
#include "play/kinds.h"
#include "play/object_pictures.h"
#include "play/rider.h"
#include "play/rider_picture.h"
#include "play/shot.h"
#include "play/spawn.h"
#include "play/status_line.h"
#include "scenery/clouds.h"
#include "scenery/hills.h"
#include "scenery/sky.h"
#include "scenery/stars.h"

namespace play {

namespace {

void writeTrace(FrameTrace& trace, const Game& game, int gameNumber, int key) {
  trace.writeFrame(gameNumber, game.play.session.frameNumber, key, game.play, game.scenery);
}

}  // namespace

bool runFrame(Game& game, PlayRun& run, pc::Pc& pc, FrameTrace& trace) {
  PlayState& play = game.play;
  scenery::SceneryState& scene = game.scenery;
  GameSession& session = play.session;
  ++session.frameNumber;

  if (++session.fiveFrameTick == 5) {
    session.fiveFrameTick = 0;
    session.warmUpCount = pc::to16(session.warmUpCount + 1);
  }
  pc.screen.waitRetrace();
  scenery::drawSky(scene.sky, pc.screen);
  if (++session.cloudStepTick == 4) {
    scenery::sceneryPass(scene, pc.random);
    session.cloudStepTick = 0;
  }
  scenery::drawSunAndMoon(scene.sky, pc.screen);
  // Drawing also moves each cloud one column right, so a second call in the same frame would move
  // them twice.
  scenery::drawClouds(scene.clouds, pc.screen);
  scenery::drawHills(scene.hills, run.hillGenerator, scene.surface, pc);
  scenery::drawGround(scene.surface, pc.screen);
  scenery::drawStars(scene.stars, pc);
  drawRider(play.rider, pc.screen);
  drawHealthBar(play.health, pc.screen);
  printScoreLine(play.score, pc.screen);

  const int key = keyStep(play, game.settings, pc.keyboard);
  if (session.endState != 0) {
    writeTrace(trace, game, run.gamesStarted, key);
    return true;
  }

  spawnObject(play, run.ammo, pc.random);
  stepJump(play.rider);
  if (play.object.objectActive != 0) {
    stepObject(play, run.ammo, game.settings.stepPerFrame, pc.screen);
  }
  // Runs after the object step, so the hit test sees the object where this frame has put it.
  if (play.shot.shotActive == 1) {
    stepShot(play, pc.screen);
  }
  pc.screen.copyPage(0, 1);
  writeTrace(trace, game, run.gamesStarted, key);
  return false;
}

void stepObject(PlayState& play, KindAmmo& ammo, int stepPerFrame, pc::Screen& screen) {
  CurrentObject& object = play.object;
  object.objectX = pc::to16(object.objectX - stepPerFrame);
  drawObject(object, screen);
  testEncounter(play, ammo, stepPerFrame, screen);
  // Lost is tested after won, so a frame that meets both ends the game as lost.
  if (play.score == winningScore) play.session.endState = 1;
  // Equality is enough: with the damages in weaponTable, one encounter takes at most one point, so
  // the value cannot be jumped over.
  if (play.health == losingHealth) play.session.endState = 2;
  // With a step of 4, an object from column 320 stands at 0 after 80 frames and leaves on the
  // 81st, at -4.
  if (object.objectX < 0) {
    const int kindNumber = object.objectKind;
    if (kindNumber >= 1 && kindNumber <= kindCount &&
        kindTable[static_cast<std::size_t>(kindNumber)].passPoint != 0) {
      play.score = pc::to16(play.score + 1);
    }
    object.objectActive = 0;
  }
}

}  // namespace play
