#pragma once
// The player's one shot: a yellow ball flying right at the height the rider had when it fired.

namespace shell {
struct Program;
}

namespace play {

// The shoot key's action; does nothing while a shot is in flight.
void startShot(shell::Program& program);
// Once a frame while the shot is in flight, after the object step: moves, draws and tests it
// against the object in play, whose kind is `kind`.
void stepShot(shell::Program& program, int kind);

}  // namespace play
