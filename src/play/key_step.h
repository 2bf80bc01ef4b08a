#pragma once
// The game's key step: at most one press acted on per frame, through the bindings of the
// settings table.

namespace shell {
struct Program;
}

namespace play {

// Reads one press and throws away the press behind it. Escape ends the game as lost; otherwise
// the first of slots 1 to 7 that holds the code decides, even when its action is refused.
// Returns the press's key code, or -1 when none was waiting.
int keyStep(shell::Program& program);

// The pause key's action: waits for any press, which does nothing else. Nothing is drawn
// meanwhile, so the last finished frame stays on show.
void pauseGame(shell::Program& program);

}  // namespace play
