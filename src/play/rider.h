#pragma once
// The rider's key actions and its jump.

#include "play/play_state.h"

namespace play {

// Starts a jump only from the road (jumpSpeed is 0 nowhere else).
void startJump(Rider& rider);
// riderSpeed is the size of a burst, 1 to 10 pixels.
void speedUp(Rider& rider);
void slowDown(Rider& rider);
// Bursts move riderX by riderSpeed and keep it within 10 to 260; the rider starts at 0, so its
// first backward burst moves it right.
void burstForward(Rider& rider);
void burstBack(Rider& rider);
// Once per frame, after the key and spawn steps: gravity of 98 hundredths per frame.
void stepJump(Rider& rider);

}  // namespace play
