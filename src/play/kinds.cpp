#include "play/kinds.h"

#include <cstdlib>

#include "platform/pc/rounding.h"
#include "platform/pc/screen.h"

namespace play {

namespace {

// The rider's contact line is this far right of riderX.
constexpr int riderContact = 36;

Kind makeKind(const char* name, std::int16_t startX, std::int16_t startHeight,
              std::int16_t contactOffset, std::int16_t bodyHeight, std::int16_t passPoint,
              std::int16_t shotProof, std::int16_t wreckKind, std::int16_t weapon,
              std::int16_t ammoMax) {
  Kind kind;
  kind.name = name;
  kind.startX = startX;
  kind.startHeight = startHeight;
  kind.contactOffset = contactOffset;
  kind.bodyHeight = bodyHeight;
  kind.passPoint = passPoint;
  kind.harmless = 0;
  kind.shotProof = shotProof;
  kind.wreckKind = wreckKind;
  kind.weapon = weapon;
  kind.ammoMax = ammoMax;
  return kind;
}

}  // namespace

void initKindTable(ObjectTables& objects) {
  KindTable& kinds = objects.kindTable;
  //                   name             startX height contact body pass proof wreck weapon ammo
  kinds[1] = makeKind("tire",           320,   0,     7,      8,   1,   0,    0,    0,     0);
  kinds[2] = makeKind("rock",           320,   0,     7,      3,   1,   1,    0,    0,     0);
  kinds[3] = makeKind("hawk",           400,   50,    40,     25,  0,   0,    0,    1,     1);
  kinds[4] = makeKind("cycle",          320,   0,     50,     20,  1,   0,    1,    0,     0);
  kinds[5] = makeKind("cycle shooter",  320,   0,     50,     20,  1,   0,    4,    2,     1);
  for (Kind& kind : kinds) kind.ammo = 0;

  WeaponTable& weapons = objects.weaponTable;
  weapons[0] = Weapon{0, 0, 0, 0};
  weapons[1] = Weapon{1, 10, 3, 1};
  weapons[2] = Weapon{1, 15, 2, 4};
}

void testEncounter(PlayState& play, ObjectTables& objects, int kindNumber, int stepPerFrame,
                   pc::Screen& screen) {
  if (kindNumber < 1 || kindNumber > kindCount) return;
  Kind& kind = objects.kindTable[static_cast<std::size_t>(kindNumber)];
  if (kind.harmless != 0) return;

  const CurrentObject& object = play.object;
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

  const int weaponNumber =
      (kind.weapon >= 0 && kind.weapon <= weaponCount) ? kind.weapon : 0;
  const Weapon& weapon = objects.weaponTable[static_cast<std::size_t>(weaponNumber)];
  if (weapon.damage == 0 || std::abs(d - weapon.fireDistance) > 40) return;
  drawLaser(play, objects.weaponTable, weaponNumber, screen);
  // The beam shows in every test frame, but one object hurts the rider only once.
  if (kind.ammo > 0) {
    play.health = pc::to16(play.health - weapon.damage);
    kind.ammo = 0;
  }
}

void drawLaser(const PlayState& play, const WeaponTable& weapons, int weaponNumber,
               pc::Screen& screen) {
  if (weaponNumber < 1 || weaponNumber > weaponCount) return;
  const Weapon& weapon = weapons[static_cast<std::size_t>(weaponNumber)];
  const int x = play.object.objectX;
  const int objectBase = roadRow - play.object.objectHeight;
  const int riderTop = roadRow - 30 - play.rider.riderHeight;  // the top row of the rider's head
  screen.fillBox(x - 45, objectBase, x - 39, riderTop, weapon.outerColour);
  screen.fillBox(x - 44, objectBase, x - 40, riderTop, weapon.innerColour);
}

}  // namespace play
