#include "platform/host/window/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(ZOOMRATH_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define ZOOMRATH_HAS_X11 1
#endif

namespace host {

#if defined(ZOOMRATH_HAS_X11)
namespace {

struct XWindow {
  Display* display = nullptr;
  Window window = 0;
};

XWindow xWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}

// A window manager that follows the common desktop conventions names its own window on the root.
bool managed(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool found = status == Success && data != nullptr && count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

int onXError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.data1 = windowLostMark;
    SDL_PushEvent(&close);
  }
  return 0;
}

int onLostDisplay(Display*) {
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

void followFullscreen(SDL_Window* window, bool fullscreen, const WindowedPlace& windowed) {
  const XWindow x = xWindowOf(window);
  if (x.display == nullptr || managed(x.display)) return;
  if (fullscreen) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    XMoveResizeWindow(x.display, x.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(x.display, x.window);
  } else if (windowed.width > 0 && windowed.height > 0) {
    XMoveResizeWindow(x.display, x.window, windowed.x, windowed.y,
                      static_cast<unsigned>(windowed.width), static_cast<unsigned>(windowed.height));
  }
  XFlush(x.display);
}

bool glOnlyInSoftware(SDL_Window* window) {
  const XWindow x = xWindowOf(window);
  if (x.display == nullptr) return false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(x.display, extension, &opcode, &event, &error)) return false;
  }
  return true;
}

void takeXFailuresAsClose() {
  if (SDL_GetCurrentVideoDriver() == nullptr || SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
    return;
  }
  XSetErrorHandler(onXError);
  XSetIOErrorHandler(onLostDisplay);
}

#else

void followFullscreen(SDL_Window*, bool, const WindowedPlace&) {}
bool glOnlyInSoftware(SDL_Window*) { return false; }
void takeXFailuresAsClose() {}

#endif

}  // namespace host
