#include "play/kinds.h"

#include <cstdlib>

#include "platform/pc/numbers/rounding.h"
#include "platform/pc/screen/screen.h"

namespace play {

namespace {

// The rider's contact line is this far right of riderX.
constexpr int riderContact = 36;

}  // namespace

void testEncounter(PlayState& play, KindAmmo& ammo, int stepPerFrame, pc::Screen& screen) {
  const CurrentObject& object = play.object;
  const int kindNumber = object.objectKind;
  if (kindNumber < 1 || kindNumber > kindCount) return;
  const Kind& kind = kindTable[static_cast<std::size_t>(kindNumber)];

  const Rider& rider = play.rider;
  const int d = std::abs(object.objectX - kind.contactOffset - rider.riderX - riderContact);
  // Only the frames in which the contact point crosses the contact line count; a burst can
  // carry the rider across without one.
  if (d > stepPerFrame) return;

  if (object.objectHeight <= rider.riderHeight) {
    if (rider.riderHeight <= object.objectHeight + kind.bodyHeight) {
      play.health = pc::to16(play.health - 1);
      play.object.objectActive = 0;
    }
    return;
  }

  const int weaponNumber = (kind.weapon >= 0 && kind.weapon <= weaponCount) ? kind.weapon : 0;
  const Weapon& weapon = weaponTable[static_cast<std::size_t>(weaponNumber)];
  if (weapon.damage == 0 || std::abs(d - weapon.fireDistance) > 40) return;
  drawLaser(object, rider, weaponNumber, screen);
  // The beam shows in every test frame, but one object hurts the rider only once.
  std::int16_t& shots = ammo[static_cast<std::size_t>(kindNumber)];
  if (shots > 0) {
    play.health = pc::to16(play.health - weapon.damage);
    shots = 0;
  }
}

void drawLaser(const CurrentObject& object, const Rider& rider, int weaponNumber,
               pc::Screen& screen) {
  if (weaponNumber < 1 || weaponNumber > weaponCount) return;
  const Weapon& weapon = weaponTable[static_cast<std::size_t>(weaponNumber)];
  const int x = object.objectX;
  const int objectBase = roadRow - object.objectHeight;
  const int riderTop = roadRow - 30 - rider.riderHeight;  // the top row of the rider's head
  screen.fillBox(x - 45, objectBase, x - 39, riderTop, weapon.outerColour);
  screen.fillBox(x - 44, objectBase, x - 40, riderTop, weapon.innerColour);
}

}  // namespace play
