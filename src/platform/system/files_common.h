#pragma once
// What both systems' file services share: path pieces, the temporary file's name, and the loop
// that writes a save's bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/files.h"

namespace sys {

// The folder part of a path ("." for a bare name) and the name after the last separator.
// Both systems accept '/'; Windows also '\'.
std::string folderOf(const std::string& path);
std::string leafOf(const std::string& path);

// Whose a temporary file is: the process's number, and a number drawn once per run, since a
// process number alone names no run for certain (the system reuses it, and under Node every
// process is 42). A run of 0 marks the names of versions before it, which had none.
struct TemporaryOwner {
  long process = 0;
  std::uint64_t run = 0;
};

// This run as the owner of its temporary files, for the given process number.
TemporaryOwner thisRun(long process);

// ".<leaf>.new-<process>-<run>-<attempt>" beside `target` (the run in hexadecimal): hidden, and
// recognisable as this program's own, so that one left by a killed run can be told apart and
// removed.
std::string temporaryName(const std::string& target, const TemporaryOwner& owner, int attempt);

// Whether `name` (a folder entry) is a temporary file of a save of `leaf`, by this version or an
// earlier one (".<leaf>.new-<process>-<attempt>"); sets `owner` to the run that made it.
bool isTemporaryOf(std::string_view name, std::string_view leaf, TemporaryOwner& owner);

// Whether a temporary file made by `found` is left over from a run that has ended, seen from the
// run `mine`: another run of this process's number ended before this one began; for another
// number, `processRuns` tells.
bool leftOver(const TemporaryOwner& found, const TemporaryOwner& mine, bool (*processRuns)(long));

// Writes all of `text` through the writer, retrying interrupted and partial writes; 0, or the
// errno of the failure (a write that takes nothing and reports no error counts as a full disk).
int writeWhole(FileWriter& writer, int fd, std::string_view text);

}  // namespace sys
