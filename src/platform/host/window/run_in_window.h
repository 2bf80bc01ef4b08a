#pragma once
// Running the program in a desktop window (SDL2): the window's settings and the call that serves
// the window while the game runs on its own thread. SDL types stay inside the window's own files;
// the rest of the program sees only host::Backend.

#include <functional>
#include <optional>
#include <string>

#include "platform/host/backend.h"
#include "platform/host/script.h"

namespace host {

// How pictures reach the display: left to choose (through the graphics card where it draws GL
// itself, else cpu), built by the processor straight into the window's own pixels, or enlarged
// by the graphics card (whatever draws its GL, Mesa's software GL included).
enum class Presenting { automatic, cpu, gpu };

struct WindowSettings {
  int scale = 0;           // whole-number zoom of the 320 x 240 (4:3) picture; 0 fits the desktop
  bool keepAspect = true;  // each pixel 1.2 times as tall as wide
  bool fullscreen = false;
  bool vsync = true;
  Presenting presenting = Presenting::automatic;
  // Where Print Screen saves its pictures; empty: the current folder.
  std::string picturesFolder;
  // Plays a script back in the window: its presses replace the live keys (closing the window
  // still ends the program), and the program ends when it waits for a key after the last line.
  std::optional<Script> replay;
};

// Runs `game` on a thread of its own with a window back end, while the calling (main) thread
// serves the window: events, presentation, the 70.086 Hz retrace tick. Returns the exit status
// `game` returned; the other ways out (window closed, fatalStop) end the process themselves.
int runInWindow(const WindowSettings& settings, const std::function<int(Backend&)>& game);

}  // namespace host
