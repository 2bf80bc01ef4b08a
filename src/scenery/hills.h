#pragma once

#include <cstdint>

namespace shell {
struct Program;
}

namespace scenery {

// The generator's next level from the random part F (0-39) and its state; rounded half to even.
std::int16_t hillLevelFrom(long f, std::int16_t hillRun, std::int16_t hillLevel);

void generateHillLevel(shell::Program& program);
void initHills(shell::Program& program);
void drawHills(shell::Program& program);
void drawGround(shell::Program& program);

}  // namespace scenery
