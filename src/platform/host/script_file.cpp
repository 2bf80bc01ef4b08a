// Reading a script file; apart from the parser, which needs no files.
#include "platform/host/script.h"
#include "platform/system/files.h"

namespace host {

std::optional<Script> loadScript(const std::string& path, std::string& error) {
  sys::InputFile file(path);
  if (!file.isOpen()) {
    error = file.folder() ? "a folder, not a script" : "cannot read the script";
    return std::nullopt;
  }
  std::string text;
  // One buffer serves every read, so only the collected text grows with the file.
  std::string chunk(1 << 16, '\0');
  for (;;) {
    const long n = file.read(chunk.data(), chunk.size());
    if (n < 0) {
      error = "cannot read the script";
      return std::nullopt;
    }
    // A read of nothing ends the file, so an empty one reaches the parser as empty text.
    if (n == 0) break;
    // The text never grows past maxScriptBytes, so the subtraction cannot wrap; a file of exactly
    // the limit passes.
    if (static_cast<std::size_t>(n) > maxScriptBytes - text.size()) {
      error = "a script may hold at most " + std::to_string(maxScriptBytes >> 20) + " MiB";
      return std::nullopt;
    }
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return parseScript(text, error);
}

}  // namespace host
