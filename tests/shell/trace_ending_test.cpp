// The built program's trace is whole however the run ends: a game of more frames than one
// written piece of the trace holds, left with Escape, then each way out of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/in_folder.h"
#include "support/test_program.h"
#if !defined(_WIN32)
#include "support/held_lock.h"
#endif

namespace {

using testing_support::readFile;
using testing_support::runZoomrath;
using testing_support::writeFile;

// A game of 300 frames (some 22 KB of trace), left with Escape in its last frame, and the
// closing lines' key: the run is back at the main menu.
constexpr char game[] =
    "seed 5\nkey Down\nkey Down\nkey Enter\nwait 300\nkey Escape\nwait 20\nkey x\nwait 5\n";

TEST(TraceEnding, TheTraceIsWholeHoweverTheRunEnds) {
  struct Ending {
    const char* name;
    const char* keys;
    bool lockSettings;  // the settings screen's save then fails: a fatal stop
    int status;
  };
  const std::vector<Ending> endings = {
    {"a script that runs out", "", false, 0},
    {"Escape and the farewell key", "key Escape\nwait 5\nkey x\n", false, 0},
    {"Quit and the farewell key", "key Up\nkey Enter\nwait 5\nkey x\n", false, 0},
#if !defined(_WIN32)
    {"a fatal stop", "key Down\nkey Enter\nwait 5\nkey Enter\nwait 5\nkey Escape\nkey x\n", true,
     1},
#endif
  };
  std::string first;
  for (const Ending& ending : endings) {
    testing_support::InFolder folder{"trace-ending"};
    writeFile("s.txt", std::string(game) + ending.keys);
    std::string output;
    {
#if !defined(_WIN32)
      std::optional<testing_support::HeldLock> lock;
      if (ending.lockSettings) lock.emplace("bike.ini");
#endif
      EXPECT_EQ(runZoomrath(folder.path(), "--headless --script s.txt --trace t.csv", output),
                ending.status)
          << ending.name << "\n"
          << output;
    }
    const std::string trace = readFile("t.csv");
    // The last line is the game's last frame, the one that read Escape (code 27).
    const auto lines = std::count(trace.begin(), trace.end(), '\n');
    EXPECT_EQ(trace.substr(trace.rfind('\n', trace.size() - 2) + 1, 9), "1,300,27,") << ending.name;
    EXPECT_EQ(lines, 301) << ending.name;
    if (first.empty()) first = trace;
    EXPECT_EQ(trace, first) << ending.name;
  }
}

}  // namespace
