#include "play/status_line.h"

#include "shell/program.h"

namespace play {

namespace {
constexpr int boxColour = 15;
constexpr int frameColour = 2;
}  // namespace

void drawHealthBar(shell::Program& program) {
  const int boxes = program.play.health;
  for (int i = 1; i <= boxes; ++i) {
    const int x = 154 + 6 * i;
    program.pc.screen.fillBox(x, 12, x + 3, 20, boxColour);
    program.pc.screen.drawBox(x - 1, 11, x + 4, 21, frameColour);
  }
}

void printScoreLine(shell::Program& program) {
  program.pc.screen.setTextPosition(1, 21, 1);
  program.pc.screen.printText("Score  ", false);
  program.pc.screen.printNumber(program.play.score);
}

}  // namespace play
