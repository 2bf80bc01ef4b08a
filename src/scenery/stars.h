#pragma once
// The stars: a first spell set at each game's start, then every frame the flicker of an on
// spell and the count-down to the next spell.

#include "scenery/scenery_state.h"

namespace pc {
struct Pc;
class Random;
}  // namespace pc

namespace scenery {

void initStars(StarField& stars, pc::Random& random);
void drawStars(StarField& stars, pc::Pc& pc);

}  // namespace scenery
