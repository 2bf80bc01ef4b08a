#pragma once
// A fresh program on a headless back end, fed by a script given as text.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/headless_backend.h"
#include "platform/pc/screen/screen.h"
#include "shell/program.h"
#include "support/test_pc.h"
#include "support/test_script.h"

namespace testing_support {

// A test whose script runs out while the program waits for a key would end the test process
// with status 0, which would read as a pass; under TestProgram it ends with this status instead.
// Scripts put presses into the 15-press type-ahead buffer at once unless a wait comes between.
inline constexpr int outOfScriptStatus = 86;

struct TestProgram {
  explicit TestProgram(const std::string& script = "", shell::Options options = {})
      : backend(scriptFrom(script)), program(backend, std::move(options)) {
    backend.setOutOfScriptStatus(outOfScriptStatus);
  }

  host::HeadlessBackend backend;
  shell::Program program;
};

// Enters the graphics mode with page 0 active and page 1 visible, as the main menu leaves it.
void enterMenuMode(shell::Program& program);

// Whether this process is the one a death test started to run its statement in. On Windows
// that process runs the test from its start again (there is no fork), up to the statement:
// whatever the test prepares in the files before the statement is there already, made by the
// parent, and must not be made or undone again.
bool inDeathTestChild();

// A fresh empty folder under the test temp dir, in a folder of the build's own (named by
// ZOOMRATH_TEST_FILES); the test may chdir into it. In a death test's
// own process, the folder as the parent left it.
std::string freshFolder(const std::string& name);

// Runs `zoomrath` (the built program) with arguments in `folder`; returns its exit status and
// fills `output` with what it wrote to stdout and stderr.
int runZoomrath(const std::string& folder, const std::string& arguments, std::string& output);

// The names in a folder, sorted.
std::vector<std::string> entriesOf(const std::string& folder);

// Reads a whole file; empty when missing.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

}  // namespace testing_support
