#pragma once
// The default settings as the game installs them, read from the one default file,
// data/bike.ini, so that every test starts from the file a player starts from.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings_reader.h"
#include "settings/settings_state.h"

namespace testing_support {

inline const std::string& defaultSettingsFile() {
  static const std::string bytes = [] {
    std::ifstream in(std::string(ZOOMRATH_SOURCE_DIR) + "/data/bike.ini", std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }();
  return bytes;
}

// The table the default file gives (slot 10 stays 0).
inline settings::SettingsTable defaultSettingsTable() {
  const settings::SettingsText text = settings::parseSettingsText(defaultSettingsFile());
  settings::SettingsTable table;
  for (int k = 1; k <= text.lineCount; ++k) table[k] = text.values[static_cast<std::size_t>(k)];
  return table;
}

// Slots 1 to 9 of the default table, in order.
inline std::vector<int> defaultSlots() {
  const settings::SettingsTable table = defaultSettingsTable();
  std::vector<int> slots;
  for (int k = 1; k <= settings::slotSound; ++k) slots.push_back(table[k]);
  return slots;
}

}  // namespace testing_support
