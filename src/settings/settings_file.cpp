// Reading "bike.ini" at start-up and writing it when the settings screen is confirmed.
#include "settings/settings_file.h"

#include <array>

#include "platform/pc/failure.h"
#include "platform/system/files.h"
#include "settings/settings_reader.h"
#include "settings/settings_save.h"

namespace settings {

void loadSettings(SettingsTable& table, pc::Failure& failure) {
  sys::InputFile file(settingsFileName);
  if (!file.isOpen()) {
    if (file.missing()) failure.failReading(pc::ErrorCode::FileNotFound, settingsFileName);
    failure.failReading(pc::ErrorCode::PathFileAccessError, settingsFileName);
  }
  SettingsReader reader;
  std::array<char, 1 << 16> chunk{};
  // Reading stops as soon as the rest of the file cannot matter (a tenth line or a byte 26).
  while (!reader.done()) {
    const long n = file.read(chunk.data(), chunk.size());
    if (n < 0) failure.failReading(pc::ErrorCode::PathFileAccessError, settingsFileName);
    if (n == 0) break;
    reader.feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
  }
  const SettingsText text = reader.finish();
  if (text.lineCount == 0) failure.failReading(pc::ErrorCode::InputPastEndOfFile, settingsFileName);
  for (int k = 1; k <= text.lineCount; ++k) {
    table[k] = text.values[static_cast<std::size_t>(k)];
  }
}

void saveSettings(const SettingsTable& table, pc::Failure& failure) {
  sys::FileWriter writer;
  saveSettingsWith(table, failure, writer);
}

}  // namespace settings
