#pragma once
// One game: the start values, the frame loop and the closing lines.

namespace shell {
struct Program;
}

namespace play {

void playGame(shell::Program& program);

}  // namespace play
