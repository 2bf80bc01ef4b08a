#pragma once
// The frame trace: one CSV line per game frame, for checking runs and for bug reports.
//
// Each line is formatted here and handed to the stream whole, which keeps a buffer of 16 KiB
// (provided here, for the C libraries that would otherwise keep 1 KiB): one system write per
// about 200 frames, which the WebAssembly build makes a call into JavaScript. Every end of a
// run closes the trace, and a flush of all streams writes it out; a run killed from outside
// loses the unwritten tail.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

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
  // Whether a write to the file, or its closing, failed; stays true after close. A failed
  // write shows when the stream's buffer is written, at the latest at close.
  bool failed() const { return failed_; }
  // One line: the game's number in the run, the frame's number in the game, the key code read
  // in the frame's key step (-1 for none), then the state as it stands.
  void writeFrame(int game, int frame, int key, const PlayState& play,
                  const scenery::SceneryState& scenery);
  void close();

  static const char* header();

 private:
  static constexpr std::size_t bufferBytes = 16384;
  // Room for the longest line: 27 numbers of at most 11 characters, each with a separator.
  static constexpr std::size_t longestLine = 27 * 12;

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;  // the stream's, from open to close
  bool failed_ = false;
};

}  // namespace play
