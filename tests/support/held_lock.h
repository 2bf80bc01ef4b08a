#pragma once
// An exclusive lock on a file, held as another program writing it would hold it (POSIX): a save
// of that file then fails, which ends the run in a fatal stop.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace testing_support {

class HeldLock {
 public:
  explicit HeldLock(const char* path) : fd_(::open(path, O_RDONLY)) { ::flock(fd_, LOCK_EX); }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

}  // namespace testing_support
