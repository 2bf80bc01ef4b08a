#include "play/spawn.h"

#include "platform/pc/random.h"
#include "platform/pc/rounding.h"

namespace play {

namespace {
constexpr int warmUpGroups = 20;
}  // namespace

void spawnObject(PlayState& play, KindTable& kinds, pc::Random& random) {
  if (play.object.objectActive != 0 || play.session.warmUpCount <= warmUpGroups) return;
  const pc::Real r = random.draw();
  const int kindNumber = static_cast<int>(pc::floorToInt(r * kindCount)) + 1;
  Kind& kind = kinds[static_cast<std::size_t>(kindNumber)];
  play.object.objectX = kind.startX;
  play.object.objectHeight = kind.startHeight;
  play.object.objectActive = 1;
  play.object.objectKind = pc::to16(kindNumber);
  kind.ammo = kind.ammoMax;
}

}  // namespace play
