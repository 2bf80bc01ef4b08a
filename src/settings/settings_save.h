#pragma once
// Saving "bike.ini" so that the old file survives every failure (see sys::saveFile).

#include <string>

#include "platform/pc/failure.h"
#include "platform/system/files.h"
#include "settings/settings_state.h"

namespace settings {

// The file's bytes for slots 1 to 9: one decimal value a line, each line ended by CR LF.
std::string settingsFileText(const SettingsTable& table);

// saveSettings with the given writer. On failure the temporary file is removed, the old file is
// left as it was, and `failure` ends the program with "Path/File access error" (file or folder
// not writable), "Permission denied" (file locked by another program) or "Disk full".
void saveSettingsWith(const SettingsTable& table, pc::Failure& failure, sys::FileWriter& writer);

// The PC's error for the way a save failed.
pc::ErrorCode errorOf(sys::SaveError error);

}  // namespace settings
