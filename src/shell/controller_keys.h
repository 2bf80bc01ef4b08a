#pragma once
// Which key a game controller's button stands for. In a game the buttons press the keys the game
// is played with (bound in the settings table), so rebinding a key rebinds its button too; in
// the menus and screens they press the keys those screens know.

#include "platform/host/controller.h"
#include "platform/pc/keys.h"

namespace shell {

struct Program;

// The key text of the press; empty when the button means nothing here.
pc::KeyText keyForButton(const Program& program, host::ControllerButton button);

}  // namespace shell
