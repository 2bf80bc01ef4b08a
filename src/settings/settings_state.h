#pragma once
// The player's settings: read from "bike.ini" at start-up, kept for the whole run, changed only
// by the settings screen.

#include <array>
#include <cstdint>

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

struct Settings {
  SettingsTable settingsTable;
  // Pixels the current object moves left per frame; follows the speed level.
  std::int16_t stepPerFrame = 0;
  // False for a run on given settings (a replay of a recording): the table lives in memory only,
  // and a confirmed settings screen changes it there without writing "bike.ini".
  bool keptInFile = true;
};

}  // namespace settings
