#include "play/frame.h"

#include "platform/pc/rounding.h"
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
#include "shell/program.h"

namespace play {

namespace {

constexpr int winningScore = 50;
constexpr int losingHealth = -1;

void writeTrace(shell::Program& program, int key) {
  program.trace.writeFrame(program.gamesStarted, program.play.session.frameNumber, key,
                           program.play, program.scenery);
}

}  // namespace

bool runFrame(shell::Program& program) {
  GameSession& session = program.play.session;
  ++session.frameNumber;

  if (++session.fiveFrameTick == 5) {
    session.fiveFrameTick = 0;
    session.warmUpCount = pc::to16(session.warmUpCount + 1);
  }
  program.pc.screen.waitRetrace();
  scenery::drawSky(program);
  if (++session.cloudStepTick == 4) {
    scenery::sceneryPass(program);
    session.cloudStepTick = 0;
  }
  scenery::drawSunAndMoon(program);
  scenery::drawClouds(program);
  scenery::drawHills(program);
  scenery::drawGround(program);
  scenery::drawStars(program);
  drawRider(program);
  drawHealthBar(program);
  printScoreLine(program);

  const int key = keyStep(program);
  if (session.endState != 0) {
    writeTrace(program, key);
    return true;
  }

  spawnObject(program);
  stepJump(program);
  if (program.play.object.objectActive != 0) stepObject(program);
  if (program.play.shot.shotActive == 1) stepShot(program, program.play.object.objectKind);
  program.pc.screen.copyPage(0, 1);
  writeTrace(program, key);
  return false;
}

void stepObject(shell::Program& program) {
  PlayState& play = program.play;
  CurrentObject& object = play.object;
  object.objectX = pc::to16(object.objectX - program.settings.stepPerFrame);
  drawObject(program, object.objectKind);
  testEncounter(program, object.objectKind);
  // Lost is tested after won, so a frame that meets both ends the game as lost.
  if (play.score == winningScore) play.session.endState = 1;
  if (play.health == losingHealth) play.session.endState = 2;
  if (object.objectX < 0) {
    const int kindNumber = object.objectKind;
    if (kindNumber >= 1 && kindNumber <= kindCount &&
        program.kindTable[static_cast<std::size_t>(kindNumber)].passPoint != 0) {
      play.score = pc::to16(play.score + 1);
    }
    object.objectActive = 0;
  }
}

}  // namespace play
