#include "shell/startup.h"

#include <cstdio>
#include <vector>

#include "settings/settings_table.h"
#include "shell/main_menu.h"
#include "shell/program.h"

namespace shell {

namespace {

// What a recording carries of the settings the run starts with: slots 1 to 9, and slot 10 when
// a reset was requested (a tenth line of the file), so that a replay runs on exactly these.
std::vector<std::int16_t> recordedSettings(const settings::SettingsTable& table) {
  const int last =
      table[settings::slotResetKeys] != 0 ? settings::slotResetKeys : settings::slotSound;
  std::vector<std::int16_t> values;
  for (int k = 1; k <= last; ++k) values.push_back(table[k]);
  return values;
}

}  // namespace

int runProgram(Program& program) {
  // The one seeding of the run: the time of day in seconds, as a single-precision value.
  const float seed =
      program.options.seed ? static_cast<float>(*program.options.seed) : pc::timeOfDaySeed();
  program.pc.random.reseed(seed);

  if (const auto& given = program.options.givenSettings) {
    settings::SettingsTable table;
    for (int k = 1; k <= settings::slotResetKeys; ++k) {
      table[k] = (*given)[static_cast<std::size_t>(k - 1)];
    }
    settings::initSettingsWith(program.settings, table);
  } else {
    settings::initSettings(program.settings, program.pc.failure);
  }

  // Output files are made only once the settings are read: nothing is written before then.
  if (!program.options.tracePath.empty() && !program.trace.open(program.options.tracePath)) {
    std::fprintf(stderr, "zoomrath: cannot write the trace file %s\n",
                 program.options.tracePath.c_str());
    return 2;
  }
  if (!program.options.recordPath.empty() &&
      !program.recorder.open(program.options.recordPath, seed,
                             recordedSettings(program.settings.settingsTable))) {
    std::fprintf(stderr, "zoomrath: cannot write the recording %s\n",
                 program.options.recordPath.c_str());
    return 2;
  }

  runMainMenu(program);

  const bool written = program.closeOutputs();
  program.backend.restoreDisplay();
  return program.backend.statusAtEnd(written ? 0 : 2);
}

}  // namespace shell
