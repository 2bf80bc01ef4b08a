#pragma once
// Scripts of key presses for the headless back end and for replays. One command a line:
//   key NAME    one press (see host::keyFromName, script_key_names.h, for the names)
//   wait N      let N display refreshes pass before the next line
//   snap FILE   write the picture shown at that moment as a PNG
//   seed S      first line only: seconds since midnight for the start-up seed
//   settings V1 ... V9 [V10]
//               before any key, wait or snap (after the seed): the settings table the run
//               starts with, slots 1 to 9 and the reset request of slot 10 when it was set; the
//               run then keeps its settings in memory and never reads or writes the settings file
// "#" at the start of a line begins a comment; blank lines are ignored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/keyboard/keys.h"

namespace host {

struct ScriptLine {
  enum class Kind { Key, Wait, Snap } kind = Kind::Key;
  pc::KeyText key;     // Key
  long refreshes = 0;  // Wait
  std::string path;    // Snap
  int number = 0;      // Snap: its line in the script, for messages about it
};

// Slots 1 to 10 of a settings table (index 0 is slot 1), as a script carries them.
using ScriptSettings = std::array<std::int16_t, 10>;

struct Script {
  std::optional<double> seed;
  std::optional<ScriptSettings> settings;
  std::vector<ScriptLine> lines;
};

// Bounds on what a script may hold. Far above any script written by hand or recorded (a
// recording takes about ten bytes a press), they keep a file that is no script from taking the
// memory.
inline constexpr std::size_t maxScriptBytes = std::size_t{64} << 20;
inline constexpr std::size_t maxScriptLineBytes = 4096;
// The longest wait: 2^31 - 1 refreshes, about a year at 70 a second. The refresh count a wait
// ends at can then never overflow.
inline constexpr long maxWaitRefreshes = 2147483647;
// A seed is a time of day: seconds from 0 to 86,400.
inline constexpr double maxSeed = 86400;

// The seed a text gives: a finite number from 0 to maxSeed, blanks around it allowed; nothing
// for any other text.
std::optional<double> seedFromText(std::string_view text);

// Parses a script's text; on a bad line returns nothing and sets `error` to
// "line N: what is wrong".
std::optional<Script> parseScript(std::string_view text, std::string& error);

// Reads and parses the script file at `path`, in binary mode, at most maxScriptBytes of it; on
// failure returns nothing and sets `error` to what is wrong (a folder, a file too large or that
// cannot be read, a bad line).
std::optional<Script> loadScript(const std::string& path, std::string& error);

}  // namespace host
