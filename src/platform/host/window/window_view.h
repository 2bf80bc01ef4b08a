#pragma once
// The desktop window and its drawing (SDL), used by the window back end from the main thread
// only. SDL's types are only named here, so that this header needs no SDL.

#include <cstdint>

#include "platform/host/picture_layout.h"
#include "platform/host/window/run_in_window.h"
#include "platform/host/window/window_gpu.h"
#include "platform/host/window/window_surface.h"
#include "platform/host/window/x11_window.h"
#include "platform/pc/screen/screen.h"

struct SDL_Window;

namespace host {

inline constexpr char windowTitle[] = "Zoomrath Quarn II";

// What the window shows: the visible page and the palette it is seen through.
struct Picture {
  pc::Page pixels{};
  pc::Palette palette{};
};

class WindowView {
 public:
  explicit WindowView(const WindowSettings& settings);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Open and shown to the player.
  bool isOpen() const { return window_ != nullptr && shown_; }
  // Opens the window at the size the settings ask for; false (SDL_GetError tells why) when the
  // desktop refuses. Chooses how pictures reach the display: through the graphics card where
  // the settings ask for it or, left to choose, where the card draws GL itself; else built by
  // the processor straight into the window's own pixels.
  // Creates the window (and its renderer) hidden: making a GL context can take a good part of
  // the start-up time, so it is done while the game thread starts, and show() then only maps it.
  bool open();
  void show();
  bool isCreated() const { return window_ != nullptr; }
  void close();
  void toggleFullscreen();
  // The screen changed its size: a full screen made without a window manager follows it.
  void followScreen();
  // A window made larger than the largest (by a window manager that ignores the limit, or with
  // none) is brought back to it.
  void keepWithinLimits();
  // After a lost rendering device every texture must be made anew.
  void dropTextures();
  // Shows the picture letterboxed in the whole window: all of it, bars too, when `whole` (the
  // window was resized or exposed), else what changed since the last picture.
  void present(const Picture& picture, bool whole);

 private:
  const WindowSettings& settings_;
  SDL_Window* window_ = nullptr;
  GpuPresenter gpu_;
  SurfacePresenter surface_;
  bool fullscreen_ = false;
  WindowedPlace windowed_;  // where the window goes back to from full screen
  bool shown_ = false;
};

}  // namespace host
