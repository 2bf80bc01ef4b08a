// Stars that flicker in on and off spells of random length, independent of the sky.
#include "scenery/stars.h"

#include "platform/rounding.h"
#include "shell/program.h"

namespace scenery {
namespace {

constexpr int starColour = 15;

// A spell lasts 100 to 349 frames; its star count (10 to 39) is used only if it is an on spell.
void startSpell(shell::Program& program) {
  StarField& stars = program.scenery.stars;
  const platform::Real timerDraw = program.random.draw();
  stars.starTimer = platform::to16(platform::floorToInt(timerDraw * 250) + 100);
  const platform::Real countDraw = program.random.draw();
  stars.starCount = platform::to16(platform::floorToInt(countDraw * 30) + 10);
}

}  // namespace

void initStars(shell::Program& program) {
  startSpell(program);
  const platform::Real onDraw = program.random.draw();
  program.scenery.stars.starsOn = platform::to16(platform::floorToInt(onDraw * 2));
}

// Columns 11 to 320 and rows 6 to 195; a star at column 320 is off the page and not seen.
void drawStars(shell::Program& program) {
  StarField& stars = program.scenery.stars;
  if (stars.starsOn == 1) {
    for (int i = 0; i < stars.starCount; ++i) {
      const platform::Real columnDraw = program.random.draw();
      const long column = 320 - platform::floorToInt(columnDraw * 310);
      const platform::Real rowDraw = program.random.draw();
      const long row = 200 - (platform::floorToInt(rowDraw * 190) + 5);
      program.screen.setPixel(static_cast<int>(column), static_cast<int>(row), starColour);
    }
  }
  --stars.starTimer;
  if (stars.starTimer == 0) {
    startSpell(program);
    stars.starsOn = static_cast<std::int16_t>(1 - stars.starsOn);
  }
}

}  // namespace scenery
