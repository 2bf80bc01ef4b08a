// Stars that flicker in on and off spells of random length, independent of the sky.
#include "scenery/stars.h"

#include "platform/pc/numbers/rounding.h"
#include "platform/pc/pc.h"

namespace scenery {
namespace {

constexpr int starColour = 15;

// A spell lasts 100 to 349 frames; its star count (10 to 39) is used only if it is an on spell.
void startSpell(StarField& stars, pc::Random& random) {
  const pc::Real timerDraw = random.draw();
  stars.starTimer = pc::to16(pc::floorToInt(timerDraw * 250) + 100);
  const pc::Real countDraw = random.draw();
  stars.starCount = pc::to16(pc::floorToInt(countDraw * 30) + 10);
}

}  // namespace

void initStars(StarField& stars, pc::Random& random) {
  startSpell(stars, random);
  const pc::Real onDraw = random.draw();
  stars.starsOn = pc::to16(pc::floorToInt(onDraw * 2));
}

// Columns 11 to 320 and rows 6 to 195; a star at column 320 is off the page and not seen.
void drawStars(StarField& stars, pc::Pc& pc) {
  if (stars.starsOn == 1) {
    for (int i = 0; i < stars.starCount; ++i) {
      // Every frame places each star anew with two draws, its column's and then its row's: every
      // later draw of the run depends on their number and order.
      const float columnDraw = pc.random.draw();
      const long column = 320 - pc::floorOfDrawTimes(columnDraw, 310);
      const float rowDraw = pc.random.draw();
      const long row = 200 - (pc::floorOfDrawTimes(rowDraw, 190) + 5);
      pc.screen.setPixel(static_cast<int>(column), static_cast<int>(row), starColour);
    }
  }
  --stars.starTimer;
  if (stars.starTimer == 0) {
    startSpell(stars, pc.random);
    stars.starsOn = static_cast<std::int16_t>(1 - stars.starsOn);
  }
}

}  // namespace scenery
