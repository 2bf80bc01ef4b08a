#pragma once
// The back end without a window: key presses come from a script, the retrace does not wait, and
// time is counted in refreshes only. Every run with the same script and seed is the same run.

#include <string>

#include "platform/host/backend.h"
#include "platform/host/script_player.h"

namespace host {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(Script script = {}) : player_(std::move(script)) {}

  void restoreDisplay() override {}
  void showFatalMessage(std::string_view) override {}
  // Ends the process: the program's end-of-run work, then std::exit.
  [[noreturn]] void exitProgram(int status) override;

  bool ownOutputFailed() const override { return player_.snapFailed(); }

  // True once every line of the script has been carried out.
  bool scriptDone() const { return player_.done(); }
  // Presses that found the type-ahead buffer full and were lost.
  long droppedPresses() const { return player_.droppedPresses(); }

  // The exit status when the script runs out while the program waits for a key; 0 unless a test
  // harness wants a run that falls off its script to stand out.
  void setOutOfScriptStatus(int status) { outOfScriptStatus_ = status; }

  // For tests: snap lines keep the picture in memory instead of writing a file.
  void keepSnapshotsInMemory() { player_.keepSnapshotsInMemory(); }
  const std::vector<ScriptPlayer::Snapshot>& snapshots() const { return player_.snapshots(); }

 protected:
  void waitForRetrace() override { playDueLines(player_); }
  // When idle with the script used up and no press waiting, the key being waited for can never
  // come, and the program ends with status 0.
  void deliverKeys(bool idle) override;

 private:
  ScriptPlayer player_;
  int outOfScriptStatus_ = 0;
};

}  // namespace host
