#include "settings/settings_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>

#include "shell/program.h"

namespace settings {

namespace {

using pc::ErrorCode;

constexpr char settingsFileName[] = "bike.ini";
// A chain of links longer than this is treated as a loop, as the system itself does.
constexpr int maxLinkHops = 40;

ErrorCode errorOfWrite(int error) {
  if (error == ENOSPC || error == EDQUOT) return ErrorCode::DiskFull;
  if (error == EAGAIN || error == EWOULDBLOCK) return ErrorCode::PermissionDenied;
  return ErrorCode::PathFileAccessError;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string leafOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that really gets replaced: "bike.ini" itself, or the end of its chain of links. A
// dangling link gives the path its target would have, which the save then creates.
std::optional<std::string> resolvedTarget() {
  std::string path = settingsFileName;
  for (int hop = 0; hop < maxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return path;
      return std::nullopt;
    }
    if (!S_ISLNK(info.st_mode)) return path;
    std::array<char, 4096> link{};
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return std::nullopt;
    const std::string next(link.data(), static_cast<std::size_t>(n));
    path = next.front() == '/' ? next : folderOf(path) + "/" + next;
  }
  return std::nullopt;
}

// A file or folder with no write bit at all is refused even to a user whom the system would let
// write it (root): the rename would otherwise replace a file the player marked read-only.
bool writable(const std::string& path, const struct stat& info) {
  return ::access(path.c_str(), W_OK) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Whether another program holds a lock on the file, by either of the two kinds of lock a
// program may take. Best effort: a file we cannot open for reading is not tested.
bool lockedByOther(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  bool locked = false;
  struct flock query {};
  query.l_type = F_WRLCK;
  query.l_whence = SEEK_SET;
  if (::fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK) locked = true;
  if (!locked) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      locked = errno == EWOULDBLOCK;
    } else {
      ::flock(fd, LOCK_UN);
    }
  }
  ::close(fd);
  return locked;
}

// A new file in the folder that no one else uses; -1 with errno set on failure.
int createTemporary(const std::string& folder, const std::string& leaf, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "/." + leaf + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

long FileWriter::write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

int FileWriter::sync(int fd) { return ::fsync(fd); }

void saveSettingsWith(shell::Program& program, FileWriter& writer) {
  const std::string text = settingsFileText(program.settings.settingsTable);

  const std::optional<std::string> target = resolvedTarget();
  if (!target) program.fail(ErrorCode::PathFileAccessError);
  const std::string folder = folderOf(*target);

  struct stat old {};
  const bool oldExists = ::stat(target->c_str(), &old) == 0;
  if (oldExists) {
    // Renaming over a directory or a device would not be writing a settings file.
    if (!S_ISREG(old.st_mode) || !writable(*target, old)) program.fail(ErrorCode::PathFileAccessError);
    if (lockedByOther(*target)) program.fail(ErrorCode::PermissionDenied);
  }
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode) ||
      !writable(folder, folderInfo)) {
    program.fail(ErrorCode::PathFileAccessError);
  }

  std::string temporary;
  int fd = createTemporary(folder, leafOf(*target), temporary);
  if (fd < 0) program.fail(errorOfWrite(errno));
  // Every failure from here on leaves the old file alone and takes the temporary one away.
  auto giveUp = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    program.fail(errorOfWrite(error));
  };
  // The new file keeps the old one's permissions; a new one gets the usual ones (umask applied).
  if (oldExists) ::fchmod(fd, old.st_mode & 07777);

  std::size_t written = 0;
  while (written < text.size()) {
    const long n = writer.write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) giveUp(errno);
    if (n == 0) giveUp(ENOSPC);  // no progress and no error: the device took nothing more
    written += static_cast<std::size_t>(n);
  }
  if (writer.sync(fd) != 0) giveUp(errno);
  const int closing = ::close(fd);
  fd = -1;
  if (closing != 0) giveUp(errno);
  if (::rename(temporary.c_str(), target->c_str()) != 0) giveUp(errno);

  // Makes the rename itself durable; the new content is in place either way.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
}

}  // namespace settings
