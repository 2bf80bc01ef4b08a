#include "play/spawn.h"

#include "platform/rounding.h"
#include "shell/program.h"

namespace play {

namespace {
constexpr int warmUpGroups = 20;
}  // namespace

void spawnObject(shell::Program& program) {
  PlayState& play = program.play;
  if (play.object.objectActive != 0 || play.session.warmUpCount <= warmUpGroups) return;
  const platform::Real r = program.random.draw();
  const int kindNumber = static_cast<int>(platform::floorToInt(r * kindCount)) + 1;
  Kind& kind = program.kindTable[static_cast<std::size_t>(kindNumber)];
  play.object.objectX = kind.startX;
  play.object.objectHeight = kind.startHeight;
  play.object.objectActive = 1;
  play.object.objectKind = platform::to16(kindNumber);
  kind.ammo = kind.ammoMax;
}

}  // namespace play
