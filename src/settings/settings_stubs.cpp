// Placeholders until the settings land; each is replaced by its own file.
#include "settings/key_names.h"
#include "settings/settings_file.h"
#include "settings/settings_screen.h"

namespace settings {
void initSettings(shell::Program&) {}
void loadSettings(shell::Program&) {}
void saveSettings(shell::Program&) {}
void loadDefaultSettings(shell::Program&) {}
void applySpeedLevel(shell::Program&) {}
void initKeyNames(shell::Program&) {}
void runSettingsScreen(shell::Program&) {}
void drawSettingsScreen(shell::Program&) {}
}  // namespace settings
