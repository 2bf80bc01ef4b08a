#pragma once
// The command line. The game itself takes no arguments; these choose the back end and the
// outputs that make runs repeatable and checkable.

#include <optional>
#include <string>

#include "platform/host/script.h"

namespace shell {

struct Options {
  bool headless = false;
  std::string scriptPath;      // --script FILE
  std::optional<double> seed;  // --seed S: seconds since midnight instead of the clock
  std::string tracePath;       // --trace FILE
  std::string recordPath;      // --record FILE
  int scale = 0;               // --scale N; 0 picks a size that fits the desktop
  bool keepAspect = true;      // --no-aspect turns the 4:3 stretch off
  bool fullscreen = false;     // --fullscreen
  bool vsync = true;           // --no-vsync
  std::string picturesFolder;  // --pictures DIR: where Print Screen saves; empty: default
  bool outputClosed = false;   // standard output was closed at the start (not an option)
  // The settings a script's run started with (its settings line, not an option): the run keeps
  // them in memory and never reads or writes the settings file.
  std::optional<host::ScriptSettings> givenSettings;
};

// What the program keeps of the command line for the whole run; the rest (the back end, the
// script, the window's size and modes) is read once by main when it starts the back end.
struct RunOptions {
  std::optional<double> seed;
  std::string tracePath;
  std::string recordPath;
  bool outputClosed = false;
  // The settings a script's run started with: the run keeps them in memory and never reads or
  // writes the settings file.
  std::optional<host::ScriptSettings> givenSettings;
};

inline RunOptions runOptionsOf(const Options& options) {
  return {options.seed, options.tracePath, options.recordPath, options.outputClosed,
          options.givenSettings};
}

// Why the run's files clash, when two of them (the script, the settings file, the trace, the
// recording, a snap) are one file by whatever paths or links lead there: writing one would
// destroy the other. Empty when each is a file of its own. Snaps may repeat a name among
// themselves (a later picture replaces an earlier one), and outputs may share a device such as
// the null device. The settings file counts even when the run keeps its settings in memory: no
// output may replace the player's settings.
std::string fileClash(const Options& options, const host::Script& script);

// What --version prints, the GNU way: the program's name and version on the first line (the
// version after its last space), the commit of the build when it came from a checkout, the
// copyright and the licence.
std::string versionText();

// Parses argv; on a bad command line prints the usage to stderr and exits with status 2, on
// --help prints it (on --version the version) to stdout and exits with 0, or with 2 and a message
// on stderr when that could not be written (`outputClosed`: standard output was closed at the
// start, and what is written there reaches no one).
Options parseOptions(int argc, char** argv, bool outputClosed = false);

}  // namespace shell
