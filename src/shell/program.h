#pragma once
// The program object: everything the game knows, owned in one place and passed by reference.
// Members are grouped by lifetime: the platform, what lives for the whole run, what a game resets.
// A test builds a fresh program with `Program program{backend};`.

#include "platform/host/backend.h"
#include "platform/pc/failure.h"
#include "platform/host/recorder.h"
#include "platform/pc/pc.h"
#include "play/frame_trace.h"
#include "play/play_state.h"
#include "scenery/scenery_state.h"
#include "settings/settings_state.h"
#include "shell/options.h"

namespace shell {

// The word-wrapping print's line: from wrapColumn to wrapWidth. Set by the information screen.
struct TextWrap {
  std::int16_t wrapWidth = 0;
  std::int16_t wrapColumn = 0;
};

struct Program final : pc::Failure, host::BackendListener {
  explicit Program(host::Backend& backend, Options options = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Ends the program through fatalStop.
  [[noreturn]] void fail(pc::ErrorCode code,
                         std::source_location where = std::source_location::current()) override;

  // Flushes and closes the trace and the recording; at every end of the run. False when either
  // could not be written, which is reported on standard error the first time.
  bool closeOutputs();

  // What the back end tells the program: presses for --record, controller buttons, the end.
  void pressEntered(std::int64_t refresh, pc::KeyText press) override;
  pc::KeyText controllerKey(host::ControllerButton button) override;
  bool beforeExit() override { return closeOutputs(); }

  // Platform.
  host::Backend& backend;
  Options options;
  pc::Pc pc;

  // The whole run.
  settings::Settings settings;
  play::KindTable kindTable;
  play::WeaponTable weaponTable;
  scenery::HillGenerator hillGenerator;
  play::FrameTrace trace;
  host::Recorder recorder;
  int gamesStarted = 0;  // numbers the games of the run from 1, for the trace
  bool gameRunning = false;  // a game's frame loop runs; controller buttons then press bound keys
  TextWrap wrap;

  // One game.
  play::PlayState play;
  scenery::SceneryState scenery;

 private:
  // Last, so that the back end lets go of the program before any part of it is gone.
  host::Backend::Attachment attachment_;
};

// Start-up, the main menu until Quit, and the end; returns the exit status.
int runProgram(Program& program);

}  // namespace shell
