#pragma once
// The picture on the page: drawn on its canvas when it changes, laid out in the page's frame,
// and offered as a file by Print Screen.

#include <cstdint>
#include <vector>

#include "platform/host/shown_picture.h"

namespace host {

class PagePicture {
 public:
  // Draws the visible page through the palette when they differ from the picture shown.
  // Nothing is shown before the program first selects the graphics mode.
  void publish(const pc::Screen* screen);

  // The page's frame changed size (in device pixels): the picture is laid out again.
  void layOut(int width, int height);

  // Print Screen: the picture shown, offered as zoomrath-NNN.png, in the 4:3 shape the page shows
  // (1600 x 1200, sharp blocks of 5 x 6) or, `square`, with square pixels (320 x 200); nothing
  // before the first.
  void screenshot(bool square);

 private:
  ShownPicture shown_;
  std::vector<std::uint32_t> rgba_;
  int screenshots_ = 0;
};

}  // namespace host
