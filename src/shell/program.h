#pragma once
// The program object: everything the game knows, owned in one place and passed by reference.
// Members are grouped by lifetime: the platform, what lives for the whole run, what a game resets.
// A test builds a fresh program with `Program program{backend};`.

#include "platform/backend.h"
#include "platform/failure.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/recorder.h"
#include "platform/screen.h"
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

struct Program final : platform::Failure {
  explicit Program(platform::Backend& backend, Options options = {});
  // Takes back what the constructor handed the back end, which may outlive the program.
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Ends the program through fatalStop.
  [[noreturn]] void fail(platform::ErrorCode code,
                         platform::SourceLocation where =
                             platform::SourceLocation::current()) override;

  // Flushes and closes the trace and the recording; at every end of the run.
  void closeOutputs();

  // Platform.
  platform::Backend& backend;
  Options options;
  platform::Screen screen;
  platform::Keyboard keyboard;
  platform::Random random;

  // The whole run.
  settings::Settings settings;
  play::KindTable kindTable;
  play::WeaponTable weaponTable;
  scenery::HillGenerator hillGenerator;
  play::FrameTrace trace;
  platform::Recorder recorder;
  int gamesStarted = 0;  // numbers the games of the run from 1, for the trace
  bool gameRunning = false;  // a game's frame loop runs; controller buttons then press bound keys
  TextWrap wrap;

  // One game.
  play::PlayState play;
  scenery::SceneryState scenery;
};

// Start-up, the main menu until Quit, and the end; returns the exit status.
int runProgram(Program& program);

}  // namespace shell
