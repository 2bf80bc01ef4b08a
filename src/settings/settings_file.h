#pragma once
// The settings table's start-up, defaults, speed level and the file "bike.ini".

namespace shell {
struct Program;
}

namespace settings {

// The settings file, in the current folder.
inline constexpr char settingsFileName[] = "bike.ini";

// Start-up step: the name, label and limit tables, then loadSettings and applySpeedLevel.
void initSettings(shell::Program& program);
void loadSettings(shell::Program& program);
void saveSettings(shell::Program& program);
void loadDefaultSettings(shell::Program& program);
void applySpeedLevel(shell::Program& program);

}  // namespace settings
