#include "platform/host/window/window_view.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace host {

namespace {

// True for an OpenGL renderer whose GL is drawn by the processor.
bool rasterisesOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int glRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const auto* name = reinterpret_cast<const char*>(getString(glRenderer));
  if (name == nullptr) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (SDL_strstr(name, software) != nullptr) return true;
  }
  return false;
}

}  // namespace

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
  // or in a virtual X server) costs several times what SDL's own software renderer does for this
  // one picture, most of it in the smooth scaling; that renderer, on the window's plain X
  // framebuffer rather than on a GL texture, costs least. Where the display offers no direct
  // rendering, GL is not even loaded; elsewhere the GL renderer says what it is.
  const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (driverChosen || !glOnlyInSoftware(window_)) {
    const Uint32 vsync = settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer_ != nullptr && !driverChosen && rasterisesOnTheCpu(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (renderer_ == nullptr) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0) {
    maxTextureSide_ = std::min({maxTextureSide_, info.max_texture_width, info.max_texture_height});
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
  dropTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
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
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void WindowView::present(const Picture& picture) {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const PictureLayout layout = layoutPicture(outputWidth, outputHeight, settings_.keepAspect);
  if (!fillPicture(picture, layout)) return;
  const PixelRect& place = layout.destination;
  // Only the bars beside the picture are cleared: the picture covers the rest.
  const int right = place.x + place.width, bottom = place.y + place.height;
  const SDL_Rect sides[4] = {{0, 0, place.x, outputHeight},
                             {right, 0, outputWidth - right, outputHeight},
                             {place.x, 0, place.width, place.y},
                             {place.x, bottom, place.width, outputHeight - bottom}};
  SDL_Rect bars[4];
  int barCount = 0;
  for (const SDL_Rect& side : sides) {
    if (side.w > 0 && side.h > 0) bars[barCount++] = side;
  }
  if (barCount > 0) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer_, bars, barCount);
  }
  const SDL_Rect destination{place.x, place.y, place.width, place.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

// The picture is built whole by the program, so that the renderer has one plain copy to do: a
// smooth scaling in SDL's software renderer, or any second pass through a texture there, costs
// several times the building. Only a place larger than the largest texture leaves the renderer
// some (smooth) enlarging of its own.
bool WindowView::fillPicture(const Picture& picture, const PictureLayout& layout) {
  const int width = std::min(layout.destination.width, maxTextureSide_);
  const int height = std::min(layout.destination.height, maxTextureSide_);
  if (width != textureWidth_ || height != textureHeight_) dropTextures();
  if (texture_ == nullptr) {
    // No alpha: a texture without it is copied, not blended.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    const bool whole = width == layout.destination.width && height == layout.destination.height;
    SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    textureWidth_ = width;
    textureHeight_ = height;
  }
  // The multiples as they were for the largest texture: the enlarged image within it.
  const int multipleX = std::max(1, std::min(layout.multipleX, width / pc::pageWidth));
  const int multipleY = std::max(1, std::min(layout.multipleY, height / pc::pageHeight));
  builder_.prepare(width, height, multipleX, multipleY);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
  builder_.build(picture.pixels, picture.palette, static_cast<std::uint8_t*>(pixels), pitch);
  SDL_UnlockTexture(texture_);
  return true;
}

}  // namespace host
