#pragma once
// The pictures of the five roadside object kinds, placed at objectX and the base line
// 195 - objectHeight of the object in play.

namespace shell {
struct Program;
}

namespace play {

// Draws the picture of `kind` (1 tire, 2 rock, 3 hawk, 4 cycle, 5 cycle shooter) at the current
// object's place; any other kind draws nothing. Changes no state but the active page.
void drawObject(shell::Program& program, int kind);

}  // namespace play
