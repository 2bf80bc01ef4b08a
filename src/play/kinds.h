#pragma once
// The object kinds and weapons, and the encounter of the object in play with the rider.

#include "play/play_state.h"

namespace pc {
class Screen;
}

namespace play {

void initKindTable(ObjectTables& objects);
// The object of `kind` against the rider, in a frame in which the object moved `stepPerFrame`:
// a collision costs a health point and removes the object; a weapon in reach draws its laser and
// costs its damage once per object (the kind's ammo).
void testEncounter(PlayState& play, ObjectTables& objects, int kind, int stepPerFrame,
                   pc::Screen& screen);
void drawLaser(const PlayState& play, const WeaponTable& weapons, int weapon, pc::Screen& screen);

}  // namespace play
