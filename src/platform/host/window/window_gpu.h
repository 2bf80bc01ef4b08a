#pragma once
// The picture enlarged by the graphics card: the 320 x 200 page goes up as a texture, is drawn
// nearest-neighbour into a texture of its whole multiples and that is drawn smoothed (bilinear)
// into its place in the window, the very look the processor's picture builder gives. Worth it
// only where the card draws GL itself: Mesa's software GL (llvmpipe, softpipe, swrast) spends
// the processor on every output pixel twice over. Used from the main thread only.

#include "platform/pc/screen/screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

class GpuPresenter {
 public:
  GpuPresenter() = default;
  ~GpuPresenter();
  GpuPresenter(const GpuPresenter&) = delete;
  GpuPresenter& operator=(const GpuPresenter&) = delete;

  // Makes the window's renderer. With `onlyRealGpu`, refuses (false) where GL would be drawn by
  // the processor: an X display without direct rendering, where GL is not even loaded, or a GL
  // that names itself a software rasteriser. Also false where SDL has no accelerated renderer
  // that can draw into a texture.
  bool open(SDL_Window* window, bool vsync, bool onlyRealGpu);
  bool isOpen() const { return renderer_ != nullptr; }
  void close();
  // After a lost rendering device every texture must be made anew.
  void dropTextures();
  // Draws the picture letterboxed into the whole window and presents it (waiting for the
  // monitor's refresh when vsync is on); false when the renderer refuses a texture.
  bool present(const pc::Page& pixels, const pc::Palette& palette, bool keepAspect);

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* page_ = nullptr;      // the page through the palette, 320 x 200
  SDL_Texture* enlarged_ = nullptr;  // the page by whole multiples, drawn by the card
  int enlargedWidth_ = 0, enlargedHeight_ = 0;
  int maxTextureSide_ = 4096;
  // What page_ holds, so that an unchanged picture is not sent again.
  pc::Page uploaded_{};
  pc::Palette uploadedPalette_{};
  bool pageValid_ = false;
};

}  // namespace host
