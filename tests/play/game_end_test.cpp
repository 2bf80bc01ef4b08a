#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play_fixture.h"
#include "support/test_program.h"

namespace {

using play_testing::PlayFixture;

// A whole game as the menu runs it: the frames, then the closing lines.
void playToTheEnd(play::Game& game, play::PlayRun& run, pc::Pc& pc, play::FrameTrace& trace) {
  play::closeGame(play::playGame(game, run, pc, trace), pc);
}

// The same on a headless back end, whose refreshes count the closing hold.
struct HostedGame {
  explicit HostedGame(const std::string& script = "") : t(script) {
    testing_support::enterMenuMode(program);
    play_testing::bindDefaultKeys(program.game.settings);
  }
  void play() { playToTheEnd(program.game, program.run, program.pc, program.trace); }

  testing_support::TestProgram t;
  shell::Program& program = t.program;
};

// Runs frames until the loop is left; returns how many ran.
int framesUntilEnd(PlayFixture& f, int limit = 50) {
  for (int frame = 1; frame <= limit; ++frame) {
    if (f.runFrame()) return frame;
  }
  return -1;
}

TEST(GameEnd, WinByPassByIsFoundInTheNextFramesObjectStep) {
  PlayFixture f;
  f.play.session.warmUpCount = 21;
  f.play.score = 49;
  f.placeObject(1, 5);
  EXPECT_FALSE(f.runFrame());  // passes: 50, out of play
  EXPECT_EQ(f.play.score, 50);
  EXPECT_EQ(f.play.session.endState, 0);
  EXPECT_FALSE(f.runFrame());  // spawns, and its object step finds the win
  EXPECT_EQ(f.play.session.endState, 1);
  const auto shown = f.pc.screen.page(1);
  EXPECT_TRUE(f.runFrame());  // drawn, never copied
  EXPECT_EQ(f.pc.screen.page(1), shown);
  EXPECT_EQ(f.play.session.endState, 1);
}

TEST(GameEnd, WinByWreckShotIsFoundInTheNextFrame) {
  PlayFixture f;
  f.play.score = 49;
  f.placeObject(4, 200);
  f.play.shot = {150, 0, 1};
  EXPECT_FALSE(f.runFrame());
  EXPECT_EQ(f.play.score, 50);
  EXPECT_EQ(f.play.object.objectKind, 1);
  EXPECT_EQ(f.play.session.endState, 0);
  EXPECT_EQ(framesUntilEnd(f), 2);
  EXPECT_EQ(f.play.session.endState, 1);
}

TEST(GameEnd, ScoreFiftyAndHealthMinusOneInOneFrameIsLost) {
  PlayFixture f;
  f.play.score = 50;
  f.play.health = 0;
  f.placeObject(1, 7 + 36 + 9);  // reaches the rider in this frame's move
  EXPECT_FALSE(f.runFrame());
  EXPECT_EQ(f.play.health, -1);
  EXPECT_EQ(f.play.session.endState, 2);
  EXPECT_TRUE(f.runFrame());
}

TEST(GameEnd, HealthZeroPlaysOn) {
  PlayFixture f;
  f.play.health = 0;
  EXPECT_EQ(framesUntilEnd(f, 10), -1);
}

TEST(GameEnd, EscapeStopsItsFrameAtOnce) {
  PlayFixture f;
  f.play.session.warmUpCount = 21;
  f.press(200);
  f.press(27);  // behind another press in the same frame: thrown away
  EXPECT_FALSE(f.runFrame());
  f.press(27);
  f.play.object.objectActive = 0;
  const auto shown = f.pc.screen.page(1);
  const auto jump = f.play.rider;
  EXPECT_TRUE(f.runFrame());
  EXPECT_EQ(f.play.session.endState, 2);
  // No spawn, no jump step, no page copy.
  EXPECT_EQ(f.play.object.objectActive, 0);
  EXPECT_EQ(f.play.rider.riderHeight, jump.riderHeight);
  EXPECT_EQ(f.play.rider.jumpSpeed, jump.jumpSpeed);
  EXPECT_EQ(f.pc.screen.page(1), shown);
}

TEST(GameEnd, EscapeAfterAWinLoses) {
  PlayFixture f;
  f.play.score = 50;
  f.placeObject(2, 300);
  EXPECT_FALSE(f.runFrame());
  EXPECT_EQ(f.play.session.endState, 1);
  f.press(27);
  EXPECT_TRUE(f.runFrame());
  EXPECT_EQ(f.play.session.endState, 2);
}

TEST(GameEnd, ASlotBoundToEscapeNeverActs) {
  PlayFixture f;
  f.game.settings.boundKey[1] = 27;
  f.press(27);
  EXPECT_TRUE(f.runFrame());
  EXPECT_EQ(f.play.session.endState, 2);
  EXPECT_EQ(f.play.shot.shotActive, 0);
}

struct ClosingCase {
  int endState;
  std::vector<std::string> lines;
};

TEST(GameEnd, ClosingLinesOnTheShownPage) {
  const ClosingCase cases[] = {
      {1, {"The Incredible Zoomrath destroyed", "the aliens and saved earth once", "again."}},
      {2, {"You lost. Ha ha ha. (lame)"}},
  };
  for (const ClosingCase& c : cases) {
    PlayFixture f;
    f.pc.screen.fillBox(0, 0, 320, 200, 5);
    play::showGameEnd(f.pc.screen, c.endState);
    EXPECT_EQ(f.pc.screen.activePage(), 0);
    EXPECT_EQ(f.pc.screen.visiblePageNumber(), 0);
    const int rows = static_cast<int>(c.lines.size());
    // Each printed row has white text; the row below stays clear.
    for (int row = 1; row <= rows; ++row) {
      const int width = static_cast<int>(c.lines[row - 1].size()) * 8;
      EXPECT_GT(
          testing_support::countColour(f.pc.screen, 15, 0, 8 * (row - 1), width - 1, 8 * row - 1),
          0);
      EXPECT_EQ(
          testing_support::countColour(f.pc.screen, 15, width, 8 * (row - 1), 319, 8 * row - 1), 0);
    }
    EXPECT_EQ(testing_support::countColour(f.pc.screen, 0, 0, 8 * rows, 319, 199),
              320 * (200 - 8 * rows));
    EXPECT_EQ(f.pc.screen.textCursor().row, rows + 1);
  }
}

TEST(GameEnd, TwoGamesInARowStartFromTheStartValues) {
  PlayFixture f;
  f.press(27);
  playToTheEnd(f.game, f.run, f.pc, f.trace);
  // Leave the first game's state dirty, as a longer game would.
  f.play.rider = {120, 30, 500, 9};
  f.play.shot = {200, 30, 1};
  f.play.object.objectActive = 1;
  f.play.object.objectKind = 4;
  f.play.score = 33;
  f.play.health = 2;
  f.game.scenery.sky.sunHeight = 7;
  f.game.scenery.clouds.cloudRun = 3;
  f.press(27);
  const int gamesBefore = f.run.gamesStarted;
  playToTheEnd(f.game, f.run, f.pc, f.trace);
  EXPECT_EQ(f.run.gamesStarted, gamesBefore + 1);
  const auto& p = f.play;
  EXPECT_EQ(p.rider.riderX, 0);
  EXPECT_EQ(p.rider.riderHeight, 0);
  EXPECT_EQ(p.rider.jumpSpeed, 0);
  EXPECT_EQ(p.rider.riderSpeed, 5);
  EXPECT_EQ(p.shot.shotActive, 0);
  EXPECT_EQ(p.shot.shotX, 0);
  EXPECT_EQ(p.object.objectActive, 0);
  EXPECT_EQ(p.object.objectKind, 4);  // kept until the next spawn
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.health, 15);
  EXPECT_EQ(p.session.frameNumber, 1);
  EXPECT_EQ(f.game.scenery.sky.sunHeight, 100);
  EXPECT_EQ(f.game.scenery.clouds.cloudRun, 0);
}

TEST(GameEnd, ClosingLinesHoldFor210RefreshesOrUntilAKey) {
  {
    HostedGame g;
    g.program.pc.keyboard.buffer().push(pc::pressOfCode(27));
    const auto before = g.t.backend.refreshes();
    g.play();
    EXPECT_EQ(g.t.backend.refreshes() - before, 1 + play::closingHoldRefreshes);
  }
  {
    // Escape comes in the first frame's refresh, A 51 refreshes later, in the hold, and ends it.
    HostedGame g("key Escape\nwait 51\nkey A\nwait 1000\nkey B\n");
    const auto before = g.t.backend.refreshes();
    g.play();
    EXPECT_EQ(g.t.backend.refreshes() - before, 1 + 51);
    EXPECT_EQ(g.program.game.play.session.endState, 2);
    EXPECT_TRUE(g.program.pc.keyboard.buffer().empty());
  }
}

}  // namespace
