#pragma once
// The object kinds and weapons, and the encounter of the object in play with the rider.

#include "play/play_state.h"

namespace pc {
class Screen;
}

namespace play {

// The kinds: 1 tire, 2 rock, 3 hawk, 4 cycle, 5 cycle shooter.
inline constexpr KindTable kindTable = {{
    {},
    // name            startX height contact body pass proof wreck weapon ammoMax
    {"tire", 320, 0, 7, 8, 1, 0, 0, 0, 0},
    {"rock", 320, 0, 7, 3, 1, 1, 0, 0, 0},
    {"hawk", 400, 50, 40, 25, 0, 0, 0, 1, 1},
    {"cycle", 320, 0, 50, 20, 1, 0, 1, 0, 0},
    {"cycle shooter", 320, 0, 50, 20, 1, 0, 4, 2, 1},
}};
// The weapons: 0 none, 1 the hawk's laser, 2 the cycle shooter's.
inline constexpr WeaponTable weaponTable = {{
    {0, 0, 0, 0},
    {1, 10, 3, 1},
    {1, 15, 2, 4},
}};

// The object in play against the rider, in a frame in which the object moved `stepPerFrame`:
// a collision costs a health point and removes the object; a weapon in reach draws its laser and
// costs its damage once per object (the kind's ammo).
void testEncounter(PlayState& play, KindAmmo& ammo, int stepPerFrame, pc::Screen& screen);
// The laser of weapon `weapon` (1 or 2; any other draws nothing) from the object to the rider.
void drawLaser(const CurrentObject& object, const Rider& rider, int weapon, pc::Screen& screen);

}  // namespace play
