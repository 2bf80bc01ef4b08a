#pragma once
// What SDL leaves undone on an X display: a full screen when no window manager is there to make
// one, and a window destroyed or a display lost from outside taken as the window closed. Does
// nothing on other video drivers.

struct SDL_Window;
union SDL_Event;

namespace host {

// Called after SDL has put the window into full screen or out of it. A window manager makes the
// full screen itself; without one the X window keeps its size while SDL believes it covers the
// screen, so this moves and sizes it to what SDL believes: the display's bounds within the screen
// as it is now, or `windowed` (x, y, width, height) coming back.
struct WindowedPlace {
  int x = 0, y = 0, width = 0, height = 0;
};
void followFullscreen(SDL_Window* window, bool fullscreen, const WindowedPlace& windowed);

// Without a window manager nobody else makes the full screen follow a change of the screen's size
// (xrandr): from now on the X server reports them, and screenSizeChanged finds the reports among
// SDL's events. Does nothing where a window manager is there.
void watchScreenSize(SDL_Window* window);
bool screenSizeChanged(const SDL_Event& event);

// Where the window is and how large, to come back to from full screen. Without a window manager
// it is asked of the X server itself, which has carried out every earlier move in order: SDL's
// own copy follows the server's reports and lags behind toggles in quick succession. Elsewhere
// it is SDL's.
WindowedPlace placeOf(SDL_Window* window);

// True when the window is on an X display that offers no direct rendering (none of DRI3, DRI2
// or NVIDIA's GLX): GL there can only be drawn by the processor, and is not worth loading.
bool glOnlyInSoftware(SDL_Window* window);

// From now on an X error about a window or drawable (the window was destroyed by another client)
// asks the program to end as a closed window does, with status 0: it queues a window close event
// whose data1 is windowLostMark. SDL_Quit must then be left out, because it puts the X library's
// own handler back before the last errors about the lost window arrive, and that one ends the
// process with status 1. A lost connection to the display ends the process with status 0 after
// flushing the output files.
inline constexpr int windowLostMark = 0x4C6F7374;
void takeXFailuresAsClose();

}  // namespace host
