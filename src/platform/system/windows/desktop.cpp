// The real computer's console and the player's pictures folder on Windows.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/system/files.h"

namespace sys {

namespace {

// Whether this program is a GUI program: one that Windows starts without a console.
bool isGuiProgram() {
  const auto* base = reinterpret_cast<const unsigned char*>(::GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

// A wide path as the C library's narrow file functions take it (the program's code page).
std::string narrowPath(const wchar_t* wide) {
  const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow.data(), size, nullptr, nullptr);
  narrow.pop_back();
  return narrow;
}

// Whether the program lies in a build tree: CMakeCache.txt beside it.
bool inBuildTree() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return false;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return false;
  const std::wstring cache = path.substr(0, slash + 1) + L"CMakeCache.txt";
  return ::GetFileAttributesW(cache.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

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
    if (opened < 0) {
      ::CloseHandle(console);
      continue;
    }
    if (opened != fd) {
      ::_dup2(opened, fd);
      ::_close(opened);
    }
    ::SetStdHandle(standard[fd], reinterpret_cast<HANDLE>(::_get_osfhandle(fd)));
  }
}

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
  return folder.empty() ? folder : folder + "\\zoomrath";
}

}  // namespace sys
