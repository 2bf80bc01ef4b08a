#pragma once
// The settings screen behind the main menu's "Game Settings": the player changes the settings
// table in place, then keeps the changes (written to "bike.ini", unless the run keeps its settings
// in memory only) or throws them away.

#include "settings/settings_state.h"

namespace pc {
struct Pc;
class Screen;
}  // namespace pc

namespace settings {

// Runs until Enter or Escape. A failed save ends the program through pc.failure.
void runSettingsScreen(Settings& settings, pc::Pc& pc);
// The ten items with `selectedItem` (1-10) highlighted, shown on page 1; page 0 is left clear.
void drawSettingsScreen(const SettingsTable& table, int selectedItem, pc::Screen& screen);

}  // namespace settings
