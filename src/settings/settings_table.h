#pragma once
// The settings table's start-up, its defaults and the speed level it sets.

#include "settings/settings_state.h"

namespace pc {
class Failure;
}

namespace settings {

// Start-up step: loadSettings, then applySpeedLevel.
void initSettings(Settings& settings, pc::Failure& failure);
// Start-up on given settings instead of the file's (a replay runs on those it was recorded
// with): `given` as the table, nothing read and nothing ever written.
void initSettingsWith(Settings& settings, const SettingsTable& given);
void loadDefaultSettings(SettingsTable& table);
// stepPerFrame from the speed level in slot 8.
void applySpeedLevel(Settings& settings);

}  // namespace settings
