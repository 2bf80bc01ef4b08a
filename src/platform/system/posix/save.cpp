// The safe save on a POSIX system: the new content written beside the file and renamed over it,
// or the file rewritten in place where it may not be replaced.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/files.h"
#include "platform/system/files_common.h"
#include "platform/system/posix/links.h"

namespace sys {

namespace {

SaveError errorOfWrite(int error) {
  if (error == ENOSPC || error == EDQUOT) return SaveError::DiskFull;
  if (error == EAGAIN || error == EWOULDBLOCK) return SaveError::Locked;
  return SaveError::AccessError;
}

// The file that really gets replaced: `path` itself, or the end of its chain of links. A
// dangling link gives the path its target would have, which the save then creates.
std::optional<std::string> resolvedTarget(std::string path) {
  for (int hop = 0; hop < maxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return path;
      return std::nullopt;
    }
    if (!S_ISLNK(info.st_mode)) return path;
    const std::optional<std::string> next = linkTarget(path);
    if (!next) return std::nullopt;
    path = *next;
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

TemporaryOwner me() {
  return thisRun(static_cast<long>(::getpid()));
}

bool processRuns(long process) {
  return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

// A new named file beside the target that no one else uses; -1 with errno set on failure.
int createNamedTemporary(const std::string& target, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = temporaryName(target, me(), attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Temporary files of earlier saves of `target` whose run has ended (killed part-way, or on a
// system without unnamed files) are removed; those of a save running elsewhere stay.
void removeStaleTemporaries(const std::string& target) {
  DIR* folder = ::opendir(folderOf(target).c_str());
  if (folder == nullptr) return;
  const std::string leaf = leafOf(target);
  while (const dirent* entry = ::readdir(folder)) {
    TemporaryOwner owner;
    if (isTemporaryOf(entry->d_name, leaf, owner) && leftOver(owner, me(), processRuns)) {
      ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
  }
  ::closedir(folder);
}

// The new content's file. Where the system offers one it has no name while it is written, so a
// save killed part-way leaves nothing behind; `name` is then empty until linkIntoFolder.
int createTemporary(const std::string& target, std::string& name) {
  name.clear();
#ifdef O_TMPFILE
  const int fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) return fd;
  // Folders on file systems without unnamed files say so in one of these ways.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) return -1;
#endif
  return createNamedTemporary(target, name);
}

// Gives an unnamed temporary file its name beside the target, just before the rename; 0 or -1.
int linkIntoFolder(int fd, const std::string& target, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = temporaryName(target, me(), attempt);
    int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
#ifdef AT_EMPTY_PATH
    // Without /proc, only a privileged process may link a descriptor itself.
    if (linked != 0 && errno == ENOENT)
      linked = ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
#endif
    if (linked == 0) return 0;
    if (errno != EEXIST) break;
  }
  name.clear();
  return -1;
}

// The new file takes the old one's owner, group and permissions, so that a save by another user
// (root) does not lock the file's owner out. False when the owner or group cannot be given.
bool takeOver(int fd, const struct stat& old) {
  struct stat mine {};
  if (::fstat(fd, &mine) != 0) return false;
  if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// The old file itself rewritten: its inode, owner, mode and other names stay. The text is whole
// before the first byte is written, and the file is cut to its length and flushed after.
std::optional<SaveFault> rewriteInPlace(const std::string& target, std::string_view text,
                                        FileWriter& writer) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return SaveFault{errorOfWrite(errno), SaveStage::Create};
  auto giveUp = [&](int error, SaveStage stage) {
    ::close(fd);
    return SaveFault{errorOfWrite(error), stage};
  };
  if (const int error = writeWhole(writer, fd, text); error != 0)
    return giveUp(error, SaveStage::Write);
  if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) return giveUp(errno, SaveStage::Write);
  if (writer.sync(fd) != 0) return giveUp(errno, SaveStage::Flush);
  if (::close(fd) != 0) return SaveFault{errorOfWrite(errno), SaveStage::Flush};
  return std::nullopt;
}

// Whether the old file may be replaced by a rename in its folder: the folder is writable, and
// when it is sticky the file or the folder is ours.
bool replaceable(const std::string& folder, const struct stat& folderInfo, bool oldExists,
                 const struct stat& old) {
  if (!writable(folder, folderInfo)) return false;
  if ((folderInfo.st_mode & S_ISVTX) == 0 || !oldExists) return true;
  const uid_t me = ::geteuid();
  return me == 0 || me == old.st_uid || me == folderInfo.st_uid;
}

}  // namespace

long FileWriter::write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

int FileWriter::sync(int fd) {
  return ::fsync(fd);
}

std::optional<SaveFault> saveFile(const std::string& path, std::string_view text,
                                  FileWriter& writer) {
  const std::optional<std::string> target = resolvedTarget(path);
  if (!target) return SaveFault{SaveError::AccessError, SaveStage::Check};
  const std::string folder = folderOf(*target);

  struct stat old {};
  const bool oldExists = ::stat(target->c_str(), &old) == 0;
  if (oldExists) {
    // Renaming over a directory or a device would not be writing a settings file.
    if (!S_ISREG(old.st_mode) || !writable(*target, old)) {
      return SaveFault{SaveError::AccessError, SaveStage::Check};
    }
    if (lockedByOther(*target)) return SaveFault{SaveError::Locked, SaveStage::Check};
  }
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) {
    return SaveFault{SaveError::AccessError, SaveStage::Check};
  }

  if (!replaceable(folder, folderInfo, oldExists, old)) {
    // The file can still be written where it is, if not replaced.
    if (!oldExists) return SaveFault{SaveError::AccessError, SaveStage::Check};
    return rewriteInPlace(*target, text, writer);
  }
  removeStaleTemporaries(*target);

  std::string temporary;
  int fd = createTemporary(*target, temporary);
  if (fd < 0) return SaveFault{errorOfWrite(errno), SaveStage::Create};
  // Every failure from here on leaves the old file alone and takes the temporary one away.
  auto giveUp = [&](int error, SaveStage stage) {
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return SaveFault{errorOfWrite(error), stage};
  };
  if (oldExists && !takeOver(fd, old)) {
    // A new file could not keep the old one's owner or group: the old file is rewritten instead.
    giveUp(0, SaveStage::Create);
    return rewriteInPlace(*target, text, writer);
  }

  if (const int error = writeWhole(writer, fd, text); error != 0)
    return giveUp(error, SaveStage::Write);
  if (writer.sync(fd) != 0) return giveUp(errno, SaveStage::Flush);
  if (temporary.empty()) {
    // The unnamed file is named only for the rename, which follows at once: Linux has no call
    // that puts an unnamed file over a named one, so a save killed between these two calls is
    // the one way it leaves a file behind (which the next save removes). The descriptor closes
    // after the rename; its content reached the disk with the flush.
    if (linkIntoFolder(fd, *target, temporary) != 0) return giveUp(errno, SaveStage::Replace);
    if (::rename(temporary.c_str(), target->c_str()) != 0) return giveUp(errno, SaveStage::Replace);
    ::close(fd);
    fd = -1;
  } else {
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0) return giveUp(errno, SaveStage::Flush);
    if (::rename(temporary.c_str(), target->c_str()) != 0) return giveUp(errno, SaveStage::Replace);
  }

  // Makes the rename itself durable; the new content is in place either way.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return std::nullopt;
}

}  // namespace sys
