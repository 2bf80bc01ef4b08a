#pragma once
// The object kinds and weapons, and the encounter of the object in play with the rider.

namespace shell {
struct Program;
}

namespace play {

void initKindTable(shell::Program& program);
void testEncounter(shell::Program& program, int kind);
void drawLaser(shell::Program& program, int weapon);

}  // namespace play
