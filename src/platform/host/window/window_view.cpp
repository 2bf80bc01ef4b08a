#include "platform/host/window/window_view.h"

#include <SDL.h>

namespace host {

WindowView::WindowView(const WindowSettings& settings)
    : settings_(settings), argb_(new std::uint32_t[pc::pageWidth * pc::pageHeight]) {}

WindowView::~WindowView() {
  close();
}

bool WindowView::open() {
  const bool aspect = settings_.keepAspect;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop = {0, 1280, 1024, 0, nullptr};
  const int scale = chooseScale(settings_.scale, desktop.w, desktop.h, aspect);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             pc::pageWidth * scale, logicalHeight(aspect) * scale, flags);
  if (window_ == nullptr) return false;
  SDL_SetWindowMinimumSize(window_, pc::pageWidth, pc::pageHeight);
  const Uint32 vsync = settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return false;
  fullscreen_ = settings_.fullscreen;
  return true;
}

void WindowView::show() {
  if (window_ == nullptr || shown_) return;
  SDL_ShowWindow(window_);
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

void WindowView::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
}

void WindowView::dropTextures() {
  if (page_ != nullptr) SDL_DestroyTexture(page_);
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  page_ = enlarged_ = nullptr;
}

void WindowView::present(const Picture& picture) {
  if (page_ == nullptr) {
    page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              pc::pageWidth, pc::pageHeight);
    if (page_ == nullptr) return;
    SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
  }
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    const pc::Rgb c = picture.palette[i];
    colours[i] = 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
  }
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    argb_[i] = colours[picture.pixels[i] & 15];
  }
  SDL_UpdateTexture(page_, nullptr, argb_.get(), pc::pageWidth * 4);

  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const PictureLayout layout = layoutPicture(outputWidth, outputHeight, settings_.keepAspect);
  const SDL_Rect destination{layout.destination.x, layout.destination.y, layout.destination.width,
                             layout.destination.height};
  SDL_Texture* shown = enlarge(layout);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &destination);
  SDL_RenderPresent(renderer_);
}

// The page enlarged nearest-neighbour by the layout's whole multiples, for the smooth last step;
// the page itself (then drawn nearest-neighbour) when the renderer has no target textures.
SDL_Texture* WindowView::enlarge(const PictureLayout& layout) {
  const int width = pc::pageWidth * layout.multipleX;
  const int height = pc::pageHeight * layout.multipleY;
  if (enlarged_ != nullptr && (width != enlargedWidth_ || height != enlargedHeight_)) {
    SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
  }
  if (enlarged_ == nullptr && SDL_RenderTargetSupported(renderer_)) {
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
    if (enlarged_ != nullptr) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlargedWidth_ = width;
    enlargedHeight_ = height;
  }
  if (enlarged_ == nullptr || SDL_SetRenderTarget(renderer_, enlarged_) != 0) return page_;
  SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
  return enlarged_;
}

}  // namespace host
