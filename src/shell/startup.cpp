#include "shell/startup.h"

#include <cstdio>

#include "settings/settings_table.h"
#include "shell/main_menu.h"
#include "shell/program.h"

namespace shell {

int runProgram(Program& program) {
  // The one seeding of the run: the time of day in seconds, as a single-precision value.
  const float seed = program.options.seed ? static_cast<float>(*program.options.seed)
                                          : pc::timeOfDaySeed();
  program.pc.random.reseed(seed);

  settings::initSettings(program.settings, program.pc.failure);

  // Output files are made only once the settings are read: nothing is written before then.
  if (!program.options.tracePath.empty() && !program.trace.open(program.options.tracePath)) {
    std::fprintf(stderr, "zoomrath: cannot write the trace file %s\n", program.options.tracePath.c_str());
    return 2;
  }
  if (!program.options.recordPath.empty() && !program.recorder.open(program.options.recordPath, seed)) {
    std::fprintf(stderr, "zoomrath: cannot write the recording %s\n", program.options.recordPath.c_str());
    return 2;
  }

  runMainMenu(program);

  const bool written = program.closeOutputs();
  program.backend.restoreDisplay();
  return written ? 0 : 2;
}

}  // namespace shell
