#pragma once
// The sky colour, the sun and moon cycles, and the every-fourth-frame scenery pass.

#include "scenery/scenery_state.h"

namespace pc {
class Random;
class Screen;
}  // namespace pc

namespace scenery {

// First step of every frame after the retrace: background colour and the full-page fill.
void drawSky(const SkyCycle& sky, pc::Screen& screen);
// Every fourth frame: stepSun, stepMoon, moveClouds, spawnCloud.
void sceneryPass(SceneryState& scenery, pc::Random& random);
void stepSun(SkyCycle& sky);
void stepMoon(SkyCycle& sky);
void drawSunAndMoon(const SkyCycle& sky, pc::Screen& screen);

}  // namespace scenery
