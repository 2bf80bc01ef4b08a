#pragma once
// The player's settings and the tables that name, label and bound them. Built once at start-up
// and kept for the whole run.

#include <array>
#include <cstdint>
#include <string>

namespace settings {

// Slots 1..10 (index 0 unused): 1-7 key codes of shoot, jump, accelerate, decelerate, forward
// burst, backward burst and pause; 8 the object speed level; 9 the sound flag; 10 the reset-keys
// request.
struct SettingsTable {
  std::array<std::int16_t, 11> slot{};
  std::int16_t& operator[](int k) { return slot[static_cast<std::size_t>(k)]; }
  std::int16_t operator[](int k) const { return slot[static_cast<std::size_t>(k)]; }
};

constexpr int keySlotCount = 7;
constexpr int slotSpeed = 8;
constexpr int slotSound = 9;
constexpr int slotResetKeys = 10;
constexpr int keyCodeLimit = 262;

// Entries 1..9: the largest value the settings screen gives each slot while cycling it.
using SettingLimits = std::array<std::int16_t, 10>;
using SpeedNames = std::array<std::string, 6>;
using YesNoNames = std::array<std::string, 2>;
// Entries 1..10.
using ItemLabels = std::array<std::string, 11>;
// Entries 0..262: the display text of each key code; empty for a code that is not bindable.
using KeyNameTable = std::array<std::string, keyCodeLimit + 1>;
// Entries 1..9: slots 1-9 as they were when the settings screen opened.
using SettingsBackup = std::array<std::int16_t, 10>;

struct Settings {
  SettingsTable settingsTable;
  SettingLimits settingLimits{};
  SpeedNames speedNames;
  YesNoNames yesNoNames;
  ItemLabels itemLabels;
  KeyNameTable keyNameTable;
  // Pixels the current object moves left per frame; follows the speed level.
  std::int16_t stepPerFrame = 0;
  // False for a run on given settings (a replay of a recording): the table lives in memory only,
  // and a confirmed settings screen changes it there without writing "bike.ini".
  bool keptInFile = true;
  // The settings screen's own state, set afresh each time it opens.
  SettingsBackup settingsBackup{};
  std::int16_t selectedItem = 1;  // 1-10
};

}  // namespace settings
