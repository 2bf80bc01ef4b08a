#include "platform/host/window/window_view.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

WindowView::WindowView(const WindowSettings& settings)
    : settings_(settings) {}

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
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  enlarged_ = nullptr;
}

void WindowView::present(const Picture& picture) {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const PictureLayout layout = layoutPicture(outputWidth, outputHeight, settings_.keepAspect);
  const int multipleX = std::min(layout.multipleX, maxTextureSide_ / pc::pageWidth);
  const int multipleY = std::min(layout.multipleY, maxTextureSide_ / pc::pageHeight);
  if (!fillEnlarged(picture, multipleX, multipleY)) return;
  const SDL_Rect destination{layout.destination.x, layout.destination.y, layout.destination.width,
                             layout.destination.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, enlarged_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

// The two steps of the picture's look are a nearest-neighbour enlargement by whole multiples and
// a smooth scaling of that to the window. The first is done here, straight into the texture, so
// that the renderer has one drawing to do; on a software renderer a second pass through a target
// texture costs more than the whole of the rest.
bool WindowView::fillEnlarged(const Picture& picture, int multipleX, int multipleY) {
  const int width = pc::pageWidth * multipleX;
  const int height = pc::pageHeight * multipleY;
  if (width != enlargedWidth_ || height != enlargedHeight_) dropTextures();
  if (enlarged_ == nullptr) {
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
    if (enlarged_ == nullptr) return false;
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlargedWidth_ = width;
    enlargedHeight_ = height;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(enlarged_, nullptr, &pixels, &pitch) != 0) return false;
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    const pc::Rgb c = picture.palette[i];
    colours[i] = 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
  }
  auto* const rows = static_cast<std::uint8_t*>(pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < pc::pageHeight; ++y) {
    auto* const first = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::size_t>(y * multipleY) * pitch);
    const std::uint8_t* source = picture.pixels.data() + y * pc::pageWidth;
    std::uint32_t* out = first;
    for (int x = 0; x < pc::pageWidth; ++x) {
      const std::uint32_t colour = colours[source[x] & 15];
      for (int copy = 0; copy < multipleX; ++copy) *out++ = colour;
    }
    for (int copy = 1; copy < multipleY; ++copy) {
      std::memcpy(rows + static_cast<std::size_t>(y * multipleY + copy) * pitch, first, rowBytes);
    }
  }
  SDL_UnlockTexture(enlarged_);
  return true;
}

}  // namespace host
