#pragma once
// The settings table's start-up, defaults, speed level and the file "bike.ini".

#include "settings/settings_state.h"

namespace pc {
class Failure;
}

namespace settings {

// The settings file, in the current folder.
inline constexpr char settingsFileName[] = "bike.ini";

// Start-up step: the name, label and limit tables, then loadSettings and applySpeedLevel.
void initSettings(Settings& settings, pc::Failure& failure);
// Start-up on given settings instead of the file's (a replay runs on those it was recorded
// with): the same tables, `given` as the table, and nothing read or ever written.
void initSettingsWith(Settings& settings, const SettingsTable& given);
// Reads "bike.ini" from the current folder into the table; a missing, unreadable or empty file
// ends the program through `failure`.
void loadSettings(SettingsTable& table, pc::Failure& failure);
// Writes slots 1 to 9 to "bike.ini" (see settings_save.h).
void saveSettings(const SettingsTable& table, pc::Failure& failure);
void loadDefaultSettings(SettingsTable& table);
// stepPerFrame from the speed level in slot 8.
void applySpeedLevel(Settings& settings);

}  // namespace settings
