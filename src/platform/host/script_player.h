#pragma once
// Carries out a script against the refresh count of a back end: the headless back end always,
// the window back end when it replays a recording.

#include <cstdint>
#include <functional>

#include "platform/host/script.h"
#include "platform/pc/screen/screen.h"

namespace host {

class ScriptPlayer {
 public:
  // For tests: snaps keep the picture here instead of writing a file.
  struct Snapshot {
    std::string name;
    pc::Page page;
    pc::Palette palette;
  };

  explicit ScriptPlayer(Script script) : script_(std::move(script)) {}

  // Carries out every line that is due at `refresh`, up to the next wait that has not ended.
  // Presses go to `enter`, which says whether the type-ahead buffer took them.
  void runDue(std::int64_t refresh, const std::function<bool(pc::KeyText)>& enter,
              const pc::Screen& screen);

  bool done() const { return next_ >= script_.lines.size(); }
  long droppedPresses() const { return dropped_; }
  // Whether a snap could not be written (each such snap has been reported on standard error).
  bool snapFailed() const { return snapFailed_; }

  void keepSnapshotsInMemory() { snapshotsInMemory_ = true; }
  const std::vector<Snapshot>& snapshots() const { return snapshots_; }

 private:
  Script script_;
  std::size_t next_ = 0;
  std::int64_t waitUntil_ = 0;
  long dropped_ = 0;
  bool snapFailed_ = false;
  bool snapshotsInMemory_ = false;
  std::vector<Snapshot> snapshots_;
};

}  // namespace host
