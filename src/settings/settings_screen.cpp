// The settings screen behind the main menu's "Game Settings": ten items, Up and Down to move the
// highlight, Left and Right to change the highlighted slot, Enter to confirm, Escape to cancel.
#include "settings/settings_screen.h"

#include <array>
#include <string_view>

#include "platform/pc/pc.h"
#include "settings/key_names.h"
#include "settings/settings_file.h"
#include "settings/settings_table.h"

namespace settings {

namespace {

constexpr int itemCount = 10;
constexpr int textColumn = 3;

// Indexed by speed level 0 (fastest) to 5.
constexpr std::array<std::string_view, 6> speedNames = {"Speed Demon", "Cheetah", "Legal Limit",
                                                        "Normal",      "Sleepy",  "Turtle"};
constexpr std::array<std::string_view, 2> yesNoNames = {"Yes", "No"};
// Items 1..10 (index 0 unused).
constexpr std::array<std::string_view, itemCount + 1> itemLabels = {"",
                                                                    " to shoot",
                                                                    " to jump",
                                                                    " to accelerate",
                                                                    " to decelerate",
                                                                    " for >> speed burst",
                                                                    " for << speed burst",
                                                                    " to pause",
                                                                    "Speed: ",
                                                                    "Sound: ",
                                                                    "Reset Keys to Default: "};
// Slots 1..9 (index 0 unused): the largest value cycling gives each slot.
constexpr std::array<std::int16_t, slotSound + 1> settingLimits = {0,
                                                                   keyCodeLimit,
                                                                   keyCodeLimit,
                                                                   keyCodeLimit,
                                                                   keyCodeLimit,
                                                                   keyCodeLimit,
                                                                   keyCodeLimit,
                                                                   keyCodeLimit,
                                                                   5,
                                                                   1};
static_assert(keySlotCount == 7 && slotSpeed == 8 && slotSound == 9);

// Slot values outside a table's indices come only from an edited file; they show as nothing.
std::string_view nameIn(const auto& names, int index) {
  if (index < 0 || index >= static_cast<int>(names.size())) return {};
  return names[static_cast<std::size_t>(index)];
}

// Flags show as yesNoNames[1 - value]; only 0 and 1 have a name.
std::string_view flagName(int value) {
  return nameIn(yesNoNames, value == 0 || value == 1 ? 1 - value : -1);
}

// Steps a key slot in `direction` (+1 Right, -1 Left), wrapping over 0..limit, to the next code
// that has a name. A value outside 0..limit steps as the rule says until it wraps into the table
// (Right from a negative value climbs to 0 and on to 8; Left from above the limit descends to
// 262), so the first press always brings it back to a named key.
std::int16_t stepKey(int value, int direction, int limit) {
  // Bounds the search should the table hold no name at all; the value then stays.
  constexpr int maxSteps = 70'000;
  int v = value;
  for (int step = 0; step < maxSteps; ++step) {
    v += direction;
    if (v < 0 && direction < 0) v = limit;
    if (v > limit && direction > 0) v = 0;
    if (!nameIn(keyNames(), v).empty()) return static_cast<std::int16_t>(v);
  }
  return static_cast<std::int16_t>(value);
}

// Speed level and sound flag: Right subtracts 1, Left adds 1, wrapping over 0..limit. A value
// outside 0..limit (only an edited file holds one) is brought into range by the first press:
// Right from above the limit gives the limit and Left from below 0 gives 0, the in-range end next
// to it; the other two directions reach range through the wrap itself.
std::int16_t stepLevel(int value, pc::KeyCode key, int limit) {
  int v = value;
  if (key == pc::rightCode) {
    v -= 1;
    if (v < 0) v = limit;
    if (v > limit) v = limit;
  } else {
    v += 1;
    if (v > limit) v = 0;
    if (v < 0) v = 0;
  }
  return static_cast<std::int16_t>(v);
}

void changeSelected(SettingsTable& table, int item, pc::KeyCode key) {
  if (key != pc::leftCode && key != pc::rightCode) return;
  std::int16_t& value = table[item];
  const int limit = item <= slotSound ? settingLimits[static_cast<std::size_t>(item)] : 1;
  if (item <= keySlotCount) {
    value = stepKey(value, key == pc::rightCode ? +1 : -1, limit);
  } else if (item <= slotSound) {
    value = stepLevel(value, key, limit);
  } else {
    // A request other than 0 or 1 acts as "No" on Enter, so a press turns it into "Yes".
    value = value == 1 ? 0 : 1;
  }
}

}  // namespace

void runSettingsScreen(Settings& settings, pc::Pc& pc) {
  SettingsTable& table = settings.settingsTable;
  // Slots 1-9 as they were when the screen opened, for a cancel.
  const SettingsTable backup = table;
  pc.screen.clearPage();
  pc.screen.setColours(2, 1);
  int selectedItem = 1;  // 1-10
  drawSettingsScreen(table, selectedItem, pc.screen);

  for (;;) {
    pc::KeyText text;
    do {
      text = pc.keyboard.readKey();
    } while (text.empty());
    const pc::KeyCode key = pc::keyCodeOf(pc::upperCased(text));

    if (key == pc::escapeCode) {
      // Slot 10 has no copy: a reset request survives a cancel.
      for (int k = 1; k <= slotSound; ++k) table[k] = backup[k];
      return;
    }
    if (key == pc::enterCode) {
      // The level is applied before a reset, so the game keeps the speed shown on the screen
      // while the file gets the default level.
      applySpeedLevel(settings);
      if (table[slotResetKeys] == 1) {
        table[slotResetKeys] = 0;
        loadDefaultSettings(table);
      }
      if (settings.keptInFile) saveSettings(table, pc.failure);
      return;
    }
    if (key == pc::upCode && --selectedItem < 1) selectedItem = itemCount;
    if (key == pc::downCode && ++selectedItem > itemCount) selectedItem = 1;
    changeSelected(table, selectedItem, key);
    drawSettingsScreen(table, selectedItem, pc.screen);
  }
}

void drawSettingsScreen(const SettingsTable& table, int selectedItem, pc::Screen& screen) {
  screen.setTextPosition(1, textColumn);
  screen.printText("", true);
  screen.setTextPosition(std::nullopt, textColumn);
  screen.printText("", true);
  screen.setColours(3);
  screen.setTextPosition(std::nullopt, textColumn);
  screen.printText("Current Settings", true);
  screen.setColours(2);
  screen.setTextPosition(std::nullopt, textColumn);
  screen.printText("", true);

  for (int item = 1; item <= itemCount; ++item) {
    screen.setColours(item == selectedItem ? 15 : 7);
    const std::string_view label = itemLabels[static_cast<std::size_t>(item)];
    if (item <= keySlotCount) {
      screen.setTextPosition(std::nullopt, textColumn);
      screen.printText(nameIn(keyNames(), table[item]), false);
      screen.printText(label, true);
    } else if (item == slotSpeed) {
      screen.setTextPosition(std::nullopt, textColumn);
      screen.printText("", true);
      screen.setTextPosition(std::nullopt, textColumn);
      screen.printText("Speed: ", false);
      screen.printText(nameIn(speedNames, table[item]), true);
    } else {
      screen.setTextPosition(std::nullopt, textColumn);
      screen.printText(label, false);
      screen.printText(flagName(table[item]), true);
    }
  }

  screen.drawBox(5, 5, 315, 195, 15);
  screen.copyPage(0, 1);
  screen.clearPage();
}

}  // namespace settings
