#include "shell/controller_keys.h"

#include "shell/program.h"

namespace shell {
namespace {

using host::ControllerButton;
using pc::KeyText;

constexpr int slotShoot = 1, slotJump = 2, slotAccelerate = 3, slotDecelerate = 4;
constexpr int slotForward = 5, slotBack = 6, slotPause = 7;

// The press that gives a key code: one character below 128, else the character 0 and the scan
// code. Code 0 (an unbound slot) gives no press.
KeyText pressOfCode(int code) {
  if (code <= 0 || code > 255 + 128) return {};
  if (code < 128) return KeyText::character(static_cast<std::uint8_t>(code));
  return KeyText::extended(static_cast<std::uint8_t>(code - 128));
}

KeyText inGame(const Program& program, ControllerButton button) {
  auto bound = [&program](int slot) { return pressOfCode(program.settings.settingsTable[slot]); };
  switch (button) {
    case ControllerButton::A: return bound(slotJump);
    case ControllerButton::X: return bound(slotShoot);
    case ControllerButton::DpadLeft: return bound(slotBack);
    case ControllerButton::DpadRight: return bound(slotForward);
    case ControllerButton::LeftShoulder: return bound(slotDecelerate);
    case ControllerButton::RightShoulder: return bound(slotAccelerate);
    case ControllerButton::Start: return bound(slotPause);
    case ControllerButton::Back: return KeyText::character(27);
    default: return {};
  }
}

KeyText inScreens(ControllerButton button) {
  switch (button) {
    case ControllerButton::A:
    case ControllerButton::Start: return KeyText::character(13);
    case ControllerButton::Back: return KeyText::character(27);
    case ControllerButton::DpadUp: return KeyText::extended(72);
    case ControllerButton::DpadDown: return KeyText::extended(80);
    case ControllerButton::DpadLeft: return KeyText::extended(75);
    case ControllerButton::DpadRight: return KeyText::extended(77);
    default: return {};
  }
}

}  // namespace

KeyText keyForButton(const Program& program, ControllerButton button) {
  return program.gameRunning ? inGame(program, button) : inScreens(button);
}

}  // namespace shell
