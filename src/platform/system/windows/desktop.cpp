// The real computer's console, the player's pictures folder and the new files pictures are
// written to, on Windows.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cerrno>
#include <string>

#include "platform/system/files.h"
#include "platform/system/files_common.h"

namespace sys {

namespace {

// Whether this program is a GUI program: one that Windows starts without a console.
bool isGuiProgram() {
  // The module handle of the running program is the address its image is loaded at, so the PE
  // headers can be read straight from memory: the DOS header's e_lfanew gives the offset of the NT
  // headers.
  const auto* base = reinterpret_cast<const unsigned char*>(::GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

// A wide path as the C library's narrow file functions take it (the program's code page).
std::string narrowPath(const wchar_t* wide) {
  // A length of -1 makes the count include the terminator, so 0 means failure and 1 an empty path;
  // both return an empty string.
  const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow.data(), size, nullptr, nullptr);
  narrow.pop_back();
  return narrow;
}

// The running program's file, whole.
std::wstring modulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A path that does not fit is cut and its length reported as the full buffer size, so only a
    // smaller length proves it whole. At 260 the buffer grows to 520 and the call is repeated.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// Whether the program lies in a build tree: CMakeCache.txt beside it.
bool inBuildTree() {
  const std::wstring path = modulePath();
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return false;
  const std::wstring cache = path.substr(0, slash + 1) + L"CMakeCache.txt";
  return ::GetFileAttributesW(cache.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

// Fills only the standard descriptors that have no handle, so output redirected to a file or pipe
// stays where it was sent. Without a parent console to attach to, nothing changes.
void attachParentConsole() {
  bool missing = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::_get_osfhandle(fd) < 0) missing = true;
  }
  if (!missing || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  const DWORD standard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int fd = 0; fd <= 2; ++fd) {
    if (::_get_osfhandle(fd) >= 0) continue;
    const HANDLE console =
        ::CreateFileW(fd == 0 ? L"CONIN$" : L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) continue;
    const int opened =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(console), fd == 0 ? _O_RDONLY : _O_WRONLY);
    // Once the descriptor exists it owns the console handle; only on failure must the handle be
    // closed directly.
    if (opened < 0) {
      ::CloseHandle(console);
      continue;
    }
    // The C library picks the descriptor number itself. If it is not the wanted one, _dup2 copies
    // it there and the spare is closed, before the Win32 standard handle is set from the final
    // descriptor.
    if (opened != fd) {
      ::_dup2(opened, fd);
      ::_close(opened);
    }
    ::SetStdHandle(standard[fd], reinterpret_cast<HANDLE>(::_get_osfhandle(fd)));
  }
}

void reportBrokenPipes() {}

// A GUI program gets false even after attachParentConsole has given it working descriptors;
// otherwise input and output must both be terminals.
bool consoleIsTerminal() {
  if (isGuiProgram()) return false;
  return ::_isatty(::_fileno(stdin)) != 0 && ::_isatty(::_fileno(stdout)) != 0;
}

std::string defaultPicturesFolder() {
  if (inBuildTree()) return {};
  PWSTR pictures = nullptr;
  std::string folder;
  if (::SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &pictures) == S_OK) {
    folder = narrowPath(pictures);
  }
  ::CoTaskMemFree(pictures);
  // An empty folder stays empty, since adding the suffix would turn a failed lookup into a path at
  // the drive's root.
  return folder.empty() ? folder : folder + "\\zoomrath";
}

NewFile writeNewFile(const std::string& path, std::string_view bytes, FileWriter& writer) {
  // CREATE_NEW fails on any name that is there, a link's included, without following it.
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Read before the attribute query below, which can overwrite the last error.
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
        ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      return NewFile::Taken;
    }
    errno = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? ENOSPC
            : error == ERROR_ACCESS_DENIED                              ? EACCES
            : error == ERROR_PATH_NOT_FOUND                             ? ENOENT
                                                                        : EIO;
    return NewFile::Failed;
  }
  // From here closing fd also closes the file handle. Binary mode keeps newline bytes from being
  // expanded.
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(file);
    ::DeleteFileA(path.c_str());
    errno = EIO;
    return NewFile::Failed;
  }
  // The first error is kept through sync and close, and the close runs even after a failed write,
  // because the file is opened without sharing and must be closed before it can be deleted.
  int error = writeWhole(writer, fd, bytes);
  if (error == 0 && writer.sync(fd) != 0) error = errno;
  if (::_close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return NewFile::Written;
  ::DeleteFileA(path.c_str());
  // Set last, so that the cleanup cannot change what the caller reads.
  errno = error;
  return NewFile::Failed;
}

std::string currentFolder() {
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return {};
  std::wstring path(size, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(size, path.data());
  // The first call counts the terminator, the second does not: C:\a gives 5, then 4. A length of
  // size or more means the folder changed to a longer one in between.
  if (length == 0 || length >= size) return {};
  path.resize(length);
  return narrowPath(path.c_str());
}

std::string programFolder() {
  const std::wstring path = modulePath();
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::string() : narrowPath(path.substr(0, slash).c_str());
}

}  // namespace sys
