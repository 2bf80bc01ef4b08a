#pragma once
// One frame of a game, runnable on its own (the game loop, tests and the frame benchmark).

namespace shell {
struct Program;
}

namespace play {

// Runs the next frame of the game in program.play and writes its trace line. Returns true when
// the loop is left, at the key step of the frame after a win or loss, or of the frame that read
// Escape; that frame is drawn on page 0 but never copied.
bool runFrame(shell::Program& program);

// The frame's object step, while an object is in play: move, draw, encounter, end tests, and
// the pass-by at the left edge.
void stepObject(shell::Program& program);

}  // namespace play
