// The settings screen behind the main menu's "Game Settings": ten items, Up and Down to move the
// highlight, Left and Right to change the highlighted slot, Enter to confirm, Escape to cancel.
#include "settings/settings_screen.h"

#include "platform/pc/pc.h"
#include "settings/settings_file.h"

namespace settings {

namespace {

constexpr int itemCount = 10;
constexpr int textColumn = 3;

// Slot values outside a table's indices come only from an edited file; they show as nothing.
const std::string& nameIn(const auto& names, int index) {
  static const std::string none;
  if (index < 0 || index >= static_cast<int>(names.size())) return none;
  return names[static_cast<std::size_t>(index)];
}

// Flags show as YesNoNames[1 - value]; only 0 and 1 have a name.
const std::string& flagName(const Settings& settings, int value) {
  return nameIn(settings.yesNoNames, value == 0 || value == 1 ? 1 - value : -1);
}

// Steps a key slot in `direction` (+1 Right, -1 Left), wrapping over 0..limit, to the next code
// that has a name. A value outside 0..limit steps as the rule says until it wraps into the table
// (Right from a negative value climbs to 0 and on to 8; Left from above the limit descends to
// 262), so the first press always brings it back to a named key.
std::int16_t stepKey(const Settings& settings, int value, int direction, int limit) {
  // Bounds the search should the table hold no name at all; the value then stays.
  constexpr int maxSteps = 70'000;
  int v = value;
  for (int step = 0; step < maxSteps; ++step) {
    v += direction;
    if (v < 0 && direction < 0) v = limit;
    if (v > limit && direction > 0) v = 0;
    if (!nameIn(settings.keyNameTable, v).empty()) return static_cast<std::int16_t>(v);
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

void changeSelected(Settings& settings, pc::KeyCode key) {
  if (key != pc::leftCode && key != pc::rightCode) return;
  const int item = settings.selectedItem;
  std::int16_t& value = settings.settingsTable[item];
  const int limit = item <= slotSound ? settings.settingLimits[static_cast<std::size_t>(item)] : 1;
  if (item <= keySlotCount) {
    value = stepKey(settings, value, key == pc::rightCode ? +1 : -1, limit);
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
  for (int k = 1; k <= slotSound; ++k) settings.settingsBackup[static_cast<std::size_t>(k)] = table[k];
  pc.screen.clearPage();
  pc.screen.setColours(2, 1);
  settings.selectedItem = 1;
  drawSettingsScreen(settings, pc.screen);

  for (;;) {
    pc::KeyText text;
    do {
      text = pc.keyboard.readKey();
    } while (text.empty());
    const pc::KeyCode key = pc::keyCodeOf(pc::upperCased(text));

    if (key == pc::escapeCode) {
      // Slot 10 has no copy: a reset request survives a cancel.
      for (int k = 1; k <= slotSound; ++k) table[k] = settings.settingsBackup[static_cast<std::size_t>(k)];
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
    if (key == pc::upCode) {
      settings.selectedItem = static_cast<std::int16_t>(settings.selectedItem - 1);
      if (settings.selectedItem < 1) settings.selectedItem = itemCount;
    }
    if (key == pc::downCode) {
      settings.selectedItem = static_cast<std::int16_t>(settings.selectedItem + 1);
      if (settings.selectedItem > itemCount) settings.selectedItem = 1;
    }
    changeSelected(settings, key);
    drawSettingsScreen(settings, pc.screen);
  }
}

void drawSettingsScreen(const Settings& settings, pc::Screen& screen) {
  const SettingsTable& table = settings.settingsTable;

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
    screen.setColours(item == settings.selectedItem ? 15 : 7);
    const std::string& label = settings.itemLabels[static_cast<std::size_t>(item)];
    if (item <= keySlotCount) {
      screen.setTextPosition(std::nullopt, textColumn);
      screen.printText(nameIn(settings.keyNameTable, table[item]), false);
      screen.printText(label, true);
    } else if (item == slotSpeed) {
      screen.setTextPosition(std::nullopt, textColumn);
      screen.printText("", true);
      screen.setTextPosition(std::nullopt, textColumn);
      screen.printText("Speed: ", false);
      screen.printText(nameIn(settings.speedNames, table[item]), true);
    } else {
      screen.setTextPosition(std::nullopt, textColumn);
      screen.printText(label, false);
      screen.printText(flagName(settings, table[item]), true);
    }
  }

  screen.drawBox(5, 5, 315, 195, 15);
  screen.copyPage(0, 1);
  screen.clearPage();
}

}  // namespace settings
