#pragma once
// The player's one shot: a yellow ball flying right at the height the rider had when it fired.

#include "play/play_state.h"

namespace pc {
class Screen;
}

namespace play {

// The shoot key's action; does nothing while a shot is in flight.
void startShot(Shot& shot, const Rider& rider);
// Once a frame while the shot is in flight, after the object step: moves and draws it and tests
// it against the object in play; a hit scores and wrecks or removes it.
void stepShot(PlayState& play, pc::Screen& screen);

}  // namespace play
