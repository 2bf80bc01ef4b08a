#pragma once
// --record: writes, as the program runs, a script that replays the run exactly. Its first line
// fixes the seed, its second the settings the run started with; then comes every press that
// entered the type-ahead buffer, with the refreshes between them as waits.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc/keyboard/keys.h"

namespace host {

// A key name of the script format that gives exactly this key text; empty when none does.
std::string scriptNameOf(pc::KeyText press);

class Recorder {
 public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder() { close(); }

  // Creates the file with its seed line and its settings line (the values of the settings table
  // the run starts with, from slot 1 on); false when it cannot be created.
  bool open(const std::string& path, float seed, const std::vector<std::int16_t>& settings);
  bool enabled() const { return file_ != nullptr; }
  // Whether a write to the file, or its closing, failed; stays true after close.
  bool failed() const { return failed_; }
  void press(std::int64_t refresh, pc::KeyText text);
  // Writes a last wait up to `refresh`, so that a replay reaches the point where the run ended,
  // and closes the file.
  void finish(std::int64_t refresh);
  void close();

 private:
  void writeWait(std::int64_t refreshes);
  void flush();

  std::FILE* file_ = nullptr;
  std::int64_t last_ = 0;
  bool failed_ = false;
};

}  // namespace host
