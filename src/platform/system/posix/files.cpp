// The real computer's file services on a POSIX system, other than the save: binary reading, file
// identity, the standard descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/system/files.h"
#include "platform/system/files_common.h"

namespace sys {

InputFile::InputFile(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  missing_ = fd_ < 0 && (errno == ENOENT || errno == ENOTDIR);
  struct stat info {};
  if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    folder_ = true;
  }
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

long InputFile::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

bool sameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  std::string end = path;
  // A chain of links longer than the system's own limit is a loop; its end is never written.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::stat(end.c_str(), &info) == 0) {
      return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                          static_cast<std::uint64_t>(info.st_ino),
                          {},
                          S_ISCHR(info.st_mode)};
    }
    if (::lstat(end.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      // Not made yet: its folder and its name there.
      struct stat folder {};
      if (::stat(folderOf(end).c_str(), &folder) != 0) return std::nullopt;
      return FileIdentity{static_cast<std::uint64_t>(folder.st_dev),
                          static_cast<std::uint64_t>(folder.st_ino), leafOf(end), false};
    }
    std::array<char, 4096> link{};
    const ssize_t n = ::readlink(end.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return std::nullopt;
    const std::string next(link.data(), static_cast<std::size_t>(n));
    end = next.front() == '/' ? next : folderOf(end) + "/" + next;
  }
  return std::nullopt;
}

bool openClosedStandardStreams() {
  bool outputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) outputClosed = true;
    // The lower descriptors are open by now, so the null device takes this one's number.
    const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
  return outputClosed;
}

}  // namespace sys
