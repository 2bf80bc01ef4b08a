// The real computer's file services on a POSIX system, other than the save: new files, binary
// reading, file identity, the standard descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/system/files.h"
#include "platform/system/files_common.h"
#include "platform/system/posix/links.h"

namespace sys {

NewFile writeNewFile(const std::string& path, std::string_view bytes, FileWriter& writer) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return errno == EEXIST ? NewFile::Taken : NewFile::Failed;
  int error = writeWhole(writer, fd, bytes);
  if (error == 0 && writer.sync(fd) != 0) error = errno;
  // The identity is taken while the descriptor is still open, for the comparison that guards the
  // removal below.
  struct stat made {};
  const bool known = ::fstat(fd, &made) == 0;
  // A close can report a write error late; an earlier error is the one kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return NewFile::Written;
  // Only the file made here goes, not one that another program put in its place meanwhile.
  struct stat there {};
  if (known && ::lstat(path.c_str(), &there) == 0 && there.st_dev == made.st_dev &&
      there.st_ino == made.st_ino) {
    ::unlink(path.c_str());
  }
  // The calls above may have changed errno, from which the caller learns the cause.
  errno = error;
  return NewFile::Failed;
}

InputFile::InputFile(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  missing_ = fd_ < 0 && (errno == ENOENT || errno == ENOTDIR);
  struct stat info {};
  // A read-only open of a folder succeeds on POSIX, so its mode has to tell it apart. With fd_
  // back at -1, isOpen is false and the destructor does not close the descriptor a second time.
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
    // A signal that arrives before any byte was read is no error for the caller: the read starts
    // again.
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
  // A loop of links has no end, which is never written.
  for (int hop = 0; hop < maxLinkHops; ++hop) {
    struct stat info {};
    // A hop ends in one of three ways: stat reaches an existing file, whose identity is returned;
    // the path is no link, so its folder and name stand for it; or it is a dangling link, followed
    // one step. If /d/a points to an absent b, the first hop moves on to /d/b and the second
    // returns the identity of /d with the name b.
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
    const std::optional<std::string> next = linkTarget(end);
    if (!next) return std::nullopt;
    end = *next;
  }
  return std::nullopt;
}

std::optional<std::string> linkTarget(const std::string& path) {
  std::array<char, 4096> link{};
  const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
  // readlink cuts a long target short without an error, so a full buffer counts as unreadable: at
  // most 4095 bytes are accepted.
  if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return std::nullopt;
  const std::string next(link.data(), static_cast<std::size_t>(n));
  // A relative target starts from the link's folder, not the current one: /d/a pointing to ../b
  // becomes /d/../b.
  return next.front() == '/' ? next : folderOf(path) + "/" + next;
}

bool openClosedStandardStreams() {
  bool outputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    // EBADF is the answer for a descriptor that is not open; the others are left as they are.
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

std::string currentFolder() {
  std::array<char, 4096> path{};
  // getcwd also fails when the path and its terminator do not fit the buffer, which gives the
  // empty string too.
  return ::getcwd(path.data(), path.size()) != nullptr ? std::string(path.data()) : std::string();
}

std::string programFolder() {
  std::array<char, 4096> path{};
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  // Without /proc the link cannot be read and the folder stays unknown. readlink writes no
  // terminator, so its length sets where the string ends.
  if (length <= 0) return {};
  std::string file(path.data(), static_cast<std::size_t>(length));
  const std::size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace sys
