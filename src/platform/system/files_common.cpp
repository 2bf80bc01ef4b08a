/*
 * Builds the names of a save's temporary files, recognises those names again in a folder, and
 * pushes bytes through a FileWriter. temporaryName and isTemporaryOf are two halves of one format,
 * so a change to one needs the same change in the other. A save hands folder entries to
 * isTemporaryOf, then the owner it found to leftOver, which weighs it against the owner from
 * thisRun. The run number is the one thing kept between calls.
 */
#include "platform/system/files_common.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <random>

namespace sys {

namespace {

std::size_t lastSeparator(const std::string& path) {
#ifdef _WIN32
  return path.find_last_of("/\\");
#else
  return path.find_last_of('/');
#endif
}

constexpr std::string_view temporaryMark = ".new-";

}  // namespace

std::string folderOf(const std::string& path) {
  const auto slash = lastSeparator(path);
  if (slash == std::string::npos) return ".";
  // For "/a" the folder is the root itself; cutting at 0 would give an empty path.
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::string leafOf(const std::string& path) {
  const auto slash = lastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

TemporaryOwner thisRun(long process) {
  // Drawn from the system's entropy, not from the game's generator, whose draws are behaviour.
  static const std::uint64_t run = [] {
    std::random_device device;
    const std::uint64_t drawn = (std::uint64_t{device()} << 32) ^ device();
    // A run of 0 means a name that carries none, so a drawn 0 becomes 1.
    return drawn == 0 ? 1 : drawn;
  }();
  return {process, run};
}

std::string temporaryName(const std::string& target, const TemporaryOwner& owner, int attempt) {
  std::array<char, 17> run{};
  const auto [end, status] = std::to_chars(run.data(), run.data() + run.size(), owner.run, 16);
  return folderOf(target) + "/." + leafOf(target) + std::string(temporaryMark) +
         std::to_string(owner.process) + "-" + std::string(run.data(), end) + "-" +
         std::to_string(attempt);
}

bool isTemporaryOf(std::string_view name, std::string_view leaf, TemporaryOwner& owner) {
  const std::string prefix = "." + std::string(leaf) + std::string(temporaryMark);
  if (name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  // Two or three numbers joined by '-': the process, the run (hexadecimal) where there is one,
  // the attempt.
  std::array<std::string_view, 3> parts;
  std::size_t count = 0;
  for (;;) {
    const auto dash = name.find('-');
    // A fourth part is refused before it is stored: "1-2-3-4" has filled all three slots by now.
    if (count == parts.size()) return false;
    parts[count++] = name.substr(0, dash);
    if (dash == std::string_view::npos) break;
    name.remove_prefix(dash + 1);
  }
  auto number = [](std::string_view text, auto& value, int base) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return !text.empty() && status == std::errc{} && end == text.data() + text.size();
  };
  int attempt = 0;
  TemporaryOwner found;
  // With the leaf a.cfg, ".a.cfg.new-42-7f-0" gives process 42, run 127 and attempt 0, while
  // ".a.cfg.new-42-0" has two parts and leaves the run at 0. The caller's owner is set only after
  // every part has parsed.
  if (count < 2 || !number(parts[0], found.process, 10) || !number(parts[count - 1], attempt, 10) ||
      (count == 3 && !number(parts[1], found.run, 16))) {
    return false;
  }
  owner = found;
  return true;
}

bool leftOver(const TemporaryOwner& found, const TemporaryOwner& mine, bool (*processRuns)(long)) {
  if (found.process == mine.process) return found.run != mine.run;
  // A name can carry process 0, which kill takes as the caller's own group and not as one process,
  // so it is never asked about.
  return found.process > 0 && !processRuns(found.process);
}

int writeWhole(FileWriter& writer, int fd, std::string_view text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const long n = writer.write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;  // no progress and no error: the device took nothing more
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace sys
