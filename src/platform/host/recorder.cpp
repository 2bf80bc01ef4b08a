#include "platform/host/recorder.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/host/script.h"
#include "platform/host/script_key_names.h"
#include "platform/pc/version.h"

namespace host {
namespace {

// Every key text a named key can give, with the shortest name that gives it. Names are tried
// plain before prefixed ones, so "a" stays "a" and Ctrl+A (code 1) is found as "Ctrl+a".
const std::map<std::pair<int, int>, std::string>& namesOfTexts() {
  static const auto names = [] {
    std::vector<std::string> bases = {"Up",       "Down",      "Left",   "Right", "Enter", "Escape",
                                      "Space",    "Backspace", "Tab",    "Home",  "End",   "PageUp",
                                      "PageDown", "Insert",    "Delete", "KP.",   "KP/",   "KP*",
                                      "KP-",      "KP+",       "KPEnter"};
    for (int f = 1; f <= 12; ++f) bases.push_back("F" + std::to_string(f));
    for (int k = 0; k <= 9; ++k) bases.push_back("KP" + std::to_string(k));
    for (char c = 33; c < 127; ++c) bases.emplace_back(1, c);
    const std::vector<std::string> prefixes = {"",
                                               "Shift+",
                                               "Ctrl+",
                                               "Alt+",
                                               "NumLock+",
                                               "NumLock+Shift+",
                                               "Ctrl+Shift+",
                                               "Alt+Shift+",
                                               "NumLock+Ctrl+",
                                               "NumLock+Alt+"};
    std::map<std::pair<int, int>, std::string> found;
    for (const auto& prefix : prefixes) {
      for (const auto& base : bases) {
        const std::string name = prefix + base;
        const auto key = host::keyFromName(name);
        if (!key) continue;
        const pc::KeyText text = pc::pcKeyText(key->key, key->modifiers);
        if (text.empty()) continue;
        found.emplace(std::pair{int(text.size), text.size == 1 ? text.chars[0] : text.chars[1]},
                      name);
      }
    }
    return found;
  }();
  return names;
}

}  // namespace

std::string scriptNameOf(pc::KeyText press) {
  if (press.empty()) return {};
  const auto& names = namesOfTexts();
  const auto it = names.find({int(press.size), press.size == 1 ? press.chars[0] : press.chars[1]});
  return it == names.end() ? std::string{} : it->second;
}

bool Recorder::open(const std::string& path, float seed,
                    const std::vector<std::int16_t>& settings) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  // Every version skips comment lines, so a recording can name the version that made it.
  std::fprintf(file_, "# recorded by zoomrath %s\n", pc::programVersion);
  // Nine significant digits bring the same single-precision value back.
  std::fprintf(file_, "seed %.9g\n", static_cast<double>(seed));
  std::fputs("settings", file_);
  for (const std::int16_t value : settings) std::fprintf(file_, " %d", value);
  std::fputs("\n", file_);
  flush();
  last_ = 0;
  return true;
}

void Recorder::press(std::int64_t refresh, pc::KeyText text) {
  if (file_ == nullptr) return;
  writeWait(refresh - last_);
  last_ = refresh;
  const std::string name = scriptNameOf(text);
  if (name.empty()) {
    std::fprintf(file_, "# a press no key name gives: %d %d\n", text.chars[0], text.chars[1]);
  } else {
    std::fprintf(file_, "key %s\n", name.c_str());
  }
  // A window closed or a fatal error must not lose the presses before it.
  flush();
}

void Recorder::finish(std::int64_t refresh) {
  if (file_ != nullptr) writeWait(refresh - last_);
  close();
}

void Recorder::writeWait(std::int64_t refreshes) {
  // A script's wait is bounded; a longer pause becomes several waits.
  while (refreshes > 0) {
    const std::int64_t part = std::min<std::int64_t>(refreshes, maxWaitRefreshes);
    std::fprintf(file_, "wait %lld\n", static_cast<long long>(part));
    refreshes -= part;
  }
}

void Recorder::flush() {
  if (std::fflush(file_) != 0 || std::ferror(file_) != 0) failed_ = true;
}

void Recorder::close() {
  if (file_ != nullptr) {
    const bool writeFailed = std::ferror(file_) != 0;
    if (std::fclose(file_) != 0 || writeFailed) failed_ = true;
    file_ = nullptr;
  }
}

}  // namespace host
