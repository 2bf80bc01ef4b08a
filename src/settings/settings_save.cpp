#include "settings/settings_save.h"

#include <cstdlib>

#include "platform/pc/failure.h"
#include "settings/settings_file.h"

namespace settings {

namespace {

// Each stage of the save fails from a place of its own here, so that the report's address tells
// the stages apart and is the same on every system.
[[noreturn]] void failSave(pc::Failure& failure, sys::SaveFault fault) {
  switch (fault.stage) {
    case sys::SaveStage::Check: failure.failSaving(errorOf(fault.code), settingsFileName); break;
    case sys::SaveStage::Create: failure.failSaving(errorOf(fault.code), settingsFileName); break;
    case sys::SaveStage::Write: failure.failSaving(errorOf(fault.code), settingsFileName); break;
    case sys::SaveStage::Flush: failure.failSaving(errorOf(fault.code), settingsFileName); break;
    case sys::SaveStage::Replace: failure.failSaving(errorOf(fault.code), settingsFileName); break;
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

void saveSettingsWith(const SettingsTable& table, pc::Failure& failure, sys::FileWriter& writer) {
  const std::string text = settingsFileText(table);
  if (const auto fault = sys::saveFile(settingsFileName, text, writer)) failSave(failure, *fault);
}

// Defined below the failing places, whose lines are their addresses in a report.
pc::ErrorCode errorOf(sys::SaveError error) {
  switch (error) {
    case sys::SaveError::Locked: return pc::ErrorCode::PermissionDenied;
    case sys::SaveError::DiskFull: return pc::ErrorCode::DiskFull;
    case sys::SaveError::AccessError: break;
  }
  return pc::ErrorCode::PathFileAccessError;
}

}  // namespace settings
