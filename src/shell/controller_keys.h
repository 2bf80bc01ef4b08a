#pragma once
// Which key a game controller's button stands for. In a game the buttons press the keys the game
// is played with (bound in the settings table), so rebinding a key rebinds its button too; in
// the menus and screens they press the keys those screens know.

#include "platform/host/controller.h"
#include "platform/pc/keyboard/keys.h"
#include "play/play_state.h"

namespace shell {

// The key text of the press; empty when the button means nothing here. `game` is the settings
// of the game being played, null while the menus and screens are shown.
pc::KeyText keyForButton(const play::GameSettings* game, host::ControllerButton button);

}  // namespace shell
