#include "play/shot.h"

#include <cstdlib>

#include "platform/pc/numbers/rounding.h"
#include "platform/pc/screen/screen.h"
#include "play/kinds.h"

namespace play {

namespace {
constexpr int shotColour = 14;
constexpr int shotStep = 25;      // pixels per frame
constexpr int muzzleOffset = 60;  // from riderX
constexpr int heightReach = 10;   // how far above or below the object's base line it still hits
}  // namespace

void startShot(Shot& shot, const Rider& rider) {
  if (shot.shotActive != 0) return;
  shot.shotActive = 1;
  shot.shotHeight = rider.riderHeight;
  shot.shotX = pc::to16(rider.riderX + muzzleOffset);
}

void stepShot(PlayState& play, pc::Screen& screen) {
  Shot& shot = play.shot;
  shot.shotX = pc::to16(shot.shotX + shotStep);
  const int y = roadRow - 10 - shot.shotHeight;  // the ball's centre, 10 rows above its height
  screen.drawFilledCircle(shot.shotX, y, 5.0f, shotColour, shotColour, -3);
  // The step that leaves the screen still tests for a hit below.
  if (shot.shotX > 320) shot.shotActive = 0;

  CurrentObject& object = play.object;
  if (object.objectActive < 1) return;
  const int kindNumber = object.objectKind;
  if (kindNumber < 1 || kindNumber > kindCount) return;
  const Kind& kind = kindTable[static_cast<std::size_t>(kindNumber)];
  // One-sided on purpose: an object the shot has already overtaken still meets it.
  const bool reached = object.objectX - shot.shotX - 36 <= 10;
  const bool hit = reached && kind.shotProof == 0 &&
                   std::abs(shot.shotHeight - object.objectHeight) <= heightReach &&
                   shot.shotHeight <= object.objectHeight + kind.bodyHeight;
  if (!hit) return;
  shot.shotActive = 0;
  play.score = pc::to16(play.score + 1);
  if (kind.wreckKind != 0) {
    object.objectKind = kind.wreckKind;
  } else {
    object.objectActive = 0;
  }
}

}  // namespace play
