#pragma once

namespace shell {
struct Program;
}

namespace scenery {

void initStars(shell::Program& program);
void drawStars(shell::Program& program);

}  // namespace scenery
