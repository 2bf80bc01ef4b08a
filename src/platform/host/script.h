#pragma once
// Scripts of key presses for the headless back end and for replays. One command a line:
//   key NAME    one press (see keyFromName for the names)
//   wait N      let N display refreshes pass before the next line
//   snap FILE   write the picture shown at that moment as a PNG
//   seed S      first line only: seconds since midnight for the start-up seed
// "#" at the start of a line begins a comment; blank lines are ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/keys.h"

namespace host {

struct ScriptLine {
  enum class Kind { Key, Wait, Snap } kind = Kind::Key;
  pc::KeyText key;       // Key
  long refreshes = 0;  // Wait
  std::string path;  // Snap
};

struct Script {
  std::optional<double> seed;
  std::vector<ScriptLine> lines;
};

// Parses a script's text; on a bad line returns nothing and sets `error` to
// "line N: what is wrong".
std::optional<Script> parseScript(std::string_view text, std::string& error);

}  // namespace host
