#include "play/game.h"

#include "platform/pc/pc.h"
#include "play/frame.h"
#include "scenery/clouds.h"
#include "scenery/hills.h"
#include "scenery/stars.h"

namespace play {

int playGame(Game& game, PlayRun& run, pc::Pc& pc, FrameTrace& trace) {
  ++run.gamesStarted;
  startGame(game, run.hillGenerator, pc);
  while (!runFrame(game, run, pc, trace)) {
  }
  return game.play.session.endState;
}

void startGame(Game& game, scenery::HillGenerator& hillGenerator, pc::Pc& pc) {
  scenery::SceneryState& scene = game.scenery;
  scene.clouds.cloudRun = 0;
  scene.sky.sunTimer = 0;
  scene.sky.sunHeight = 100;
  scene.sky.sunState = 1;
  scene.sky.moonTimer = -10;
  scene.sky.moonHeight = 39;
  scene.sky.moonState = 2;

  PlayState& play = game.play;
  play.rider.jumpSpeed = 0;
  play.score = 0;
  play.rider.riderX = 0;
  play.rider.riderHeight = 0;
  play.shot.shotX = 0;
  play.shot.shotHeight = 0;
  play.object.objectX = 0;
  play.object.objectHeight = 0;
  scene.surface.screenWidth = 320;
  scene.surface.screenHeight = 200;
  play.health = 15;
  play.rider.riderSpeed = 5;
  play.object.objectActive = 0;
  play.shot.shotActive = 0;

  pc.screen.clearPage();
  scenery::initStars(scene.stars, pc.random);
  scenery::initHills(scene.hills, hillGenerator, pc.random);
  scenery::clearClouds(scene.clouds);

  play.session = GameSession{};
}

void closeGame(int endState, pc::Pc& pc) {
  showGameEnd(pc.screen, endState);
  holdClosingLines(pc);
}

void showGameEnd(pc::Screen& screen, int endState) {
  screen.setScreen(std::nullopt, 0, 0);
  screen.clearPage();
  if (endState == 1) {
    screen.printText("The Incredible Zoomrath destroyed", true);
    screen.printText("the aliens and saved earth once", true);
    screen.printText("again.", true);
  } else if (endState == 2) {
    screen.printText("You lost. Ha ha ha. (lame)", true);
  }
}

void holdClosingLines(pc::Pc& pc) {
  for (int refresh = 0; refresh < closingHoldRefreshes; ++refresh) {
    pc.screen.waitRetrace();
    if (!pc.keyboard.readKey().empty()) return;
  }
}

}  // namespace play
