#pragma once
// Saving "bike.ini" so that the old file survives every failure: the new content goes to a
// temporary file in the same folder, reaches the disk, and only then replaces the old file in one
// rename. A "bike.ini" that is a symbolic link stays one; its target is replaced.

#include <cstddef>
#include <string>

#include "settings/settings_state.h"

namespace pc {
class Failure;
}

namespace settings {

// The two calls through which the new content reaches the disk. Tests replace them to make a
// save fail part-way; saveSettings uses the system's own.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // As write(2): bytes written, or -1 with errno set.
  virtual long write(int fd, const char* data, std::size_t size);
  // As fsync(2): 0, or -1 with errno set.
  virtual int sync(int fd);
};

// The file's bytes for slots 1 to 9: one decimal value a line, each line ended by CR LF.
std::string settingsFileText(const SettingsTable& table);

// saveSettings with the given writer. On failure the temporary file is removed, the old file is
// left as it was, and `failure` ends the program with "Path/File access error" (file or folder
// not writable), "Permission denied" (file locked by another program) or "Disk full".
void saveSettingsWith(const SettingsTable& table, pc::Failure& failure, FileWriter& writer);

}  // namespace settings
