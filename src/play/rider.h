#pragma once
// The rider's key actions and its jump. All read and write program.play.rider.

namespace shell {
struct Program;
}

namespace play {

// Starts a jump only from the road (jumpSpeed is 0 nowhere else).
void startJump(shell::Program& program);
// riderSpeed is the size of a burst, 1 to 10 pixels.
void speedUp(shell::Program& program);
void slowDown(shell::Program& program);
// Bursts move riderX by riderSpeed and keep it within 10 to 260; the rider starts at 0, so its
// first backward burst moves it right.
void burstForward(shell::Program& program);
void burstBack(shell::Program& program);
// Once per frame, after the key and spawn steps: gravity of 98 hundredths per frame.
void stepJump(shell::Program& program);

}  // namespace play
