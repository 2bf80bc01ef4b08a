/*
 * Translates a controller button into the key text a keyboard press would give, through one of two
 * button tables picked by whether game settings are passed. It keeps no state: bindings are read
 * anew on each call.
 */
#include "shell/controller_keys.h"

namespace shell {
namespace {

using host::ControllerButton;
using pc::KeyText;

KeyText inGame(const play::GameSettings& settings, ControllerButton button) {
  // The slot indexes boundKey directly, with no range check, so pass only slots that array holds.
  auto bound = [&settings](play::KeySlot slot) {
    return pc::pressOfCode(settings.boundKey[static_cast<std::size_t>(slot)]);
  };
  switch (button) {
    case ControllerButton::A: return bound(play::slotJump);
    case ControllerButton::X: return bound(play::slotShoot);
    case ControllerButton::DpadLeft: return bound(play::slotBackwardBurst);
    case ControllerButton::DpadRight: return bound(play::slotForwardBurst);
    case ControllerButton::LeftShoulder: return bound(play::slotDecelerate);
    case ControllerButton::RightShoulder: return bound(play::slotAccelerate);
    case ControllerButton::Start: return bound(play::slotPause);
    // Back gives Escape whatever the bindings are, so rebinding can't take it away.
    case ControllerButton::Back: return pc::pressOfCode(pc::escapeCode);
    default: return {};
  }
}

KeyText inScreens(ControllerButton button) {
  switch (button) {
    // A and Start share Enter here, while in a game they press the separate jump and pause keys.
    case ControllerButton::A:
    case ControllerButton::Start: return pc::pressOfCode(pc::enterCode);
    case ControllerButton::Back: return pc::pressOfCode(pc::escapeCode);
    case ControllerButton::DpadUp: return pc::pressOfCode(pc::upCode);
    case ControllerButton::DpadDown: return pc::pressOfCode(pc::downCode);
    case ControllerButton::DpadLeft: return pc::pressOfCode(pc::leftCode);
    case ControllerButton::DpadRight: return pc::pressOfCode(pc::rightCode);
    default: return {};
  }
}

}  // namespace

KeyText keyForButton(const play::GameSettings* game, ControllerButton button) {
  return game != nullptr ? inGame(*game, button) : inScreens(button);
}

}  // namespace shell
