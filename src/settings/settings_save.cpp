#include "settings/settings_save.h"

#include <cstdlib>

#include "platform/pc/failure.h"
#include "settings/settings_file.h"

namespace settings {

namespace {

// Each stage of the save fails from a place of its own here, so that the report's address tells
// the stages apart and is the same on every system.
[[noreturn]] void failSave(pc::Failure& failure, pc::SaveFault fault) {
  switch (fault.stage) {
    case pc::SaveStage::Check: failure.failSaving(fault.code, settingsFileName); break;
    case pc::SaveStage::Create: failure.failSaving(fault.code, settingsFileName); break;
    case pc::SaveStage::Write: failure.failSaving(fault.code, settingsFileName); break;
    case pc::SaveStage::Flush: failure.failSaving(fault.code, settingsFileName); break;
    case pc::SaveStage::Replace: failure.failSaving(fault.code, settingsFileName); break;
  }
  std::abort();  // fail never returns
}

}  // namespace

std::string settingsFileText(const SettingsTable& table) {
  std::string text;
  for (int k = 1; k <= slotSound; ++k) {
    text += std::to_string(table[k]);
    text += "\r\n";
  }
  return text;
}

void saveSettingsWith(const SettingsTable& table, pc::Failure& failure, pc::FileWriter& writer) {
  const std::string text = settingsFileText(table);
  if (const auto fault = pc::saveFile(settingsFileName, text, writer)) failSave(failure, *fault);
}

}  // namespace settings
