// The save's promise on Windows: after every failure the old "bike.ini" is there byte for byte,
// no temporary file is left beside it, and the program ends with the message a POSIX system
// gives for the same cause. The failures are made with Windows' own means: file attributes,
// files held open without sharing, byte-range locks.
#include <windows.h>

#include <gtest/gtest.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_save.h"
#include "settings/settings_table.h"
#include "support/failing_writer.h"
#include "support/in_folder.h"
#include "support/test_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::entriesOf;
using testing_support::FailingWriter;
using testing_support::readFile;
using testing_support::writeFile;

// A handle on "bike.ini" as another program would hold it.
HANDLE holdSettingsFile(DWORD access, DWORD sharing) {
  return ::CreateFileA("bike.ini", access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

void saveReportingOnStderr(shell::Program& program, sys::FileWriter& writer) {
  ::_dup2(::_fileno(stderr), ::_fileno(stdout));
  settings::saveSettingsWith(program.settings.settingsTable, program, writer);
}

struct FailureCase {
  const char* name;
  std::function<void()> prepare;  // run in the folder that holds the old "bike.ini"
  FailingWriter* writer;
  const char* message;
  std::string checkedFile = "bike.ini";
};

// The statement runs in a process of its own, so a handle the test holds is another program's.
TEST(SettingsSaveWindowsDeathTest, FailuresLeaveTheOldFileUnchanged) {
  const std::string oldBytes = "1\r\n2\r\n3\r\n";
  FailingWriter plain(0, 0);
  FailingWriter fullPartWay(5, ENOSPC);
  FailingWriter ioError(3, EIO);
  FailingWriter syncFull(0, ENOSPC, true);
  HANDLE held = INVALID_HANDLE_VALUE;
  const std::vector<FailureCase> cases = {
      {"read-only file", [] { ::SetFileAttributesA("bike.ini", FILE_ATTRIBUTE_READONLY); }, &plain,
       "Path/File access error"},
      {"read-only file in a read-only folder",
       [] {
         ::SetFileAttributesA("bike.ini", FILE_ATTRIBUTE_READONLY);
         ::SetFileAttributesA(".", FILE_ATTRIBUTE_READONLY);
       },
       &plain, "Path/File access error"},
      {"folder of that name",
       [] {
         fs::rename("bike.ini", "kept");
         fs::create_directory("bike.ini");
       },
       &plain, "Path/File access error", "kept"},
      {"held open by another program, not shared",
       [&] { held = holdSettingsFile(GENERIC_READ, 0); }, &plain, "Permission denied"},
      {"held open by another program, shared for reading and writing only",
       [&] { held = holdSettingsFile(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE); }, &plain,
       "Permission denied"},
      {"locked by another program",
       [&] {
         held = holdSettingsFile(GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
         OVERLAPPED whole{};
         ::LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
       },
       &plain, "Permission denied"},
      {"disk full part-way", [] {}, &fullPartWay, "Disk full"},
      {"write error part-way", [] {}, &ioError, "Path/File access error"},
      {"flush finds the disk full", [] {}, &syncFull, "Disk full"},
  };
  const bool child = testing_support::inDeathTestChild();
  for (const FailureCase& c : cases) {
    testing_support::InFolder folder{"settings", false};
    std::vector<std::string> before;
    if (!child) {
      writeFile("bike.ini", oldBytes);
      c.prepare();
      before = entriesOf(".");
    }
    testing_support::TestProgram t;
    settings::loadDefaultSettings(t.program.settings.settingsTable);
    EXPECT_EXIT(saveReportingOnStderr(t.program, *c.writer), ::testing::ExitedWithCode(1),
                testing_support::fatalReportOf(c.message))
        << c.name;
    if (child) continue;
    if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
    ::SetFileAttributesA(".", FILE_ATTRIBUTE_NORMAL);
    ::SetFileAttributesA(c.checkedFile.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readFile(c.checkedFile), oldBytes) << c.name;
    EXPECT_EQ(entriesOf("."), before) << c.name << ": no temporary file is left";
  }
}

}  // namespace
