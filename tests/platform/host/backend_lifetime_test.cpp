// A back end outlives the program it serves: once the program is gone, what is left of the run
// must not reach into it. The program lives on the heap here, so that the sanitizers report any
// reach into it after it is gone.
#include <gtest/gtest.h>

#include <memory>

#include "platform/host/headless_backend.h"
#include "shell/program.h"
#include "support/test_script.h"

namespace {

TEST(BackendLifetime, TheHeadlessEndOfRunAfterTheProgramIsGone) {
  // Lines still due when the program has gone: presses, a wait and a snap.
  host::HeadlessBackend backend(
      testing_support::scriptFrom("key Up\nwait 1\nkey Down\nwait 1\nsnap gone.png\nkey Enter\n"));
  backend.keepSnapshotsInMemory();
  auto program = std::make_unique<shell::Program>(backend);
  backend.retrace();
  EXPECT_EQ(program->pc.keyboard.buffer().size(), 1u) << "the first press, while attached";
  program.reset();

  for (int refresh = 0; refresh < 4; ++refresh) {
    backend.retrace();
    backend.poll();
  }
  EXPECT_TRUE(backend.snapshots().empty()) << "no picture without a program";
  EXPECT_EXIT(backend.exitProgram(0), ::testing::ExitedWithCode(0), "");
}

}  // namespace
