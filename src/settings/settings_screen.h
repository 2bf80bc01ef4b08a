#pragma once

namespace shell {
struct Program;
}

namespace settings {

void runSettingsScreen(shell::Program& program);
void drawSettingsScreen(shell::Program& program);

}  // namespace settings
