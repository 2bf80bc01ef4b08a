#include "platform/host/shown_picture.h"

#include <cstdint>
#include <cstring>

namespace host {

namespace {

// Compared eight pixels at a time: the C library's byte-by-byte memcmp (the WebAssembly build's)
// would cost the page as much as the game's frame, every frame.
bool samePixels(const pc::Page& a, const pc::Page& b) {
  static_assert(sizeof(pc::Page) % sizeof(std::uint64_t) == 0);
  for (std::size_t i = 0; i < a.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, sizeof x);
    std::memcpy(&y, b.data() + i, sizeof y);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool ShownPicture::takeIfChanged(const pc::Screen* screen) {
  if (screen == nullptr || !screen->inGraphicsMode()) return false;
  const pc::Page& page = screen->visiblePage();
  const pc::Palette& palette = screen->palette();
  if (any_ && palette_ == palette && samePixels(page_, page)) return false;
  page_ = page;
  palette_ = palette;
  any_ = true;
  return true;
}

}  // namespace host
