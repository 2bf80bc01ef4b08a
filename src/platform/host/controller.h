#pragma once
// The buttons of a game controller that the game listens to. A press becomes a key press, chosen
// by the program (shell/controller_keys.h), so that every rule of key reading holds for it.

namespace host {

enum class ControllerButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

}  // namespace host
