// The real computer's file and console services on Windows.
#include <windows.h>

#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/system/files.h"
#include "platform/system/files_common.h"

namespace sys {

namespace {

SaveError errorOfWrite(int error) {
  if (error == ENOSPC) return SaveError::DiskFull;
  if (error == EAGAIN || error == EACCES) return SaveError::Locked;
  return SaveError::AccessError;
}

SaveError errorOfSystem(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SaveError::DiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return SaveError::Locked;
    default: return SaveError::AccessError;
  }
}

// Whether another program keeps us from writing the file: it holds the file open without
// sharing it for writing or for deletion (the C library's fopen shares for reading and writing
// only, and a file so held cannot be replaced), or holds a lock on part of it.
bool lockedByOther(const std::string& path) {
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  OVERLAPPED whole{};
  bool locked = false;
  if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                   &whole)) {
    ::UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
  } else {
    locked = ::GetLastError() == ERROR_LOCK_VIOLATION;
  }
  ::CloseHandle(file);
  return locked;
}

// A new file beside the target that no one else uses; -1 with errno set on failure.
int createTemporary(const std::string& target, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = temporaryName(target, thisRun(static_cast<long>(::_getpid())), attempt);
    const int fd = ::_open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                           _S_IREAD | _S_IWRITE);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Whether the process of that number still runs.
bool processRuns(long process) {
  const HANDLE handle =
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
  if (handle == nullptr) return ::GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD status = 0;
  const bool runs = ::GetExitCodeProcess(handle, &status) == 0 || status == STILL_ACTIVE;
  ::CloseHandle(handle);
  return runs;
}

// Windows has no unnamed files: a save killed part-way leaves its temporary file, which the next
// save removes once the process that made it has ended.
void removeStaleTemporaries(const std::string& target) {
  const std::string folder = folderOf(target);
  const std::string leaf = leafOf(target);
  WIN32_FIND_DATAA found{};
  const HANDLE search = ::FindFirstFileA((folder + "/." + leaf + ".new-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    TemporaryOwner owner;
    if (isTemporaryOf(found.cFileName, leaf, owner) &&
        leftOver(owner, thisRun(static_cast<long>(::_getpid())), processRuns)) {
      ::DeleteFileA((folder + "/" + found.cFileName).c_str());
    }
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
}

// The old file itself rewritten, where no new file can be made beside it: the text is whole
// before the first byte is written, and the file is cut to its length and flushed after.
std::optional<SaveFault> rewriteInPlace(const std::string& target, std::string_view text,
                                        FileWriter& writer) {
  const int fd = ::_open(target.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return SaveFault{SaveError::AccessError, SaveStage::Create};
  auto giveUp = [&](int error, SaveStage stage) {
    ::_close(fd);
    return SaveFault{errorOfWrite(error), stage};
  };
  if (const int error = writeWhole(writer, fd, text); error != 0)
    return giveUp(error, SaveStage::Write);
  if (const int error = ::_chsize_s(fd, static_cast<long long>(text.size())); error != 0) {
    return giveUp(error, SaveStage::Write);
  }
  if (writer.sync(fd) != 0) return giveUp(errno, SaveStage::Flush);
  if (::_close(fd) != 0) return SaveFault{errorOfWrite(errno), SaveStage::Flush};
  return std::nullopt;
}

}  // namespace

long FileWriter::write(int fd, const char* data, std::size_t size) {
  const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
  return ::_write(fd, data, count);
}

int FileWriter::sync(int fd) {
  return ::_commit(fd);
}

std::optional<SaveFault> saveFile(const std::string& path, std::string_view text,
                                  FileWriter& writer) {
  // Links are not followed here: on Windows the settings file is a plain file.
  const std::string& target = path;
  const DWORD attributes = ::GetFileAttributesA(target.c_str());
  const bool oldExists = attributes != INVALID_FILE_ATTRIBUTES;
  if (oldExists) {
    if ((attributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) != 0) {
      return SaveFault{SaveError::AccessError, SaveStage::Check};
    }
    if (lockedByOther(target)) return SaveFault{SaveError::Locked, SaveStage::Check};
  } else if (const DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    return SaveFault{SaveError::AccessError, SaveStage::Check};
  }

  removeStaleTemporaries(target);
  std::string temporary;
  int fd = createTemporary(target, temporary);
  if (fd < 0) {
    // A folder that takes no new file may still let the file itself be written.
    if (oldExists && errno == EACCES) return rewriteInPlace(target, text, writer);
    return SaveFault{SaveError::AccessError, SaveStage::Create};
  }
  // Every failure from here on leaves the old file alone and takes the temporary one away.
  auto giveUp = [&](SaveError code, SaveStage stage) {
    if (fd >= 0) ::_close(fd);
    ::DeleteFileA(temporary.c_str());
    return SaveFault{code, stage};
  };

  if (const int error = writeWhole(writer, fd, text); error != 0) {
    return giveUp(errorOfWrite(error), SaveStage::Write);
  }
  if (writer.sync(fd) != 0) return giveUp(errorOfWrite(errno), SaveStage::Flush);
  const int closing = ::_close(fd);
  fd = -1;
  if (closing != 0) return giveUp(errorOfWrite(errno), SaveStage::Flush);
  if (!::MoveFileExA(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return giveUp(errorOfSystem(::GetLastError()), SaveStage::Replace);
  }
  return std::nullopt;
}

InputFile::InputFile(const std::string& path) {
  fd_ = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  missing_ = fd_ < 0 && errno == ENOENT;
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  folder_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (folder_ && fd_ >= 0) {
    ::_close(fd_);
    fd_ = -1;
  }
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::_close(fd_);
}

long InputFile::read(char* buffer, std::size_t size) {
  const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
  return ::_read(fd_, buffer, count);
}

namespace {

struct DiskIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
};

std::optional<DiskIdentity> identityOf(const std::string& path) {
  // Opening with no access at all asks only for the file's identity; folders need the flag.
  const HANDLE file =
      ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(file, &info) != 0;
  ::CloseHandle(file);
  if (!known) return std::nullopt;
  return DiskIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

bool sameFile(const std::string& first, const std::string& second) {
  const auto a = identityOf(first);
  const auto b = identityOf(second);
  return a && b && a->volume == b->volume && a->indexHigh == b->indexHigh &&
         a->indexLow == b->indexLow;
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  auto identity = [](const DiskIdentity& disk, std::string name) {
    return FileIdentity{disk.volume, (std::uint64_t{disk.indexHigh} << 32) | disk.indexLow,
                        std::move(name), false};
  };
  if (const auto existing = identityOf(path)) return identity(*existing, {});
  // The null device and the console have no identity on a disk; outputs may share them.
  const HANDLE file =
      ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    const bool character = ::GetFileType(file) == FILE_TYPE_CHAR;
    ::CloseHandle(file);
    if (character) return FileIdentity{0, 0, {}, true};
  }
  const auto folder = identityOf(folderOf(path));
  if (!folder) return std::nullopt;
  // Names on Windows' file systems differ only in more than letter case.
  std::string name = leafOf(path);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return identity(*folder, std::move(name));
}

bool openClosedStandardStreams() {
  bool outputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::_get_osfhandle(fd) != -1) continue;
    if (fd == 1) outputClosed = true;
    const int null = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (null >= 0 && null != fd) {
      ::_dup2(null, fd);
      ::_close(null);
    }
  }
  return outputClosed;
}

void waitForConsoleKey() {
  ::Sleep(150);
  while (::_kbhit() != 0) ::_getch();
  const int key = ::_getch();
  // A function or arrow key comes as two codes; the second is part of the same press.
  if (key == 0 || key == 0xE0) ::_getch();
}

std::tm localTime(std::time_t t) {
  std::tm local{};
  ::localtime_s(&local, &t);
  return local;
}

}  // namespace sys
