#pragma once
// Bringing the next roadside object into play.

#include "play/play_state.h"

namespace pc {
class Random;
}

namespace play {

// When no object is in play and the warm-up of 21 groups of five frames is over (so from a
// game's 105th frame on): draws one random number for the kind and places the object at the
// kind's start, with the kind's ammunition refilled.
void spawnObject(PlayState& play, KindAmmo& ammo, pc::Random& random);

}  // namespace play
