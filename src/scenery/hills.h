#pragma once
// The hill band: its profile, rebuilt at each game's start from a level generator that goes on
// from game to game, drawn and scrolled every frame over the ground strip.

#include <cstdint>

#include "scenery/scenery_state.h"

namespace pc {
struct Pc;
class Random;
class Screen;
}  // namespace pc

namespace scenery {

// The generator's next level from the random part F (0-39) and its state; rounded half to even.
std::int16_t hillLevelFrom(long f, std::int16_t hillRun, std::int16_t hillLevel);

void generateHillLevel(HillGenerator& generator, pc::Random& random);
void initHills(HillProfile& hills, HillGenerator& generator, pc::Random& random);
// Scrolling past a segment makes a new point, so the frame's drawing may draw random numbers.
void drawHills(HillProfile& hills, HillGenerator& generator, const DrawingSurface& surface,
               pc::Pc& pc);
void drawGround(const DrawingSurface& surface, pc::Screen& screen);

}  // namespace scenery
