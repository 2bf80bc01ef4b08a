#include "platform/host/window/window_view.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace host {

WindowView::WindowView(const WindowSettings& settings) : settings_(settings) {}

WindowView::~WindowView() {
  close();
}

bool WindowView::open() {
  const bool aspect = settings_.keepAspect;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop = {0, 1280, 1024, 0, nullptr};
  const int chosen = chooseScale(settings_.scale, desktop.w, desktop.h, aspect);
  SDL_Rect usable{0, 0, desktop.w, desktop.h};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, desktop.w, desktop.h};
  const int scale = fitScale(chosen, usable.w, usable.h, aspect);
  if (scale != chosen) {
    std::fprintf(stderr,
                 "zoomrath: a window of --scale %d (%d x %d) does not fit the screen's %d x %d; "
                 "it opens at --scale %d (%d x %d)\n",
                 chosen, pc::pageWidth * chosen, logicalHeight(aspect) * chosen, usable.w, usable.h,
                 scale, pc::pageWidth * scale, logicalHeight(aspect) * scale);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int width = pc::pageWidth * scale, height = logicalHeight(aspect) * scale;
  window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (window_ == nullptr) return false;
  windowed_ = {(desktop.w - width) / 2, (desktop.h - height) / 2, width, height};
  SDL_SetWindowMinimumSize(window_, pc::pageWidth, pc::pageHeight);
  SDL_SetWindowMaximumSize(window_, maxWindowWidth, maxWindowHeight);
  // GL drawn by the processor (Mesa's llvmpipe and kin, as on a machine without a graphics card
  // or in a virtual X server) costs several times the processor's own picture, most of it in
  // the smoothing; where the display offers no direct rendering GL is not even loaded.
  const Presenting how = settings_.presenting;
  if (how != Presenting::cpu &&
      !gpu_.open(window_, settings_.vsync, how == Presenting::automatic) &&
      how == Presenting::gpu) {
    std::fprintf(stderr,
                 "zoomrath: no renderer on the graphics card (%s); the processor builds the "
                 "picture\n",
                 SDL_GetError());
  }
  // The window's surface is then SDL's image of the window itself (on X shared with the server),
  // not a texture of a renderer of SDL's own.
  if (!gpu_.isOpen()) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window_) == nullptr) return false;
  }
  fullscreen_ = settings_.fullscreen;
  return true;
}

void WindowView::show() {
  if (window_ == nullptr || shown_) return;
  SDL_ShowWindow(window_);
  if (fullscreen_) followFullscreen(window_, true, windowed_);
  watchScreenSize(window_);
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
  shown_ = true;
}

void WindowView::close() {
  gpu_.close();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  surface_ = SurfacePresenter();
  shown_ = false;
}

void WindowView::keepWithinLimits() {
  if (window_ == nullptr || fullscreen_) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width > maxWindowWidth || height > maxWindowHeight) {
    SDL_SetWindowSize(window_, std::min(width, maxWindowWidth), std::min(height, maxWindowHeight));
  }
}

void WindowView::toggleFullscreen() {
  if (!fullscreen_) windowed_ = placeOf(window_);
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  followFullscreen(window_, fullscreen_, windowed_);
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
}

void WindowView::followScreen() {
  if (window_ != nullptr && fullscreen_) followFullscreen(window_, true, windowed_);
}

void WindowView::dropTextures() {
  gpu_.dropTextures();
}

void WindowView::present(const Picture& picture, bool whole) {
  if (gpu_.isOpen()) {
    gpu_.present(picture.pixels, picture.palette, settings_.keepAspect);
  } else {
    surface_.present(window_, picture.pixels, picture.palette, settings_.keepAspect, whole);
  }
}

}  // namespace host
