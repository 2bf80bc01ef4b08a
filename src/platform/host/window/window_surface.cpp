/*
 * Draws the picture with the processor straight onto the window's SDL surface and sends the
 * changed parts to the display. Each call fetches the surface, finds the picture's place in it and
 * lets the builder write there, or into a staging buffer that is then converted when the surface
 * has another pixel format. The builder reports the rectangles it wrote, and these limit both the
 * conversion and the window update. A new surface or a caller's request for the whole picture
 * clears the bars and makes the builder forget its earlier output.
 */
#include "platform/host/window/window_surface.h"

#include <SDL.h>

#include <cstddef>

#include "platform/host/picture_layout.h"

namespace host {

namespace {

// The builder's own pixel layout, which a surface of this format takes as it is.
bool takesBuiltPixels(const SDL_PixelFormat& format) {
  // The alpha mask is not compared, so 32-bit surfaces with and without alpha both qualify.
  return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000u && format.Gmask == 0xFF00u &&
         format.Bmask == 0xFFu;
}

}  // namespace

bool SurfacePresenter::present(SDL_Window* window, const pc::Page& pixels,
                               const pc::Palette& palette, bool keepAspect, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  // SDL replaces the surface when the window is resized, and the new one holds nothing drawn
  // earlier, so partial updates would leave gaps.
  if (surface->pixels != surfacePixels_ || surface->w != surfaceWidth_ ||
      surface->h != surfaceHeight_) {
    whole = true;
    surfacePixels_ = surface->pixels;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
  }
  const PictureLayout layout = layoutPicture(surface->w, surface->h, keepAspect);
  const PixelRect& place = layout.destination;
  // A window with no room for the picture counts as success, not as a failed surface.
  if (place.width <= 0 || place.height <= 0) return true;
  builder_.prepare(place.width, place.height, layout.multipleX, layout.multipleY);
  if (whole) {
    // Only the bars beside the picture are cleared: the picture covers the rest.
    const int right = place.x + place.width, bottom = place.y + place.height;
    // For a picture of 1440 x 1080 at x 240 in a 1920 x 1080 surface, the side bars are 240 wide;
    // the upper and lower ones have no height and are skipped.
    const SDL_Rect bars[4] = {{0, 0, place.x, surface->h},
                              {right, 0, surface->w - right, surface->h},
                              {place.x, 0, place.width, place.y},
                              {place.x, bottom, place.width, surface->h - bottom}};
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    builder_.forget();
  }
  const bool direct = takesBuiltPixels(*surface->format);
  auto* const corner = static_cast<std::uint8_t*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(place.y) * surface->pitch +
                       static_cast<std::ptrdiff_t>(place.x) * surface->format->BytesPerPixel;
  const std::vector<PixelRect>* written = nullptr;
  if (direct) {
    written = &builder_.update(pixels, palette, corner, surface->pitch);
  } else {
    const std::size_t size = static_cast<std::size_t>(place.width) * place.height;
    // A buffer filled anew no longer holds the last picture, so the builder must not count on it.
    if (staging_.size() != size) {
      staging_.assign(size, 0);
      builder_.forget();
    }
    const int pitch = place.width * 4;
    written =
        &builder_.update(pixels, palette, reinterpret_cast<std::uint8_t*>(staging_.data()), pitch);
    for (const PixelRect& rect : *written) {
      // SDL's RGB888 is a 32-bit format with an unused top byte, the layout that takesBuiltPixels
      // looks for.
      SDL_ConvertPixels(rect.width, rect.height, SDL_PIXELFORMAT_RGB888,
                        staging_.data() + static_cast<std::size_t>(rect.y) * place.width + rect.x,
                        pitch, surface->format->format,
                        corner + static_cast<std::ptrdiff_t>(rect.y) * surface->pitch +
                            static_cast<std::ptrdiff_t>(rect.x) * surface->format->BytesPerPixel,
                        surface->pitch);
    }
  }
  // The bars are not among the builder's rectangles, so a whole redraw has to update the entire
  // window.
  if (whole) return SDL_UpdateWindowSurface(window) == 0;
  if (written->empty()) return true;
  std::vector<SDL_Rect> rects;
  rects.reserve(written->size());
  for (const PixelRect& rect : *written) {
    // The builder counts from the picture's corner, the window from its own: with the picture at x
    // 240, a rectangle at x 10 is updated at 250.
    rects.push_back({place.x + rect.x, place.y + rect.y, rect.width, rect.height});
  }
  return SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) == 0;
}

}  // namespace host
