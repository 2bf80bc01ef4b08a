#include "play/game.h"

#include "play/frame.h"
#include "scenery/clouds.h"
#include "scenery/hills.h"
#include "scenery/stars.h"
#include "shell/program.h"

namespace play {

void playGame(shell::Program& program) {
  ++program.gamesStarted;
  startGame(program);
  program.gameRunning = true;
  while (!runFrame(program)) {
  }
  program.gameRunning = false;
  showGameEnd(program, program.play.session.endState);
  holdClosingLines(program);
}

void startGame(shell::Program& program) {
  scenery::SceneryState& scene = program.scenery;
  scene.clouds.cloudRun = 0;
  scene.sky.sunTimer = 0;
  scene.sky.sunHeight = 100;
  scene.sky.sunState = 1;
  scene.sky.moonTimer = -10;
  scene.sky.moonHeight = 39;
  scene.sky.moonState = 2;

  PlayState& play = program.play;
  play.rider.jumpSpeed = 0;
  play.score = 0;
  play.rider.riderX = 0;
  play.rider.riderHeight = 0;
  play.shot.shotX = 0;
  play.shot.shotHeight = 0;
  play.object.objectX = 0;
  play.object.objectHeight = 0;
  play.screenWidth = 320;
  play.screenHeight = 200;
  play.health = 15;
  play.rider.riderSpeed = 5;
  play.object.objectActive = 0;
  play.shot.shotActive = 0;

  program.pc.screen.clearPage();
  scenery::initStars(program);
  scenery::initHills(program);
  scenery::clearClouds(program);

  play.session = GameSession{};
}

void showGameEnd(shell::Program& program, int endState) {
  pc::Screen& screen = program.pc.screen;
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

void holdClosingLines(shell::Program& program) {
  for (int refresh = 0; refresh < closingHoldRefreshes; ++refresh) {
    program.pc.screen.waitRetrace();
    if (!program.pc.keyboard.readKey().empty()) return;
  }
}

}  // namespace play
