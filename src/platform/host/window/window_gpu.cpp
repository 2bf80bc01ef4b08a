/*
 * Draws the page in two passes through an SDL renderer that this class owns. A successful open
 * comes first, since present returns false without a renderer, and a refused open leaves the
 * presenter closed. Both textures are made on demand inside present, so dropTextures may be called
 * between frames and the next present builds them again. The page texture is filled again only
 * when pixels or palette change, while the enlarged one is remade when its multiples change.
 */
#include "platform/host/window/window_gpu.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "platform/host/picture_layout.h"
#include "platform/host/window/x11_window.h"

namespace host {

namespace {

// True for an OpenGL (or OpenGL ES) renderer whose GL is drawn by the processor.
bool rasterisesOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  // Comparing six letters also accepts the names of SDL's OpenGL ES renderers, which begin the
  // same way.
  if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int glRenderer = 0x1F01;
  // glGetString answers for the current context, so this runs right after the renderer, and with
  // it its context, has been created.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // An unanswered question counts as a real card: only a name that matches the list below refuses
  // the renderer.
  if (getString == nullptr) return false;
  const auto* name = reinterpret_cast<const char*>(getString(glRenderer));
  if (name == nullptr) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (SDL_strstr(name, software) != nullptr) return true;
  }
  return false;
}

}  // namespace

GpuPresenter::~GpuPresenter() {
  close();
}

bool GpuPresenter::open(SDL_Window* window, bool vsync, bool onlyRealGpu) {
  close();
  // Asked before SDL_CreateRenderer, because creating the renderer may already load GL.
  if (onlyRealGpu && glOnlyInSoftware(window)) return false;
  const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                       (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window, -1, flags);
  if (renderer_ == nullptr) return false;
  SDL_RendererInfo info{};
  if ((onlyRealGpu && rasterisesOnTheCpu(renderer_)) || !SDL_RenderTargetSupported(renderer_) ||
      SDL_GetRendererInfo(renderer_, &info) != 0) {
    close();
    return false;
  }
  // 4096 is the upper bound even where the card allows more. A reported size of 0 means that the
  // renderer states no limit, so it must not enter the minimum.
  maxTextureSide_ = 4096;
  if (info.max_texture_width > 0 && info.max_texture_height > 0) {
    maxTextureSide_ = std::min({maxTextureSide_, info.max_texture_width, info.max_texture_height});
  }
  return true;
}

void GpuPresenter::close() {
  // Destroying a renderer also frees its textures, so they go first; the other way round their
  // pointers would dangle.
  dropTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void GpuPresenter::dropTextures() {
  if (page_ != nullptr) SDL_DestroyTexture(page_);
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  page_ = nullptr;
  enlarged_ = nullptr;
  // A new texture has no defined contents, so the next present must upload even an unchanged
  // picture.
  pageValid_ = false;
}

bool GpuPresenter::present(const pc::Page& pixels, const pc::Palette& palette, bool keepAspect) {
  if (renderer_ == nullptr) return false;
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const PictureLayout layout = layoutPicture(outputWidth, outputHeight, keepAspect);
  // The multiples within the largest texture: beyond it the smoothing does the rest.
  const int multipleX = std::max(1, std::min(layout.multipleX, maxTextureSide_ / pc::pageWidth));
  // At a limit of 4096 the width stops at 12 times (3840) and the height at 20 times (4000). The
  // lower bound of 1 keeps the texture at page size or more when the window is smaller than the
  // page.
  const int multipleY = std::max(1, std::min(layout.multipleY, maxTextureSide_ / pc::pageHeight));
  const int width = pc::pageWidth * multipleX, height = pc::pageHeight * multipleY;
  // Only the enlarged texture depends on the window's size; the page texture and its contents
  // stay.
  if (enlarged_ != nullptr && (width != enlargedWidth_ || height != enlargedHeight_)) {
    SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
  }
  // No alpha in use: the textures are copied, not blended.
  if (page_ == nullptr) {
    page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              pc::pageWidth, pc::pageHeight);
    if (page_ == nullptr) return false;
    SDL_SetTextureBlendMode(page_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
    pageValid_ = false;
  }
  if (enlarged_ == nullptr) {
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
    if (enlarged_ == nullptr) return false;
    SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlargedWidth_ = width;
    enlargedHeight_ = height;
  }
  // Both are compared because a palette change alone alters every texel that uses the changed
  // colour.
  if (!pageValid_ || pixels != uploaded_ || palette != uploadedPalette_) {
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(page_, nullptr, &locked, &pitch) != 0) return false;
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
      const pc::Rgb c = palette[static_cast<std::size_t>(i)];
      // Packed as ARGB8888 with full alpha: red 170, green 85, blue 0 becomes 0xFFAA5500.
      colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 |
                   static_cast<std::uint32_t>(c.g) << 8 | c.b;
    }
    for (int y = 0; y < pc::pageHeight; ++y) {
      // The pitch counts bytes and may exceed four times the width, so each row starts from the
      // byte address.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) + y * pitch);
      const std::uint8_t* source = pixels.data() + y * pc::pageWidth;
      // The mask keeps the index inside the 16 colours whatever the upper bits of the page byte
      // hold.
      for (int x = 0; x < pc::pageWidth; ++x) row[x] = colours[source[x] & 15];
    }
    SDL_UnlockTexture(page_);
    // Recorded only after the upload: when the lock fails, the old record still differs and the
    // next call tries again.
    uploaded_ = pixels;
    uploadedPalette_ = palette;
    pageValid_ = true;
  }
  // The enlarged texture is drawn anew each time: a lost render target keeps nothing.
  if (SDL_SetRenderTarget(renderer_, enlarged_) != 0) return false;
  SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
  // Back to the window before clearing, so that the black fills the bars around the picture and
  // not the enlarged texture.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const PixelRect& place = layout.destination;
  const SDL_Rect destination{place.x, place.y, place.width, place.height};
  SDL_RenderCopy(renderer_, enlarged_, nullptr, &destination);
  SDL_RenderPresent(renderer_);
  return true;
}

}  // namespace host
