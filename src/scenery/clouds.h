#pragma once
// The white clouds: the list's reset at a game's start, the drift and birth of the scenery pass,
// and the drawing of every frame (which moves each cloud one more column).

#include "scenery/scenery_state.h"

namespace pc {
class Random;
class Screen;
}  // namespace pc

namespace scenery {

void clearClouds(CloudList& clouds);
void moveClouds(CloudList& clouds);
void spawnCloud(CloudList& clouds, pc::Random& random);
void drawClouds(CloudList& clouds, pc::Screen& screen);

}  // namespace scenery
