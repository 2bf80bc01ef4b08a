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
  bool outputClosed = false;           // standard output was closed at the start (not an option)
  // The settings a script's run started with (its settings line, not an option): the run keeps
  // them in memory and never reads or writes the settings file.
  std::optional<host::ScriptSettings> givenSettings;
};

// The first output file of the run (the trace, the recording, a script's snap) that is the
// settings file itself, by whatever path or link; empty when there is none. Such an output would
// destroy the player's settings.
std::string outputOnSettingsFile(const Options& options, const host::Script& script);

// Parses argv; on a bad command line prints the usage to stderr and exits with status 2, on
// --help prints it to stdout and exits with 0.
Options parseOptions(int argc, char** argv);

}  // namespace shell
