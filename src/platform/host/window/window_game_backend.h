#pragma once
// The window's back end as the game thread sees it: each retrace publishes the visible page and
// palette to the main thread and waits for the next tick of the clock; presses come from the
// main thread, or from a script being replayed.
//
// For measuring: ZOOMRATH_TICK_LOG=FILE writes the time of every retrace return in microseconds
// since the window back end started, one a line, each written out as it comes so that a run
// ended by a signal keeps all of them.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/host/backend.h"
#include "platform/host/script.h"
#include "platform/host/script_player.h"
#include "platform/host/shown_picture.h"
#include "platform/host/window/window_shared.h"
#include "platform/host/window/window_view.h"

namespace host {

class WindowGameBackend final : public Backend {
 public:
  using Clock = std::chrono::steady_clock;

  WindowGameBackend(WindowShared& shared, std::optional<Script> replay);

  void restoreDisplay() override;
  void showFatalMessage(std::string_view text) override;
  [[noreturn]] void exitProgram(int status) override;
  // The normal end: `game` returned.
  void finish(int status);
  bool ownOutputFailed() const override;

 protected:
  void waitForRetrace() override;
  void deliverKeys(bool idle) override;

 private:
  Clock::time_point nextTick() const;
  // Hands the picture on the display to the main thread when it differs from the last one.
  void publish();
  // A replay: live presses are dropped, an idle poll waits out its whole refresh, and the
  // script's presses enter at the refreshes they were recorded in.
  void replayKeys(bool idle);
  // Work run by exitProgram may still draw and wait; it must not start a second exit.
  void endIfClosed();

  WindowShared& shared_;
  Clock::time_point origin_;
  std::FILE* tickLog_ = nullptr;
  ShownPicture shown_;
  bool restored_ = false;
  bool exiting_ = false;
  std::optional<ScriptPlayer> player_;
};

}  // namespace host
