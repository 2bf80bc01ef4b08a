#pragma once
// The command line. The game itself takes no arguments; these choose the back end and the
// outputs that make runs repeatable and checkable.

#include <optional>
#include <string>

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
};

// Parses argv; on a bad command line prints the usage to stderr and exits with status 2, on
// --help prints it to stdout and exits with 0.
Options parseOptions(int argc, char** argv);

}  // namespace shell
