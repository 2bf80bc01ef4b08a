#pragma once
// The window's keyboard in the PC's terms, for the main thread's event loop. SDL's types are
// only named here, so that this header needs no SDL.

#include "platform/pc/keyboard/keys.h"

struct SDL_Keysym;

namespace host {

// Alt+Enter (either Enter): the window goes into full screen or out of it, and the game sees
// no press.
bool isFullscreenToggle(const SDL_Keysym& key);

// The PC key text of a press: the key by its position (USB usage), the text by the modifiers
// held; empty for a key the PC keyboard does not deliver.
pc::KeyText pcKeyTextOf(const SDL_Keysym& key);

}  // namespace host
