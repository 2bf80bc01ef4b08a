#pragma once
// Game controllers in the window, served by the main thread: the pads plugged in, and their
// buttons in the game's terms. Included by SDL code only, so it names SDL's types directly.

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/host/controller.h"

namespace host {

// Controllers are welcome but not needed: without SDL's subsystem for them the keyboard still
// plays. The pads stay open until SDL_Quit.
class WindowControllers {
 public:
  // Starts SDL's subsystem for them, after which SDL reports every pad already plugged in as
  // added; the scan for them is left until the first picture is on the screen.
  void start();
  // SDL_CONTROLLERDEVICEADDED (the device index); ignored before start().
  void added(int device);
  // SDL_CONTROLLERDEVICEREMOVED (the instance id).
  void removed(SDL_JoystickID which);

 private:
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
};

// The game's button for one of SDL's; none for a button the game has no use for.
std::optional<ControllerButton> controllerButtonOf(Uint8 button);

}  // namespace host
