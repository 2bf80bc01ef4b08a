/*
 * Splits paths, makes and recognises the names of temporary files, and writes a whole buffer to a
 * descriptor. temporaryName and isTemporaryOf must change together, since one parses what the
 * other builds from the shared mark.
 */
#include "platform/pc/system_files_common.h"

#include <cerrno>
#include <charconv>

namespace pc {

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
  // The separator is itself the folder here: "/save" gives "/", where the general case would give
  // an empty string.
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::string leafOf(const std::string& path) {
  const auto slash = lastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string temporaryName(const std::string& target, long process, int attempt) {
  return folderOf(target) + "/." + leafOf(target) + std::string(temporaryMark) +
         std::to_string(process) + "-" + std::to_string(attempt);
}

// For leaf "a.sav", ".a.sav.new-412-0" is accepted with process 412, while ".a.sav.new-412" is
// refused for want of an attempt number. `process` may have been set even when the result is
// false, so use it only after true.
bool isTemporaryOf(std::string_view name, std::string_view leaf, long& process) {
  const std::string prefix = "." + std::string(leaf) + std::string(temporaryMark);
  if (name.substr(0, prefix.size()) != prefix) return false;
  const std::string_view rest = name.substr(prefix.size());
  const auto [end, status] = std::from_chars(rest.data(), rest.data() + rest.size(), process);
  if (status != std::errc{} || end == rest.data() || end == rest.data() + rest.size() || *end != '-') {
    return false;
  }
  int attempt = 0;
  const auto [last, attemptStatus] = std::from_chars(end + 1, rest.data() + rest.size(), attempt);
  // The attempt number must reach the end of the name, so a name with anything after it is not
  // taken for a temporary file.
  return attemptStatus == std::errc{} && last == rest.data() + rest.size() && last != end + 1;
}

int writeWhole(FileWriter& writer, int fd, std::string_view text) {
  std::size_t written = 0;
  // An empty text returns 0 without a call to write.
  while (written < text.size()) {
    const long n = writer.write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;  // no progress and no error: the device took nothing more
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace pc
