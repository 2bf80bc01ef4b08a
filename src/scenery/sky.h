#pragma once
// The sky colour, the sun and moon cycles, and the every-fourth-frame scenery pass.

namespace shell {
struct Program;
}

namespace scenery {

// First step of every frame after the retrace: background colour and the full-page fill.
void drawSky(shell::Program& program);
// Every fourth frame: stepSun, stepMoon, moveClouds, spawnCloud.
void sceneryPass(shell::Program& program);
void stepSun(shell::Program& program);
void stepMoon(shell::Program& program);
void drawSunAndMoon(shell::Program& program);

}  // namespace scenery
