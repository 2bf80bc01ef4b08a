// The settings table's start-up, the defaults and the speed level.
#include "settings/settings_table.h"

#include <array>

#include "settings/settings_file.h"

namespace settings {

namespace {

// Slots 1..9 as a fresh installation has them; slot 10 has no default.
constexpr std::array<std::int16_t, 10> defaultSlots{0, 32, 200, 43, 45, 205, 203, 80, 3, 1};

// Indexed by speed level 0 (fastest) to 5.
constexpr std::array<std::int16_t, 6> stepOfLevel{22, 16, 12, 9, 6, 3};

}  // namespace

void initSettings(Settings& settings, pc::Failure& failure) {
  // The defaults are deliberately not put in first: slots the file does not reach stay 0.
  loadSettings(settings.settingsTable, failure);
  applySpeedLevel(settings);
}

void initSettingsWith(Settings& settings, const SettingsTable& given) {
  settings.settingsTable = given;
  settings.keptInFile = false;
  applySpeedLevel(settings);
}

void loadDefaultSettings(SettingsTable& table) {
  for (int k = 1; k <= slotSound; ++k) table[k] = defaultSlots[static_cast<std::size_t>(k)];
}

void applySpeedLevel(Settings& settings) {
  const int level = settings.settingsTable[slotSpeed];
  // A level outside 0-5 can only come from an edited file; it keeps the step that was in force.
  if (level < 0 || level >= static_cast<int>(stepOfLevel.size())) return;
  settings.stepPerFrame = stepOfLevel[static_cast<std::size_t>(level)];
}

}  // namespace settings
