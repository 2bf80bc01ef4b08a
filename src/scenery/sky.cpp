// The sky colour, the sun and moon state machines, and the scenery pass of every fourth frame.
#include "scenery/sky.h"

#include <cstdint>

#include "platform/pc/screen/screen.h"
#include "scenery/clouds.h"

namespace scenery {
namespace {

constexpr int nightColour = 1;
constexpr int dayColour = 9;
constexpr int discColumn = 160;
// Heights count upward; a disc's centre row is discBase - height.
constexpr int discBase = 300;

constexpr std::int16_t rising = 1;
constexpr std::int16_t waitingTop = 0;
constexpr std::int16_t setting = -1;
constexpr std::int16_t waitingBelow = 2;

constexpr int topTurnHeight = 200;
constexpr int bottomTurnHeight = 40;

struct BodyRules {
  int topWaitPasses;     // the top wait ends when the timer exceeds this
  int bottomWaitPasses;  // the bottom wait ends when the timer falls below minus this
};

constexpr BodyRules sunRules{30, 100};
constexpr BodyRules moonRules{25, 80};

// One pass of a body's state machine. The three steps each see the values left by the one
// before; the jump of 2 at the end of a wait steps over the turn height, so the next pass does
// not turn the body straight back.
void stepBody(std::int16_t& height, std::int16_t& state, std::int16_t& timer, BodyRules rules) {
  if (height == bottomTurnHeight) {
    state = waitingBelow;
    --height;
  } else if (height == topTurnHeight) {
    state = waitingTop;
    ++height;
  }

  switch (state) {
    case rising: ++height; break;
    case setting: --height; break;
    case waitingTop: ++timer; break;
    case waitingBelow: --timer; break;
    default: break;
  }

  if (timer > rules.topWaitPasses) {
    state = setting;
    timer = 0;
    height = static_cast<std::int16_t>(height - 2);
  } else if (timer < -rules.bottomWaitPasses) {
    state = rising;
    timer = 0;
    height = static_cast<std::int16_t>(height + 2);
  }
}

// A body waiting below the horizon (height 39) is not drawn. Up to height 100 the centre lies
// below the page, so the fill starts off the page and does nothing: only the rim shows.
void drawDisc(pc::Screen& screen, std::int16_t height, float radius, int colour) {
  if (height <= bottomTurnHeight) {
    return;
  }
  const int centreRow = discBase - height;
  screen.drawFilledCircle(discColumn, centreRow, radius, colour, colour);
}

}  // namespace

// The night colour shows exactly while the sun waits below; since this runs before the pass of
// the frame, a change of sunState shows from the next frame on.
void drawSky(const SkyCycle& sky, pc::Screen& screen) {
  const int colour = sky.sunState == waitingBelow ? nightColour : dayColour;
  screen.setColours(std::nullopt, colour);
  screen.fillBox(0, 0, pc::pageWidth, pc::pageHeight, colour);
}

void sceneryPass(SceneryState& scenery, pc::Random& random) {
  stepSun(scenery.sky);
  stepMoon(scenery.sky);
  moveClouds(scenery.clouds);
  spawnCloud(scenery.clouds, random);
}

void stepSun(SkyCycle& sky) {
  stepBody(sky.sunHeight, sky.sunState, sky.sunTimer, sunRules);
}

void stepMoon(SkyCycle& sky) {
  stepBody(sky.moonHeight, sky.moonState, sky.moonTimer, moonRules);
}

// The moon comes second so that it covers the sun where the discs overlap.
void drawSunAndMoon(const SkyCycle& sky, pc::Screen& screen) {
  drawDisc(screen, sky.sunHeight, 20.0f, 14);
  drawDisc(screen, sky.moonHeight, 15.0f, 7);
}

}  // namespace scenery
