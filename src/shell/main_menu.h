#pragma once
// The main menu and the farewell screen.

#include "platform/host/backend.h"
#include "play/play_state.h"
#include "settings/settings_state.h"

namespace pc {
struct Pc;
class Screen;
}  // namespace pc

namespace shell {

struct Program;

// The menu's items, numbered from the top as they are drawn.
enum MenuItem : int { infoItem = 1, settingsItem, playItem, quitItem };

// Runs until Quit or Escape, and returns after the farewell screen.
void runMainMenu(Program& program);
// The title, the four items and the tire cursor on the active page, for the item selected.
void drawMainMenu(pc::Screen& screen, int menuSelection);
// The closing lines under the menu, shown until a press, which it consumes.
void showFarewell(pc::Pc& pc);
// What a game started from the menu is played with: the key bindings and the object's step.
play::GameSettings gameSettingsOf(const settings::Settings& settings);
// How a game that left its loop in `endState` ended, as its back end is told.
host::GameEnd gameEndOf(int endState, const play::PlayState& play);

}  // namespace shell
