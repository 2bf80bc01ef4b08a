/*
 * Runs one game from its reset to its end state, and separately shows the closing screen. playGame
 * resets through startGame and then leaves all the work to runFrame, whose true result ends the
 * loop.
 */
#include "play/game.h"

#include "platform/pc/pc.h"
#include "play/frame.h"
#include "scenery/hills.h"
#include "scenery/stars.h"

namespace play {

int playGame(Game& game, PlayRun& run, pc::Pc& pc, FrameTrace& trace) {
  // Counted before the first frame, because runFrame numbers its trace lines with it.
  ++run.gamesStarted;
  startGame(game, run.hillGenerator, pc);
  while (!runFrame(game, run, pc, trace)) {
  }
  return game.play.session.endState;
}

void startGame(Game& game, scenery::HillGenerator& hillGenerator, pc::Pc& pc) {
  // Every start value is its member's initialiser in play_state.h or scenery_state.h; only the
  // last object's kind carries over, until the next spawn.
  const std::int16_t lastKind = game.play.object.objectKind;
  // Replaces score, health, rider, shot and session at once; game.settings lies outside and keeps
  // the bindings.
  game.play = PlayState{};
  game.play.object.objectKind = lastKind;
  game.scenery = scenery::SceneryState{};

  pc.screen.clearPage();
  // Both calls share one generator, so swapping them could change the scenery drawn from it.
  scenery::initStars(game.scenery.stars, pc.random);
  scenery::initHills(game.scenery.hills, hillGenerator, pc.random);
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
    // A press already waiting ends the hold after one refresh.
    if (!pc.keyboard.readKey().empty()) return;
  }
}

}  // namespace play
