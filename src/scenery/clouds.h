#pragma once

namespace shell {
struct Program;
}

namespace scenery {

void clearClouds(shell::Program& program);
void moveClouds(shell::Program& program);
void spawnCloud(shell::Program& program);
void drawClouds(shell::Program& program);

}  // namespace scenery
