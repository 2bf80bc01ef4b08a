#pragma once
// The settings table's start-up, its defaults and the speed level it sets.

#include "settings/settings_state.h"

namespace pc {
class Failure;
}

namespace settings {

// Start-up step: loadSettings, then applySpeedLevel.
void initSettings(Settings& settings, pc::Failure& failure);
void loadDefaultSettings(SettingsTable& table);
// stepPerFrame from the speed level in slot 8.
void applySpeedLevel(Settings& settings);

}  // namespace settings
