/*
 * Runs settings saves in folders of their own and checks what they leave on disk: bytes, links,
 * inode, owner, mode and stray temporary files. A test enters its folder, after which relative
 * paths mean files there, fills the table of a TestProgram and saves it, directly or through
 * saveChangedSettings, whose result must equal currentSettings. Saves that are expected to end the
 * program run in the child process of a death test, while the parent prepares the folder
 * beforehand and inspects it afterwards. Writers handed to saveSettingsWith stand between the save
 * and the file, to watch the writes or make them fail.
 */
#include "settings/settings_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "settings/settings_file.h"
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

const std::string& defaultBytes = testing_support::defaultSettingsFile();

// The nine defaults 32, 200, 43, 45, 205, 203, 80, 3 and 1 have 19 digits, and nine line ends of
// two bytes add 18, which makes 37.
TEST(SettingsSave, DefaultsAreExactlyThirtySevenBytes) {
  testing_support::InFolder folder{"settings", false};
  testing_support::TestProgram t;
  settings::loadDefaultSettings(t.program.settings.settingsTable);
  settings::saveSettings(t.program.settings.settingsTable, t.program);
  EXPECT_EQ(readFile("bike.ini"), defaultBytes);
  EXPECT_EQ(entriesOf("."), std::vector<std::string>{"bike.ini"}) << "no temporary file is left";
}

TEST(SettingsSave, SavedValuesLoadBackUnchanged) {
  testing_support::InFolder folder{"settings", false};
  // The old text is longer than its first new lines, so a save that wrote over it without
  // replacing or cutting it would be caught by the exact comparison below.
  writeFile("bike.ini", "old content that is longer than the new one\r\n");
  testing_support::TestProgram t;
  auto& table = t.program.settings.settingsTable;
  // Element 0 is a filler, so that the index equals the slot number, which starts at 1. The values
  // include both ends of the 16-bit range, negative numbers and 0, since the save must write
  // numbers that make no sense as settings just as they are.
  const std::array<std::int16_t, 10> values{0, -3, 262, 0, -32768, 32767, 8, 80, 5, -1};
  for (int k = 1; k <= 9; ++k) table[k] = values[static_cast<std::size_t>(k)];
  table[10] = 1;  // never written
  settings::saveSettings(t.program.settings.settingsTable, t.program);
  EXPECT_EQ(readFile("bike.ini"), "-3\r\n262\r\n0\r\n-32768\r\n32767\r\n8\r\n80\r\n5\r\n-1\r\n");

  // A second program starts with a table of its own, so the values checked below can have come
  // from the file alone.
  testing_support::TestProgram again;
  settings::initSettings(again.program.settings, again.program);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(again.program.settings.settingsTable[k], values[k]) << k;
  // The file ends after nine lines, so the 1 put in slot 10 before the save must not come back; a
  // missing tenth value loads as 0.
  EXPECT_EQ(again.program.settings.settingsTable[10], 0);
  // Loading also derives the step from the speed level in slot 8: level 5 gives 3 here.
  EXPECT_EQ(again.program.settings.stepPerFrame, 3);
}

// The save has to follow the link and replace "real/bike.ini". Renaming a new file over the link
// itself would turn the link into a plain file and leave the target with its old content.
TEST(SettingsSave, SymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  testing_support::InFolder folder{"settings", false};
  fs::create_directory("real");
  writeFile("real/bike.ini", "1\r\n");
  ::chmod("real/bike.ini", 0640);
  fs::create_symlink("real/bike.ini", "bike.ini");
  testing_support::TestProgram t;
  settings::loadDefaultSettings(t.program.settings.settingsTable);
  settings::saveSettings(t.program.settings.settingsTable, t.program);
  EXPECT_TRUE(fs::is_symlink("bike.ini"));
  EXPECT_EQ(readFile("real/bike.ini"), defaultBytes);
  // A replacement is a new file, so it has the 0640 of the old one only if the save carries the
  // mode over.
  EXPECT_EQ(fs::status("real/bike.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entriesOf("real"), std::vector<std::string>{"bike.ini"});
}

// Slot 2 is 201 instead of the default 200, so a save that silently did nothing cannot pass for a
// good one. The change must stay the same as in saveChangedSettings, because the tests compare the
// two results.
std::string currentSettings() {
  testing_support::TestProgram t;
  settings::loadDefaultSettings(t.program.settings.settingsTable);
  t.program.settings.settingsTable[2] = 201;
  return settings::settingsFileText(t.program.settings.settingsTable);
}

void saveChangedSettings() {
  testing_support::TestProgram t;
  settings::loadDefaultSettings(t.program.settings.settingsTable);
  t.program.settings.settingsTable[2] = 201;
  settings::saveSettings(t.program.settings.settingsTable, t.program);
}

// Tells a replaced file from one rewritten in place: the inode changes in the first case and stays
// in the second. stat follows links, and a failed call yields 0 because the struct starts zeroed.
ino_t inodeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_ino;
}

// Lists the folder at every write, to show what a save killed at that moment would leave.
class WatchingWriter final : public sys::FileWriter {
 public:
  long write(int fd, const char* data, std::size_t size) override {
    // The listing is taken before the bytes are passed on, so the first entry shows the folder
    // before any content is written.
    seen.push_back(entriesOf("."));
    return FileWriter::write(fd, data, size);
  }
  std::vector<std::vector<std::string>> seen;
};

TEST(SettingsSave, WhileTheContentIsWrittenNoTemporaryFileHasAName) {
  testing_support::InFolder folder{"settings"};
  // O_TMPFILE creates a file without a name, which is what the expectation below depends on. Not
  // every file system offers it, so the probe skips the test there.
  const int probe = ::open(".", O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "this file system has no unnamed files";
  ::close(probe);
  testing_support::TestProgram t;
  settings::loadDefaultSettings(t.program.settings.settingsTable);
  WatchingWriter writer;
  settings::saveSettingsWith(t.program.settings.settingsTable, t.program, writer);
  // Without a recorded write the loop below would check nothing and the test would pass.
  ASSERT_FALSE(writer.seen.empty());
  for (const auto& entries : writer.seen) EXPECT_EQ(entries, std::vector<std::string>{"bike.ini"});
}

// A temporary file left by a run that has ended is removed by the next save, whatever version
// named it; one of a run that may still be saving stays. A process number is no run's for
// certain: one equal to this process's own was another run's (the number was reused, or the
// Node build, where every process is 42).
TEST(SettingsSave, TemporaryFilesOfEndedRunsAreRemoved) {
  testing_support::InFolder folder{"settings"};
  // The child ends at once with _exit, which skips the exit handlers inherited from the test
  // program. Waiting for it matters: until it is reaped, its number still belongs to a process and
  // would not count as ended.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string endedPid = std::to_string(ended);
  // The parent process stands for a run that may still be saving, as it normally outlives this
  // test.
  const std::string runningPid = std::to_string(::getppid());
  const std::string myPid = std::to_string(::getpid());
  // Removal needs the full pattern: the prefix for "bike.ini", a process number, then one or two
  // further parts. A name with letters for the number, too many parts, an empty last part or
  // another file's prefix is left alone, even with an ended process number in it.
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {".bike.ini.new-" + endedPid + "-0", true},
      {".bike.ini.new-" + endedPid + "-5eed-0", true},
      {".bike.ini.new-" + myPid + "-0", true},
      {".bike.ini.new-" + myPid + "-5eed-2", true},
      {".bike.ini.new-" + runningPid + "-3", false},
      {".bike.ini.new-" + runningPid + "-5eed-3", false},
      {".bike.ini.new-x-0", false},
      {".bike.ini.new-" + endedPid + "-0-0-0", false},
      {".bike.ini.new-" + endedPid + "-", false},
      {".other.new-" + endedPid + "-0", false},
  };
  for (const auto& c : cases) writeFile(c.name, "left");
  saveChangedSettings();
  EXPECT_EQ(readFile("bike.ini"), currentSettings());
  std::vector<std::string> kept = {"bike.ini"};
  for (const auto& c : cases) {
    if (!c.removed) kept.push_back(c.name);
  }
  // The names that begin with a dot sort before "bike.ini", which was put in first, so the list
  // has to be sorted to match the listing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(entriesOf("."), kept);
}

TEST(SettingsSave, AnotherUsersFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may save another user's file";
  testing_support::InFolder folder{"settings"};
  ASSERT_EQ(::chown("bike.ini", 4321, 8765), 0);
  ::chmod("bike.ini", 0640);
  saveChangedSettings();
  struct stat info {};
  ::stat("bike.ini", &info);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 8765u);
  // The mask drops the file type bits but keeps the set-user, set-group and sticky bits, so one of
  // those appearing would fail the test too.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(readFile("bike.ini"), currentSettings());
}

// A save that replaces the file gives it a new identity: other hard links keep the old content.
// Where the folder does not let the file be replaced, the file is rewritten where it is, and
// every name of it sees the new content.
TEST(SettingsSave, HardLinksAfterAReplacingAndAnInPlaceSave) {
  // The extra line makes the old file longer than the new content, so a rewrite in place that
  // forgot to cut the file would leave a tail.
  const std::string longer = std::string(defaultBytes) + "a tenth line, cut away by the save\r\n";
  struct Case {
    const char* name;
    mode_t folderMode;
    bool inPlace;
  };
  for (const Case& c :
       {Case{"writable folder", 0755, false}, Case{"read-only folder", 0555, true}}) {
    testing_support::InFolder folder{"settings", false};
    writeFile("bike.ini", longer);
    ::link("bike.ini", "other-name");
    const ino_t before = inodeOf("bike.ini");
    ::chmod(".", c.folderMode);
    saveChangedSettings();
    ::chmod(".", 0755);
    EXPECT_EQ(readFile("bike.ini"), currentSettings()) << c.name;
    // The second name shows which way was taken: it keeps the long text if "bike.ini" became a new
    // file, and changes along with it if the same file was rewritten.
    EXPECT_EQ(readFile("other-name"), c.inPlace ? currentSettings() : longer) << c.name;
    EXPECT_EQ(inodeOf("bike.ini") == before, c.inPlace) << c.name;
    EXPECT_EQ(entriesOf("."), (std::vector<std::string>{"bike.ini", "other-name"})) << c.name;
  }
}

// In a sticky folder only a file's owner may replace it; another user who may write the file
// gets it rewritten in place.
TEST(SettingsSaveDeathTest, StickyFolderOfAnotherUserRewritesInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  testing_support::InFolder folder{"settings"};
  ::chmod(".", 01777);
  ::chmod("bike.ini", 0666);
  const ino_t before = inodeOf("bike.ini");
  // The change of user happens in the child, so the parent stays root and can restore the folder.
  // The group is changed first, because after setuid the process may no longer do it. Status 3
  // marks a failed change, so it cannot be mistaken for a save that worked.
  EXPECT_EXIT(
      {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(3);
        saveChangedSettings();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(".", 0755);
  EXPECT_EQ(readFile("bike.ini"), currentSettings());
  EXPECT_EQ(inodeOf("bike.ini"), before);
}

// A death test matches its pattern against standard error alone, so standard output is pointed
// there first. This is called in the child, and the parent's streams stay as they are.
void saveReportingOnStderr(shell::Program& program, sys::FileWriter& writer) {
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
  settings::saveSettingsWith(program.settings.settingsTable, program, writer);
}

struct FailureCase {
  const char* name;
  std::function<void()> prepare;  // run in the folder that holds the old "bike.ini"
  std::function<sys::FileWriter*()> writer;
  const char* message;
  // Cases that put something else at "bike.ini" first rename the old file to "kept" and name that
  // here, so its bytes can still be compared.
  std::string checkedFile = "bike.ini";
  bool oldKept = true;  // false where the file is rewritten in place, which cannot keep it
};

// Each case: the old file survives byte for byte, no temporary file stays behind, and the program
// ends with the message of the failure.
TEST(SettingsSaveDeathTest, FailuresLeaveTheOldFileUnchanged) {
  const std::string oldBytes = "1\r\n2\r\n3\r\n";
  FailingWriter plain(0, 0);
  FailingWriter fullPartWay(5, ENOSPC);
  // An exceeded quota must be reported like a full disk, whereas EIO below gives the general
  // access error.
  FailingWriter quotaPartWay(2, EDQUOT);
  FailingWriter ioError(3, EIO);
  FailingWriter syncFull(0, ENOSPC, true);
  // Shared by the two lock cases through their captures. It must stay open until the child has
  // ended, since closing it releases the lock; the loop then resets it to -1.
  int lockFd = -1;
  const std::vector<FailureCase> cases = {
      {"read-only file", [] { ::chmod("bike.ini", 0444); }, [&] { return &plain; },
       "Path/File access error"},
      {"read-only file in a read-only folder",
       [] {
         ::chmod("bike.ini", 0444);
         ::chmod(".", 0555);
       },
       [&] { return &plain; }, "Path/File access error"},
      {"folder path is a file",
       [&] {
         fs::rename("bike.ini", "kept");
         writeFile("plain", "");
         fs::create_symlink("plain/bike.ini", "bike.ini");
       },
       [&] { return &plain; }, "Path/File access error", "kept"},
      {"link loop",
       [&] {
         fs::rename("bike.ini", "kept");
         fs::create_symlink("bike.ini", "bike.ini");
       },
       [&] { return &plain; }, "Path/File access error", "kept"},
      {"directory of that name",
       [&] {
         fs::rename("bike.ini", "kept");
         fs::create_directory("bike.ini");
       },
       [&] { return &plain; }, "Path/File access error", "kept"},
      {"flock held elsewhere",
       [&] {
         // The child's save opens the file anew, and flock treats that as another holder even
         // though the child inherits this descriptor.
         lockFd = ::open("bike.ini", O_RDONLY);
         ::flock(lockFd, LOCK_EX);
       },
       [&] { return &plain; }, "Permission denied"},
      {"record lock held elsewhere",
       [&] {
         // A write lock needs a descriptor open for writing. Record locks belong to the process,
         // so the forked child does not own this one; the parent would lose it by closing any
         // descriptor of the file before the save runs.
         lockFd = ::open("bike.ini", O_RDWR);
         struct flock lock {};
         lock.l_type = F_WRLCK;
         // Start and length stay zero from the initialiser, and a length of 0 reaches to the end
         // of the file, so the whole file is locked.
         lock.l_whence = SEEK_SET;
         ::fcntl(lockFd, F_SETLK, &lock);
       },
       [&] { return &plain; }, "Permission denied"},
      {"disk full part-way", [] {}, [&] { return &fullPartWay; }, "Disk full"},
      {"quota exceeded part-way", [] {}, [&] { return &quotaPartWay; }, "Disk full"},
      {"write error part-way", [] {}, [&] { return &ioError; }, "Path/File access error"},
      {"flush finds the disk full", [] {}, [&] { return &syncFull; }, "Disk full"},
      {"read-only folder, disk full part-way through the rewrite", [] { ::chmod(".", 0555); },
       [&] { return &fullPartWay; }, "Disk full", "bike.ini", false},
  };
  for (const FailureCase& c : cases) {
    testing_support::InFolder folder{"settings", false};
    writeFile("bike.ini", oldBytes);
    c.prepare();
    // Listed after prepare, so links, folders and renamed files that the case itself made count as
    // expected.
    const auto before = entriesOf(".");
    testing_support::TestProgram t;
    settings::loadDefaultSettings(t.program.settings.settingsTable);
    // The save works on the child's copy of the writer, so fullPartWay is unused again when its
    // second case comes.
    EXPECT_EXIT(saveReportingOnStderr(t.program, *c.writer()), ::testing::ExitedWithCode(1),
                testing_support::fatalReportOf(c.message))
        << c.name;
    if (c.oldKept) {
      EXPECT_EQ(readFile(c.checkedFile), oldBytes) << c.name;
    }
    EXPECT_EQ(entriesOf("."), before) << c.name << ": no temporary file is left";
    if (lockFd >= 0) ::close(lockFd);
    lockFd = -1;
    ::chmod(".", 0755);
  }
}

}  // namespace
