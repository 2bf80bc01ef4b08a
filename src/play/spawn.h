#pragma once
// Bringing the next roadside object into play.

namespace shell {
struct Program;
}

namespace play {

// When no object is in play and the warm-up of 21 groups of five frames is over (so from a
// game's 105th frame on): draws one random number for the kind and places the object at the
// kind's start, with its ammunition refilled.
void spawnObject(shell::Program& program);

}  // namespace play
