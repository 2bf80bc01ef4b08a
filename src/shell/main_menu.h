#pragma once
// The main menu and the farewell screen.

#include "play/play_state.h"
#include "settings/settings_state.h"

namespace shell {

struct Program;

// Runs until Quit or Escape, and returns after the farewell screen.
void runMainMenu(Program& program);
// The title, the four items and the tire cursor on the active page, for the item selected.
void drawMainMenu(Program& program, int menuSelection);
void showFarewell(Program& program);
// What a game started from the menu is played with: the key bindings and the object's step.
play::GameSettings gameSettingsOf(const settings::Settings& settings);

}  // namespace shell
