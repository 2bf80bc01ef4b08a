#include "play/kinds.h"

#include <cstdlib>

#include "platform/pc/rounding.h"
#include "shell/program.h"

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

void initKindTable(shell::Program& program) {
  KindTable& kinds = program.kindTable;
  //                   name             startX height contact body pass proof wreck weapon ammo
  kinds[1] = makeKind("tire",           320,   0,     7,      8,   1,   0,    0,    0,     0);
  kinds[2] = makeKind("rock",           320,   0,     7,      3,   1,   1,    0,    0,     0);
  kinds[3] = makeKind("hawk",           400,   50,    40,     25,  0,   0,    0,    1,     1);
  kinds[4] = makeKind("cycle",          320,   0,     50,     20,  1,   0,    1,    0,     0);
  kinds[5] = makeKind("cycle shooter",  320,   0,     50,     20,  1,   0,    4,    2,     1);
  for (Kind& kind : kinds) kind.ammo = 0;

  WeaponTable& weapons = program.weaponTable;
  weapons[0] = Weapon{0, 0, 0, 0};
  weapons[1] = Weapon{1, 10, 3, 1};
  weapons[2] = Weapon{1, 15, 2, 4};
}

void testEncounter(shell::Program& program, int kindNumber) {
  if (kindNumber < 1 || kindNumber > kindCount) return;
  Kind& kind = program.kindTable[static_cast<std::size_t>(kindNumber)];
  if (kind.harmless != 0) return;

  PlayState& play = program.play;
  const CurrentObject& object = play.object;
  const Rider& rider = play.rider;
  const int d = std::abs(object.objectX - kind.contactOffset - rider.riderX - riderContact);
  // Only the frames in which the contact point crosses the contact line count; a burst can
  // carry the rider across without one.
  if (d > program.settings.stepPerFrame) return;

  if (object.objectHeight <= rider.riderHeight) {
    if (rider.riderHeight <= object.objectHeight + kind.bodyHeight) {
      play.health = pc::to16(play.health - 1);
      play.object.objectActive = 0;
    }
    return;
  }

  const int weaponNumber =
      (kind.weapon >= 0 && kind.weapon <= weaponCount) ? kind.weapon : 0;
  const Weapon& weapon = program.weaponTable[static_cast<std::size_t>(weaponNumber)];
  if (weapon.damage == 0 || std::abs(d - weapon.fireDistance) > 40) return;
  drawLaser(program, weaponNumber);
  // The beam shows in every test frame, but one object hurts the rider only once.
  if (kind.ammo > 0) {
    play.health = pc::to16(play.health - weapon.damage);
    kind.ammo = 0;
  }
}

void drawLaser(shell::Program& program, int weaponNumber) {
  if (weaponNumber < 1 || weaponNumber > weaponCount) return;
  const Weapon& weapon = program.weaponTable[static_cast<std::size_t>(weaponNumber)];
  const int x = program.play.object.objectX;
  const int objectBase = 195 - program.play.object.objectHeight;
  const int riderTop = 165 - program.play.rider.riderHeight;
  program.pc.screen.fillBox(x - 45, objectBase, x - 39, riderTop, weapon.outerColour);
  program.pc.screen.fillBox(x - 44, objectBase, x - 40, riderTop, weapon.innerColour);
}

}  // namespace play
