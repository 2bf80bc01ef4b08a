#pragma once
// The settings file "bike.ini": read at start-up, written when the settings screen is confirmed.

#include "settings/settings_state.h"

namespace pc {
class Failure;
}

namespace settings {

// The settings file, in the current folder.
inline constexpr char settingsFileName[] = "bike.ini";

// Reads "bike.ini" from the current folder into the table; a missing, unreadable or empty file
// ends the program through `failure`.
void loadSettings(SettingsTable& table, pc::Failure& failure);
// Writes slots 1 to 9 to "bike.ini" (see settings_save.h).
void saveSettings(const SettingsTable& table, pc::Failure& failure);

}  // namespace settings
