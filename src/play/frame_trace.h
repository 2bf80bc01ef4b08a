#pragma once
// The frame trace: one CSV line per game frame, for checking runs and for bug reports.

#include <cstdio>
#include <string>

namespace play {
struct PlayState;
}
namespace scenery {
struct SceneryState;
}

namespace play {

class FrameTrace {
 public:
  FrameTrace() = default;
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;
  ~FrameTrace() { close(); }

  // Creates the file and writes the header line; false when it cannot be created.
  bool open(const std::string& path);
  bool enabled() const { return file_ != nullptr; }
  // Whether a write to the file, or its closing, failed; stays true after close.
  bool failed() const { return failed_; }
  // One line: the game's number in the run, the frame's number in the game, the key code read
  // in the frame's key step (-1 for none), then the state as it stands.
  void writeFrame(int game, int frame, int key, const PlayState& play,
                  const scenery::SceneryState& scenery);
  void close();

  static const char* header();

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace play
