// Placeholders until play lands; each is replaced by its own file.
#include "play/game.h"
#include "play/kinds.h"

namespace play {
void initKindTable(shell::Program&) {}
void testEncounter(shell::Program&, int) {}
void drawLaser(shell::Program&, int) {}
void playGame(shell::Program&) {}
}  // namespace play
