// The host system's file services, with the same cases on every system: only the way a case is
// prepared (a read-only mark, a lock held elsewhere) differs.
#include "platform/system/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "support/failing_writer.h"
#include "support/in_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::entriesOf;
using testing_support::FailingWriter;
using testing_support::readFile;
using testing_support::writeFile;

// Only the three write bits go and the rest stay, so the file can still be read back and compared
// after the refused save.
void markReadOnly(const std::string& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// The file held by another open of it that keeps this program from writing it: a lock on the
// whole file. Released when the object goes.
class HeldElsewhere {
 public:
  // The file must exist already, since neither branch creates it.
  explicit HeldElsewhere(const std::string& path) {
#ifdef _WIN32
    // Every kind of sharing is allowed, so the open itself turns no other open away; what stands
    // in the way is the lock taken next.
    handle_ = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The zeroed OVERLAPPED starts the range at offset 0, and MAXDWORD in both length halves
    // carries it past the end of any real file.
    OVERLAPPED whole{};
    ::LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                 MAXDWORD, &whole);
#else
    // flock belongs to this one open of the file, so a second open in the same process conflicts
    // with it too. An fcntl lock belongs to the process and would not get in its own way. Reading
    // rights are enough to take it.
    fd_ = ::open(path.c_str(), O_RDONLY);
    ::flock(fd_, LOCK_EX);
#endif
  }
  // There is no unlock call: the lock goes with the handle or descriptor that took it.
  ~HeldElsewhere() {
#ifdef _WIN32
    ::CloseHandle(handle_);
#else
    ::close(fd_);
#endif
  }
  // A copy would close the same handle a second time, and the first close would already have
  // dropped the lock.
  HeldElsewhere(const HeldElsewhere&) = delete;
  HeldElsewhere& operator=(const HeldElsewhere&) = delete;

 private:
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
  int fd_ = -1;
#endif
};

// The line ends are spelled out as carriage return and line feed, so a text-mode translation on
// either system would show in the byte comparisons.
const std::string oldBytes = "1\r\n2\r\n3\r\n";
const std::string newBytes = "32\r\n200\r\n43\r\n45\r\n";

TEST(SystemFiles, SaveReplacesTheFileAndLeavesNothingElse) {
  testing_support::InFolder folder{"files", false};
  sys::FileWriter writer;
  EXPECT_FALSE(sys::saveFile("bike.ini", newBytes, writer)) << "a new file";
  EXPECT_EQ(readFile("bike.ini"), newBytes);
  // Twice the 9 old bytes make 18, one more than the 17 new ones, so a save that wrote over the
  // file without cutting it would leave a byte behind.
  writeFile("bike.ini", oldBytes + oldBytes);
  EXPECT_FALSE(sys::saveFile("bike.ini", newBytes, writer)) << "over a longer one";
  EXPECT_EQ(readFile("bike.ini"), newBytes);
  // The list must match exactly, so a temporary file left by either save would show as a second
  // entry.
  EXPECT_EQ(entriesOf("."), std::vector<std::string>{"bike.ini"});
}

// Each case: the save says how and at which stage it failed, the old file survives byte for
// byte, and no temporary file stays behind.
TEST(SystemFiles, FailedSavesLeaveTheOldFileAsItWas) {
  FailingWriter plain(0, 0);
  FailingWriter fullPartWay(5, ENOSPC);
  FailingWriter ioError(3, EIO);
  // The third argument moves the failure to the flush: the same ENOSPC is expected at
  // SaveStage::Flush here and at SaveStage::Write for fullPartWay.
  FailingWriter syncFull(0, ENOSPC, true);
  struct Case {
    const char* name;
    std::function<void()> prepare;
    // Points at one of the writers above, which are declared before the case list and so outlive
    // it.
    sys::FileWriter* writer;
    sys::SaveError code;
    sys::SaveStage stage;
  };
  const std::vector<Case> cases = {
      {"read-only file", [] { markReadOnly("bike.ini"); }, &plain, sys::SaveError::AccessError,
       sys::SaveStage::Check},
      {"disk full part-way", [] {}, &fullPartWay, sys::SaveError::DiskFull, sys::SaveStage::Write},
      {"write error part-way", [] {}, &ioError, sys::SaveError::AccessError, sys::SaveStage::Write},
      {"flush finds the disk full", [] {}, &syncFull, sys::SaveError::DiskFull,
       sys::SaveStage::Flush},
  };
  for (const Case& c : cases) {
    testing_support::InFolder folder{"files", false};
    writeFile("bike.ini", oldBytes);
    // Runs after the old file is written, because the read-only mark needs a file to act on and
    // would keep writeFile out if it came first.
    c.prepare();
    const auto fault = sys::saveFile("bike.ini", newBytes, *c.writer);
    // An assertion, not an expectation: the lines below reach through fault, which holds nothing
    // after a successful save.
    ASSERT_TRUE(fault) << c.name;
    EXPECT_EQ(fault->code, c.code) << c.name;
    EXPECT_EQ(fault->stage, c.stage) << c.name;
    EXPECT_EQ(readFile("bike.ini"), oldBytes) << c.name;
    EXPECT_EQ(entriesOf("."), std::vector<std::string>{"bike.ini"}) << c.name;
    // Gives the owner's write bit back before the folder object goes, since Windows refuses to
    // delete a read-only file. The other cases never lost the bit, so nothing changes for them.
    fs::permissions("bike.ini", fs::perms::owner_write, fs::perm_options::add);
  }
}

TEST(SystemFiles, AFileLockedElsewhereIsNotReplaced) {
  testing_support::InFolder folder{"files", false};
  writeFile("bike.ini", oldBytes);
  {
    // The inner block ends the lock before the file is read back: a Windows range lock also stops
    // reads through other handles.
    HeldElsewhere held("bike.ini");
    sys::FileWriter writer;
    const auto fault = sys::saveFile("bike.ini", newBytes, writer);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->code, sys::SaveError::Locked);
  }
  EXPECT_EQ(readFile("bike.ini"), oldBytes);
  EXPECT_EQ(entriesOf("."), std::vector<std::string>{"bike.ini"});
}

TEST(SystemFiles, AFolderOfThatNameIsNotReplaced) {
  testing_support::InFolder folder{"files", false};
  // The folder is empty, so removing it to make room would succeed without an error; the
  // is_directory check would catch that.
  fs::create_directory("bike.ini");
  sys::FileWriter writer;
  const auto fault = sys::saveFile("bike.ini", newBytes, writer);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->code, sys::SaveError::AccessError);
  EXPECT_TRUE(fs::is_directory("bike.ini"));
  EXPECT_EQ(entriesOf("."), std::vector<std::string>{"bike.ini"});
}

// A new file is made only under a name no folder entry has: whatever is there (a file, a folder,
// a link that leads out of the folder or nowhere) is neither written nor followed, and a file
// that could not be written whole is gone again.
TEST(SystemFiles, NewFilesAreMadeOnlyUnderFreeNames) {
  FailingWriter plain(0, 0);
  FailingWriter fullPartWay(3, ENOSPC);
  FailingWriter syncFull(0, ENOSPC, true);
  struct Case {
    const char* name;
    std::string path;
    sys::FileWriter* writer;
    sys::NewFile result;
    // Expected errno after a failure. With 0 the loop compares nothing, as for the Written and
    // Taken cases.
    int error;
  };
  const std::vector<Case> cases = {
    {"a free name", "inside/new.png", &plain, sys::NewFile::Written, 0},
    {"a file", "inside/file.png", &plain, sys::NewFile::Taken, 0},
    {"a folder", "inside/folder.png", &plain, sys::NewFile::Taken, 0},
#if !defined(_WIN32)
    {"a link out of the folder", "inside/out.png", &plain, sys::NewFile::Taken, 0},
    {"a link to nowhere", "inside/nowhere.png", &plain, sys::NewFile::Taken, 0},
    {"a link to a file", "inside/to-file.png", &plain, sys::NewFile::Taken, 0},
#endif
    {"a missing folder", "missing/new.png", &plain, sys::NewFile::Failed, ENOENT},
    {"the disk full part-way", "inside/new.png", &fullPartWay, sys::NewFile::Failed, ENOSPC},
    {"the flush finds the disk full", "inside/new.png", &syncFull, sys::NewFile::Failed, ENOSPC},
  };
  for (const Case& c : cases) {
    testing_support::InFolder folder{"new-files", false};
    // Makes both levels at once: the folder the cases write in and the folder that already holds
    // one of the names.
    fs::create_directories("inside/folder.png");
    fs::create_directory("elsewhere");
    writeFile("inside/file.png", oldBytes);
#if !defined(_WIN32)
    // A link's target is resolved from the folder the link is in, so this one means
    // elsewhere/x.png, which does not exist. A write that followed it would create that file, and
    // elsewhere would no longer be empty.
    fs::create_symlink("../elsewhere/x.png", "inside/out.png");
    fs::create_symlink("missing/x.png", "inside/nowhere.png");
    // Following this link would overwrite file.png, which the comparison with oldBytes would show.
    fs::create_symlink("file.png", "inside/to-file.png");
#endif
    const std::vector<std::string> before = entriesOf("inside");
    // Cleared first and copied right after the call, because the checks and file reads that follow
    // may set errno themselves.
    errno = 0;
    const sys::NewFile result = sys::writeNewFile(c.path, newBytes, *c.writer);
    const int error = errno;
    EXPECT_EQ(result, c.result) << c.name;
    if (c.error != 0) {
      EXPECT_EQ(error, c.error) << c.name;
    }
    EXPECT_EQ(readFile("inside/file.png"), oldBytes) << c.name;
    EXPECT_TRUE(entriesOf("elsewhere").empty()) << c.name << ": written through a link";
    EXPECT_FALSE(fs::exists("inside/missing")) << c.name;
    std::vector<std::string> after = entriesOf("inside");
    // Only a written file may add an entry. It is taken out of the list so that one comparison
    // serves all cases; after a failure, a partial new.png makes the lists differ.
    if (c.result == sys::NewFile::Written) {
      EXPECT_EQ(readFile(c.path), newBytes) << c.name;
      after.erase(std::find(after.begin(), after.end(), "new.png"));
    }
    EXPECT_EQ(after, before) << c.name << ": the folder holds other entries";
  }
}

// Carriage returns, line feeds and byte 26 reach the reader as they are in the file.
TEST(SystemFiles, FilesAreReadAsTheirBytes) {
  testing_support::InFolder folder{"files", false};
  // The length is given because the text ends in a zero byte, where a plain literal would stop at
  // 12. The literal is split after \x1a because the 4 that follows would otherwise be read as part
  // of the hex number.
  const std::string bytes(
      "1\r\n2\n\r3\x1a"
      "4\r\r\n\0",
      13);
  writeFile("bytes", bytes);
  sys::InputFile file("bytes");
  ASSERT_TRUE(file.isOpen());
  // 64 bytes are more than the 13 in the file, so line ends that grew or shrank would change the
  // returned count, and with it the resized string.
  std::string read(64, '\0');
  read.resize(static_cast<std::size_t>(file.read(read.data(), read.size())));
  EXPECT_EQ(read, bytes);

  sys::InputFile missing("nothing here");
  EXPECT_FALSE(missing.isOpen());
  EXPECT_TRUE(missing.missing());
  fs::create_directory("folder");
  sys::InputFile aFolder("folder");
  EXPECT_FALSE(aFolder.isOpen());
  EXPECT_TRUE(aFolder.folder());
}

TEST(SystemFiles, SameFileByIdentityNotBySpelling) {
  testing_support::InFolder folder{"files", false};
  writeFile("bike.ini", oldBytes);
  writeFile("other", oldBytes);
  // The folder has to exist for sub/../bike.ini to resolve on POSIX systems.
  fs::create_directory("sub");
  // The test folder's own name, which lets a path leave the folder through .. and come back in.
  const std::string leaf = fs::path(folder.path()).filename().string();
  EXPECT_TRUE(sys::sameFile("bike.ini", "./bike.ini"));
  EXPECT_TRUE(sys::sameFile("bike.ini", "sub/../bike.ini"));
  EXPECT_TRUE(sys::sameFile("bike.ini", "../" + leaf + "/bike.ini"));
  EXPECT_FALSE(sys::sameFile("bike.ini", "other")) << "same content is not the same file";
  EXPECT_FALSE(sys::sameFile("bike.ini", "nothing here"));
}

}  // namespace
