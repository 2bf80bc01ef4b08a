#pragma once
// A file writer for making a save fail part-way, the same on every system.

#include <cerrno>
#include <cstddef>

#include "platform/system/files.h"

namespace testing_support {

// Takes one byte per call, so that the save goes through many writes, and fails the given write
// (counted from 1) or the flush with the given error.
class FailingWriter final : public sys::FileWriter {
 public:
  FailingWriter(int failingWrite, int error, bool failSync = false)
      : failingWrite_(failingWrite), error_(error), failSync_(failSync) {}
  long write(int fd, const char* data, std::size_t) override {
    if (++writes_ == failingWrite_) {
      errno = error_;
      return -1;
    }
    return FileWriter::write(fd, data, 1);
  }
  int sync(int fd) override {
    if (failSync_) {
      errno = error_;
      return -1;
    }
    return FileWriter::sync(fd);
  }

 private:
  int failingWrite_;
  int error_;
  bool failSync_;
  int writes_ = 0;
};

}  // namespace testing_support
