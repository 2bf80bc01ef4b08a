#pragma once
// The back end without a window: key presses come from a script, the retrace does not wait, and
// time is counted in refreshes only. Every run with the same script and seed is the same run.

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/script.h"

namespace platform {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(Script script = {});

  void restoreDisplay() override {}
  void showFatalMessage(std::string_view) override {}
  // Ends the process: the program's end-of-run work, then std::exit.
  [[noreturn]] void exitProgram(int status) override;

  // True once every line of the script has been carried out.
  bool scriptDone() const { return next_ >= script_.lines.size(); }
  // Presses that found the type-ahead buffer full and were lost.
  long droppedPresses() const { return dropped_; }

  // For tests: snap lines keep the picture here instead of writing a file.
  struct Snapshot {
    std::string name;
    Page page;
    Palette palette;
  };
  void keepSnapshotsInMemory() { snapshotsInMemory_ = true; }
  const std::vector<Snapshot>& snapshots() const { return snapshots_; }

 protected:
  void waitForRetrace() override;
  // When idle, one refresh passes. When idle with the script used up and no press waiting, the
  // key being waited for can never come, and the program ends with status 0.
  void deliverKeys(bool idle) override;

 private:
  // Carries out the lines that are due: everything up to the next unfinished wait.
  void runDueLines();

  Script script_;
  std::size_t next_ = 0;
  std::int64_t waitUntil_ = 0;
  long dropped_ = 0;
  bool snapshotsInMemory_ = false;
  std::vector<Snapshot> snapshots_;
};

}  // namespace platform
