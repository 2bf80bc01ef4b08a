#pragma once
// The picture built by the processor straight into the window's own pixels: SDL's window
// surface, which on X is an image in memory shared with the X server (MIT-SHM), so that the
// server copies the picture into what it shows and nobody copies it before. Only what changed is
// handed to the display: after a resize, an expose or the first picture the whole window, the
// bars with it; after that only the rows of the picture that show page rows which changed.
// Used from the main thread only.

#include <cstdint>
#include <vector>

#include "platform/host/window/picture_builder.h"
#include "platform/pc/screen/screen.h"

struct SDL_Window;

namespace host {

class SurfacePresenter {
 public:
  // Draws the page through the palette into the window's surface and hands the display what
  // changed since the last picture (the whole window when `whole`). False when SDL gives the
  // window no surface (SDL_GetError tells why).
  bool present(SDL_Window* window, const pc::Page& pixels, const pc::Palette& palette,
               bool keepAspect, bool whole);

 private:
  PictureBuilder builder_;
  // The surface the last picture went into: another one (after a resize) is drawn whole.
  const void* surfacePixels_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  // For a surface whose pixels are not 0x00RRGGBB: the picture is built here and the rows
  // written are converted into the surface.
  std::vector<std::uint32_t> staging_;
};

}  // namespace host
