/*
 * Puts a randomly chosen object into play once the warm-up is over and the previous object is
 * gone.
 */
#include "play/spawn.h"

#include "platform/pc/numbers/random.h"
#include "platform/pc/numbers/rounding.h"
#include "play/kinds.h"

namespace play {

namespace {
constexpr int warmUpGroups = 20;
}  // namespace

void spawnObject(PlayState& play, KindAmmo& ammo, pc::Random& random) {
  // Returns before the draw, so a frame that spawns nothing uses up no random number here.
  if (play.object.objectActive != 0 || play.session.warmUpCount <= warmUpGroups) return;
  const pc::Real r = random.draw();
  // For a draw from 0 up to but not including 1 this gives 1 to 5: 0.5 becomes 2.5, then 2, then
  // kind 3.
  const int kindNumber = static_cast<int>(pc::floorToInt(r * kindCount)) + 1;
  const Kind& kind = kindTable[static_cast<std::size_t>(kindNumber)];
  play.object.objectX = kind.startX;
  play.object.objectHeight = kind.startHeight;
  play.object.objectActive = 1;
  play.object.objectKind = pc::to16(kindNumber);
  ammo[static_cast<std::size_t>(kindNumber)] = kind.ammoMax;
}

}  // namespace play
