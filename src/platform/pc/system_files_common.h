#pragma once
// What both systems' file services share: path pieces, the temporary file's name, and the loop
// that writes a save's bytes.

#include <string>
#include <string_view>

#include "platform/pc/system_files.h"

namespace pc {

// The folder part of a path ("." for a bare name) and the name after the last separator.
// Both systems accept '/'; Windows also '\'.
std::string folderOf(const std::string& path);
std::string leafOf(const std::string& path);

// ".<leaf>.new-<process>-<attempt>" beside `target`: hidden, and recognisable as this
// program's own, so that one left by a killed process can be told apart and removed.
std::string temporaryName(const std::string& target, long process, int attempt);

// Whether `name` (a folder entry) is a temporary file of a save of `leaf`; sets `process` to the
// number of the process that made it.
bool isTemporaryOf(std::string_view name, std::string_view leaf, long& process);

// Writes all of `text` through the writer, retrying interrupted and partial writes; 0, or the
// errno of the failure (a write that takes nothing and reports no error counts as a full disk).
int writeWhole(FileWriter& writer, int fd, std::string_view text);

}  // namespace pc
