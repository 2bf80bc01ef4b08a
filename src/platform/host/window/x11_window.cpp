/*
 * Goes past SDL to the X display and window beneath it, through the handles that xWindowOf
 * borrows. Moving, measuring and watching are done on X only when managed finds no window manager;
 * otherwise they do nothing or fall back to SDL's answer. A place taken by placeOf before full
 * screen is what followFullscreen later restores, and screenSizeChanged has root reports to find
 * only after watchScreenSize has asked for them. A build without X gets the plain bodies at the
 * end.
 */
#include "platform/host/window/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(ZOOMRATH_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define ZOOMRATH_HAS_X11 1
#endif

namespace host {

namespace {

WindowedPlace sdlPlaceOf(SDL_Window* window) {
  WindowedPlace place;
  SDL_GetWindowPosition(window, &place.x, &place.y);
  SDL_GetWindowSize(window, &place.width, &place.height);
  return place;
}

}  // namespace

#if defined(ZOOMRATH_HAS_X11)
namespace {

// A null display means the window is not on X; callers test that before any X call. The connection
// stays SDL's and is not closed here.
struct XWindow {
  Display* display = nullptr;
  Window window = 0;
};

XWindow xWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL refuses the query unless the caller states the version it was built with.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}

// A window manager that follows the common desktop conventions names its own window on the root.
bool managed(Display* display) {
  // True means look up without creating: None shows that no client has ever named this atom.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data);
  const bool found = status == Success && data != nullptr && count == 1;
  // Xlib may allocate data even for an empty property, so it is freed whatever was found.
  if (data != nullptr) XFree(data);
  return found;
}

// Runs inside Xlib, where no X request may be made, so it only queues an event. Returning lets the
// program carry on; other errors are dropped.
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

// Xlib ends the process itself if this returns. _Exit skips exit handlers and destructors, which
// might use the dead connection, and need not flush, hence the flush first.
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
    // SDL's bounds follow the display's mode, which a change of the screen's size alone (xrandr
    // --fb) leaves as it was: the screen itself bounds them.
    Window root = 0;
    int rootX = 0, rootY = 0;
    unsigned rootWidth = 0, rootHeight = 0, border = 0, depth = 0;
    if (XGetGeometry(x.display, DefaultRootWindow(x.display), &root, &rootX, &rootY, &rootWidth,
                     &rootHeight, &border, &depth) != 0) {
      // With x 0, width 1280 and a root 1024 wide this gives 1024; with x 1280 it would give -256,
      // so 1 is used, as X rejects a size of zero.
      bounds.w = std::max(1, std::min(bounds.x + bounds.w, static_cast<int>(rootWidth)) - bounds.x);
      bounds.h =
          std::max(1, std::min(bounds.y + bounds.h, static_cast<int>(rootHeight)) - bounds.y);
    }
    XMoveResizeWindow(x.display, x.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(x.display, x.window);
  } else if (windowed.width > 0 && windowed.height > 0) {
    // A place never recorded has zero size and leaves the window as it is.
    XMoveResizeWindow(x.display, x.window, windowed.x, windowed.y,
                      static_cast<unsigned>(windowed.width),
                      static_cast<unsigned>(windowed.height));
  }
  // Done before SDL's next look at the window, so that what it reads back is the new place.
  XSync(x.display, False);
}

void watchScreenSize(SDL_Window* window) {
  const XWindow x = xWindowOf(window);
  if (x.display == nullptr || managed(x.display)) return;
  // Added to what this connection already asks of the root window (SDL's own property changes).
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x.display, DefaultRootWindow(x.display), &attributes) == 0) return;
  // XSelectInput replaces this client's whole mask for the window, so the old bits must be passed
  // again.
  XSelectInput(x.display, DefaultRootWindow(x.display),
               attributes.your_event_mask | StructureNotifyMask);
  // SDL keeps raw system events off by default.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool screenSizeChanged(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  // The window's own moves arrive as ConfigureNotify too; only the root's count.
  return x.type == ConfigureNotify &&
         x.xconfigure.window == DefaultRootWindow(x.xconfigure.display);
}

WindowedPlace placeOf(SDL_Window* window) {
  const XWindow x = xWindowOf(window);
  if (x.display != nullptr && !managed(x.display)) {
    Window root = 0;
    int left = 0, top = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // Geometry is relative to the parent, which is the root only while no window manager has put a
    // frame around the window.
    if (XGetGeometry(x.display, x.window, &root, &left, &top, &width, &height, &border, &depth) !=
        0) {
      return {left, top, static_cast<int>(width), static_cast<int>(height)};
    }
  }
  return sdlPlaceOf(window);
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

// Needs SDL's video started, since the driver's name is null before that.
void takeXFailuresAsClose() {
  if (SDL_GetCurrentVideoDriver() == nullptr ||
      SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
    return;
  }
  XSetErrorHandler(onXError);
  XSetIOErrorHandler(onLostDisplay);
}

#else

void followFullscreen(SDL_Window*, bool, const WindowedPlace&) {}
WindowedPlace placeOf(SDL_Window* window) {
  return sdlPlaceOf(window);
}
void watchScreenSize(SDL_Window*) {}
bool screenSizeChanged(const SDL_Event&) {
  return false;
}
bool glOnlyInSoftware(SDL_Window*) {
  return false;
}
void takeXFailuresAsClose() {}

#endif

}  // namespace host
