#pragma once
// The picture a back end that shows one (the window, the page) has last handed to its display:
// a new one is handed on only when the visible page or the palette has changed since, so that
// a screen that waits for a key, or a frame that draws nothing new, costs the display nothing.

#include "platform/pc/screen/screen.h"

namespace host {

class ShownPicture {
 public:
  // Takes the visible page and palette of `screen` when they differ from those taken last, or
  // when none has been taken yet; true when it took them, which the display is then to show.
  // Takes nothing without a screen, or before the program first selects the graphics mode.
  bool takeIfChanged(const pc::Screen* screen);

  // Whether a picture has been taken.
  bool any() const { return any_; }
  const pc::Page& page() const { return page_; }
  const pc::Palette& palette() const { return palette_; }

 private:
  pc::Page page_{};
  pc::Palette palette_{};
  bool any_ = false;
};

}  // namespace host
