// Feeds arbitrary bytes to the script parser. A script it accepts must hold only what a script
// may (waits and seeds in their ranges, real key presses), and must read back the same when
// written out again with the recorder's key names; a script it refuses must say which line.
// Any crash, sanitizer report or broken promise is a fault.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/host/recorder.h"
#include "platform/host/script.h"

namespace {

std::string writtenOut(const host::Script& script) {
  std::string text;
  if (script.seed) {
    char seed[40];
    std::snprintf(seed, sizeof seed, "seed %.17g\n", *script.seed);
    text += seed;
  }
  for (const host::ScriptLine& line : script.lines) {
    switch (line.kind) {
      case host::ScriptLine::Kind::Key: text += "key " + host::scriptNameOf(line.key) + "\n"; break;
      case host::ScriptLine::Kind::Wait:
        text += "wait " + std::to_string(line.refreshes) + "\n";
        break;
      case host::ScriptLine::Kind::Snap: text += "snap " + line.path + "\n"; break;
    }
  }
  return text;
}

bool sameLines(const host::Script& a, const host::Script& b) {
  if (a.seed != b.seed || a.lines.size() != b.lines.size()) return false;
  for (std::size_t i = 0; i < a.lines.size(); ++i) {
    const host::ScriptLine& x = a.lines[i];
    const host::ScriptLine& y = b.lines[i];
    if (x.kind != y.kind || x.key != y.key || x.refreshes != y.refreshes || x.path != y.path)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = host::parseScript(text, error);
  if (!script) {
    // "line N: ..." with N a line of the input.
    long line = 0;
    const char* digits = error.data() + 5;
    const auto [end, status] = std::from_chars(digits, error.data() + error.size(), line);
    const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    if (error.rfind("line ", 0) != 0 || status != std::errc{} || *end != ':' || line < 1 ||
        line > lines) {
      std::abort();
    }
    return 0;
  }
  if (script->seed && !(*script->seed >= 0 && *script->seed <= host::maxSeed)) std::abort();
  for (const host::ScriptLine& line : script->lines) {
    if (line.kind == host::ScriptLine::Kind::Wait &&
        (line.refreshes < 0 || line.refreshes > host::maxWaitRefreshes)) {
      std::abort();
    }
    if (line.kind == host::ScriptLine::Kind::Key &&
        (line.key.empty() || host::scriptNameOf(line.key).empty())) {
      std::abort();
    }
    if (line.kind == host::ScriptLine::Kind::Snap && line.path.empty()) std::abort();
  }
  std::string again;
  const auto reread = host::parseScript(writtenOut(*script), again);
  if (!reread || !sameLines(*script, *reread)) std::abort();
  return 0;
}
