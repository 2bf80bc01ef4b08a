#pragma once
// The rider's picture: a red bike with the rider's head raised in the middle, two wheels and
// blue eyes, spanning riderX to riderX + 50 and 30 rows above its base line.

#include "play/play_state.h"

namespace pc {
class Screen;
}

namespace play {

// Drawn once a frame, after the scenery and before the key step, so it shows the height the
// previous frame's jump step reached.
void drawRider(const Rider& rider, pc::Screen& screen);

}  // namespace play
