#pragma once
// The command line. The game itself takes no arguments; these choose the back end and the
// outputs that make runs repeatable and checkable.

#include <optional>
#include <string>

#include "platform/host/script.h"

namespace shell {

struct Options {
  bool headless = false;
  std::string scriptPath;              // --script FILE
  std::optional<double> seed;          // --seed S: seconds since midnight instead of the clock
  std::string tracePath;               // --trace FILE
  std::string recordPath;              // --record FILE
  int scale = 0;                       // --scale N; 0 picks a size that fits the desktop
  bool keepAspect = true;              // --no-aspect turns the 4:3 stretch off
  bool fullscreen = false;             // --fullscreen
  bool vsync = true;                   // --no-vsync
  std::string picturesFolder;          // --pictures DIR: where Print Screen saves; empty: default
  bool outputClosed = false;           // standard output was closed at the start (not an option)
};

// The first output file of the run (the trace, the recording, a script's snap) that is the
// settings file itself, by whatever path or link; empty when there is none. Such an output would
// destroy the player's settings.
std::string outputOnSettingsFile(const Options& options, const host::Script& script);

// What --version prints, the GNU way: the program's name and version on the first line (the
// version after its last space), the commit of the build when it came from a checkout, the
// copyright and the licence.
std::string versionText();

// Parses argv; on a bad command line prints the usage to stderr and exits with status 2, on
// --help prints it (on --version the version) to stdout and exits with 0.
Options parseOptions(int argc, char** argv);

}  // namespace shell
