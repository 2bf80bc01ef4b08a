#pragma once
// One frame of a game, runnable on its own (the game loop, tests and the frame benchmark).

#include "play/frame_trace.h"
#include "play/play_state.h"

namespace pc {
struct Pc;
class Screen;
}  // namespace pc

namespace play {

// Runs the next frame of the game and writes its trace line, numbered as game
// run.gamesStarted. Returns true when the loop is left, at the key step of the frame after a win
// or loss, or of the frame that read Escape; that frame is drawn on page 0 but never copied.
bool runFrame(Game& game, PlayRun& run, pc::Pc& pc, FrameTrace& trace);

// The frame's object step, while an object is in play: move, draw, encounter, end tests, and
// the pass-by at the left edge.
void stepObject(PlayState& play, KindAmmo& ammo, int stepPerFrame, pc::Screen& screen);

}  // namespace play
