// Feeds arbitrary bytes to the settings-file reader: whole, in chunks cut where the input's first
// byte says, and line by line through the number rules. Any crash, sanitizer report or
// disagreement between the two ways of feeding is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const settings::SettingsText whole = settings::parseSettingsText(bytes);
  if (whole.lineCount < 0 || whole.lineCount > settings::SettingsReader::maxLines) std::abort();

  const std::size_t chunk = size == 0 ? 1 : 1 + data[0] % 7;
  settings::SettingsReader reader;
  for (std::size_t at = 0; at < size; at += chunk) reader.feed(bytes.substr(at, chunk));
  const settings::SettingsText pieces = reader.finish();
  if (pieces.lineCount != whole.lineCount || pieces.values != whole.values) std::abort();

  settings::numberOfLine(bytes);
  return 0;
}
