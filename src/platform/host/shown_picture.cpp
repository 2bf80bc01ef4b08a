#include "platform/host/shown_picture.h"

namespace host {

bool ShownPicture::takeIfChanged(const pc::Screen* screen) {
  if (screen == nullptr || !screen->inGraphicsMode()) return false;
  const pc::Page& page = screen->visiblePage();
  const pc::Palette& palette = screen->palette();
  if (any_ && page_ == page && palette_ == palette) return false;
  page_ = page;
  palette_ = palette;
  any_ = true;
  return true;
}

}  // namespace host
