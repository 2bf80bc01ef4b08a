#pragma once
// The game's key step: at most one press acted on per frame, through the game's key bindings.

#include "play/play_state.h"

namespace pc {
class Keyboard;
}

namespace play {

// Reads one press and throws away the press behind it. Escape ends the game as lost; otherwise
// the first of the key slots that holds the code decides, even when its action is refused.
// Returns the press's key code, or -1 when none was waiting.
int keyStep(PlayState& play, const GameSettings& settings, pc::Keyboard& keyboard);

// The pause key's action: waits for any press, which does nothing else. Nothing is drawn
// meanwhile, so the last finished frame stays on show.
void pauseGame(pc::Keyboard& keyboard);

}  // namespace play
