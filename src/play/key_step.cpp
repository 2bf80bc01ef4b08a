/*
 * Turns at most one waiting key press per frame into an action on the rider, the shot or the
 * session. The press becomes a key code, which is compared with Escape first and then with the
 * player's bindings.
 */
#include "play/key_step.h"

#include "platform/pc/keyboard/keyboard.h"
#include "platform/pc/keyboard/keys.h"
#include "play/rider.h"
#include "play/shot.h"

namespace play {

namespace {

void act(PlayState& play, int slot, pc::Keyboard& keyboard) {
  switch (slot) {
    case slotShoot: startShot(play.shot, play.rider); break;
    case slotJump: startJump(play.rider); break;
    case slotAccelerate: speedUp(play.rider); break;
    case slotDecelerate: slowDown(play.rider); break;
    case slotForwardBurst: burstForward(play.rider); break;
    case slotBackwardBurst: burstBack(play.rider); break;
    case slotPause: pauseGame(keyboard); break;
    default: break;
  }
}

}  // namespace

int keyStep(PlayState& play, const GameSettings& settings, pc::Keyboard& keyboard) {
  const pc::KeyText text = pc::upperCased(keyboard.readKey());
  if (text.empty()) return -1;
  // A held key fills the buffer with repeats; dropping the one behind keeps a game to one
  // action per frame.
  keyboard.readKey();
  const pc::KeyCode code = pc::keyCodeOf(text);
  // Tested before the bindings, so a slot bound to Escape never gets its action.
  if (code == pc::escapeCode) {
    play.session.endState = 2;
    return code;
  }
  // Starts at 1 because index 0 holds no binding. If shoot and jump share a code, shoot is found
  // first and jump is never reached.
  for (int slot = 1; slot <= keySlotCount; ++slot) {
    if (settings.boundKey[static_cast<std::size_t>(slot)] == code) {
      act(play, slot, keyboard);
      break;
    }
  }
  return code;
}

void pauseGame(pc::Keyboard& keyboard) {
  keyboard.waitAnyKey();
}

}  // namespace play
