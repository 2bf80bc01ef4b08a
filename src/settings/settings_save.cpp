#include "settings/settings_save.h"

#include "settings/settings_file.h"
#include "shell/program.h"

namespace settings {

namespace {

// Each stage of the save fails from a place of its own here, so that the report's address tells
// the stages apart and is the same on every system.
[[noreturn]] void failSave(shell::Program& program, pc::SaveFault fault) {
  switch (fault.stage) {
    case pc::SaveStage::Check: program.fail(fault.code);
    case pc::SaveStage::Create: program.fail(fault.code);
    case pc::SaveStage::Write: program.fail(fault.code);
    case pc::SaveStage::Flush: program.fail(fault.code);
    case pc::SaveStage::Replace: program.fail(fault.code);
  }
  program.fail(fault.code);
}

}  // namespace

void saveSettingsWith(shell::Program& program, pc::FileWriter& writer) {
  const std::string text = settingsFileText(program.settings.settingsTable);
  if (const auto fault = pc::saveFile(settingsFileName, text, writer)) failSave(program, *fault);
}

}  // namespace settings
