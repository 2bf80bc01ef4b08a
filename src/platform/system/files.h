#pragma once
// The real computer's file and console services, as the host system provides them: not part of
// the emulated PC, which reaches them through these calls as the host and the game do. Everything
// here that a POSIX system and Windows do differently has one implementation for each (on POSIX
// the save in posix/save.cpp, new files, reading and file identity in posix/files.cpp, console,
// clock and pictures folder in posix/console.cpp; on Windows files in windows/files.cpp, the
// console, the pictures folder and new files in windows/desktop.cpp); the callers never see
// which.
//
// Files are always opened in binary mode: a carriage return or a byte 26 reaches the reader as
// it is in the file, on every system.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// The two calls through which a save's bytes reach the disk, on the C library's file
// descriptors. Tests replace them to make a save fail part-way; saves use the system's own.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // As write(2): bytes written, or -1 with errno set.
  virtual long write(int fd, const char* data, std::size_t size);
  // As fsync(2): 0, or -1 with errno set.
  virtual int sync(int fd);
};

// The stage of a save at which it failed. Both systems fail at the same stages for the same
// causes, so a caller can name the failing place without knowing the system.
enum class SaveStage {
  Check,    // the file or its folder may not be written, or another program holds a lock
  Create,   // the new content's file could not be made
  Write,    // writing the new content failed
  Flush,    // the new content did not reach the disk
  Replace,  // the new file could not take the old one's place
};

// Why a save failed; the caller names the error it reports.
enum class SaveError {
  AccessError,  // the file or its folder cannot be written, or the system refused
  Locked,       // another program holds a lock on the file
  DiskFull,     // the disk (or the user's quota) has no room for the new content
};

struct SaveFault {
  SaveError code;
  SaveStage stage;
};

// Replaces the file at `path` with `text` so that the old content survives every failure: the
// new content goes to a temporary file in the same folder (one without a name while it is
// written, where the system has such files; temporary files left by ended programs are removed),
// reaches the disk, and only then takes the old file's place in one step, with the old file's
// permissions, owner and group. A `path` that is a symbolic link stays one (POSIX); its target is
// replaced. After a failure the old file is as it was and no temporary file is left.
//
// Where the folder does not let the file be replaced but the file may be written (a read-only
// folder; a sticky one, for another user's file; an owner or group the new file cannot take), the
// file is rewritten in place instead: the whole text is written over it, cut to its length and
// flushed. That keeps its identity and hard links, but a failure part-way can leave it cut short.
std::optional<SaveFault> saveFile(const std::string& path, std::string_view text,
                                  FileWriter& writer);

// How writing a new file ended.
enum class NewFile {
  Written,
  Taken,   // the name is there already: a file, a folder or a link (a dangling one too)
  Failed,  // errno says why; nothing is left at the name
};

// Writes `bytes` as a new file at `path` and flushes it to the disk. The file is made only where
// no folder entry has the name (O_CREAT | O_EXCL on POSIX, CREATE_NEW on Windows): whatever is
// there is never opened, followed or replaced. A file that cannot be written whole (a full disk)
// is taken away again.
NewFile writeNewFile(const std::string& path, std::string_view bytes, FileWriter& writer);

// A file opened for reading, in binary mode and without waiting (a fifo cannot hang the open).
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // After a failed open: whether the file (or a folder on its path) does not exist, or the path
  // names a folder, which is never opened.
  bool missing() const { return missing_; }
  bool folder() const { return folder_; }
  // Bytes read into `buffer`, 0 at the end of the file, -1 on an error.
  long read(char* buffer, std::size_t size);

 private:
  int fd_ = -1;
  bool missing_ = false;
  bool folder_ = false;
};

// Whether both paths name the same existing file, by its identity on the disk (device and file
// number), whatever links or spellings lead to it. False when either does not exist.
bool sameFile(const std::string& first, const std::string& second);

// Where a path leads, for telling the files of a run apart: an existing file's identity on the
// disk, whatever links or spellings lead to it; for a file not made yet (a dangling link
// followed to its end), its folder's identity and its name there, so that two spellings of one
// new file are the same too.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  std::string name;  // empty for an existing file
  // A device rather than a stored file (the null device, a terminal): any number of a run's
  // outputs may go there, since none of them can destroy another.
  bool shared = false;
  bool operator==(const FileIdentity& other) const {
    return device == other.device && number == other.number && name == other.name;
  }
};

// Nothing when neither the file nor its folder can be found: writing there fails on its own.
std::optional<FileIdentity> fileIdentity(const std::string& path);

// Opens the null device onto each of the standard descriptors 0, 1 and 2 that is closed, so that
// no file the program opens later takes one of their numbers (and the program's messages with
// it). Returns whether standard output was closed: a message written there then reaches no one.
bool openClosedStandardStreams();

// Makes a write to a pipe whose reader has gone (`--trace /dev/stdout | head`) fail with an error
// instead of ending the program by a signal, so that the lost output is reported and changes the
// status as every other write error does. Nothing to do on Windows, where no signal is sent.
void reportBrokenPipes();

// A program for players on Windows is a GUI program, which Windows starts without a console:
// started from a command prompt, it attaches to the prompt's console, so that what it writes to
// the standard streams (--help, errors, headless runs) shows there. Streams that the prompt
// redirected to files or pipes stay as they are. Does nothing elsewhere, and nothing when there
// is no console to attach (started from Explorer). Called first thing in main.
void attachParentConsole();

// Whether a player sits at a terminal of the program's own: standard input and output are both
// one. A GUI program on Windows never has one: the console it may have attached to belongs to
// the command prompt, which goes on reading keys meanwhile.
bool consoleIsTerminal();

// Where Print Screen saves pictures when the command line names no folder; empty for the
// current folder. On Windows, the zip's program saves into the player's Pictures folder, in a
// zoomrath folder of its own, and a program in a build tree (CMakeCache.txt beside it) into the
// current folder; on other systems always the current folder (the launcher names the player's
// pictures folder on the command line).
std::string defaultPicturesFolder();

// Waits for one key at the terminal, unechoed, with the type-ahead before it thrown away; the
// terminal is left as it was found.
void waitForConsoleKey();

// What joins a folder and a name in the paths this system shows.
#ifdef _WIN32
inline constexpr char pathSeparator = '\\';
#else
inline constexpr char pathSeparator = '/';
#endif

// The folder the program runs in, whole; empty when the system cannot tell.
std::string currentFolder();

// The folder that holds the running program's file, whole; empty when the system cannot tell
// (the web page's program has no file).
std::string programFolder();

// The local time of day at `t`.
std::tm localTime(std::time_t t);

}  // namespace sys
