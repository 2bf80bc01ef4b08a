// The window's back end finishes the run after the game has returned and the program is gone:
// its end of run, and any retrace or poll still made, must not reach into the program. No window
// is opened; the test stands in for the main thread. The program lives on the heap, so that the
// sanitizers report any reach into it after it is gone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/host/window/window_game_backend.h"
#include "platform/host/window/window_shared.h"
#include "platform/pc/screen/screen.h"
#include "shell/program.h"
#include "support/test_script.h"

namespace {

struct Ending {
  const char* name;
  bool replay;
};

TEST(WindowBackendLifetime, TheEndOfRunAfterTheProgramIsGone) {
  for (const Ending ending : {Ending{"live keys", false}, Ending{"a replay", true}}) {
    host::WindowShared shared;
    shared.displayRestored = true;  // what the main thread answers to the restore
    std::optional<host::Script> replay;
    if (ending.replay) replay = testing_support::scriptFrom("wait 1\nkey Up\nwait 1\nkey Down\n");
    host::WindowGameBackend backend(shared, replay);
    auto program = std::make_unique<shell::Program>(backend);
    program->pc.screen.setScreen(pc::graphicsMode, 0, 1);
    backend.retrace();
    EXPECT_EQ(shared.pictureSerial, 1u) << ending.name << ": the picture, while attached";
    program.reset();

    shared.offerPress({pc::pressOfCode(pc::enterCode), std::nullopt});
    for (int refresh = 0; refresh < 3; ++refresh) {
      backend.retrace();
      backend.poll();
    }
    EXPECT_EQ(shared.pictureSerial, 1u) << ending.name << ": nothing published without a program";
    backend.finish(0);
    EXPECT_EQ(shared.gameStatus, 0) << ending.name;
    backend.restoreDisplay();
    EXPECT_TRUE(shared.restoreRequested) << ending.name;
  }
}

}  // namespace
