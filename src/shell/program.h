#pragma once
// The program object, the composition root: it owns the emulated PC, the settings, the game's
// state, the trace and the recording, ties them to the back end, and hands each screen and step
// the parts it works on. Only the shell sees it. Members are grouped by lifetime: the platform,
// what lives for the whole run, what a game resets. A test builds one with
// `Program program{backend};`.

#include "platform/host/backend.h"
#include "platform/host/recorder.h"
#include "platform/pc/failure.h"
#include "platform/pc/pc.h"
#include "play/frame_trace.h"
#include "play/play_state.h"
#include "settings/settings_state.h"
#include "shell/options.h"

namespace shell {

struct Program final : pc::Failure, host::BackendListener {
  // Keeps of the options only what the run uses (RunOptions).
  explicit Program(host::Backend& backend, const Options& options = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Ends the program through fatalStop.
  [[noreturn]] void fail(pc::ErrorCode code,
                         pc::SourceLocation where = pc::SourceLocation::current()) override;

 protected:
  [[noreturn]] void failOn(pc::ErrorCode code, pc::FileUse use, std::string_view fileName,
                           pc::SourceLocation where) override;

 public:
  // Flushes and closes the trace and the recording; at every end of the run. False when either
  // could not be written, which is reported on standard error the first time.
  bool closeOutputs();

  // What the back end tells the program: presses for --record, controller buttons, the end.
  void pressEntered(std::int64_t refresh, pc::KeyText press) override;
  pc::KeyText controllerKey(host::ControllerButton button) override;
  bool beforeExit() override { return closeOutputs(); }

  // Platform.
  host::Backend& backend;
  RunOptions options;
  pc::Pc pc;

  // The whole run.
  settings::Settings settings;
  play::PlayRun run;  // the object tables, the hill generator, the games' count
  play::FrameTrace trace;
  host::Recorder recorder;
  // Set by the menu while a game starts and runs its frames (not while its closing lines show):
  // controller buttons then press the keys the game is played with.
  bool gameRunning = false;

  // One game.
  play::Game game;

 private:
  // Last, so that the back end lets go of the program before any part of it is gone.
  host::Backend::Attachment attachment_;
};

}  // namespace shell
