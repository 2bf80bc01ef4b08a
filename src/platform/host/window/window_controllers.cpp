// Opening and closing game controllers as SDL reports them, and their buttons by name.
#include "platform/host/window/window_controllers.h"

namespace host {

void WindowControllers::start() {
  // SDL returns 0 on success, so a failed start leaves the flag false and added() keeps ignoring
  // pads; nothing is reported to the caller.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void WindowControllers::added(int device) {
  if (!started_) return;
  // A pad that SDL cannot open gives null and is left out of the map, so its later removal finds
  // nothing to close.
  if (SDL_GameController* pad = SDL_GameControllerOpen(device)) {
    // Keyed by instance id, not by `device`: the index is only a position in SDL's current list
    // and can shift as pads come and go, while the removal event carries the instance id.
    open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
  }
}

void WindowControllers::removed(SDL_JoystickID which) {
  if (const auto it = open_.find(which); it != open_.end()) {
    // Closed before the erase, because the map entry holds the pointer and `it` is invalid
    // afterwards.
    SDL_GameControllerClose(it->second);
    open_.erase(it);
  }
}

std::optional<ControllerButton> controllerButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::DpadRight;
    // The guide button and the stick clicks, for example, end here.
    default: return std::nullopt;
  }
}

}  // namespace host
