/*
 * Paints the health bar and the score from the values passed in, keeping no state of its own.
 */
#include "play/status_line.h"

#include "platform/pc/screen/screen.h"

namespace play {

namespace {
constexpr int boxColour = 15;
constexpr int frameColour = 2;
}  // namespace

void drawHealthBar(std::int16_t health, pc::Screen& screen) {
  const int boxes = health;
  for (int i = 1; i <= boxes; ++i) {
    // Box 1 has x = 160 and its frame spans 159 to 164; box 2's frame starts at 165, so
    // neighbouring frames touch without overlapping.
    const int x = 154 + 6 * i;
    screen.fillBox(x, 12, x + 3, 20, boxColour);
    screen.drawBox(x - 1, 11, x + 4, 21, frameColour);
  }
}

void printScoreLine(std::int16_t score, pc::Screen& screen) {
  screen.setTextPosition(1, 21, 1);
  screen.printText("Score  ", false);
  screen.printNumber(score);
}

}  // namespace play
