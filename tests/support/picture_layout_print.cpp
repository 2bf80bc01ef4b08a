// Prints where the window shows the 320 x 200 picture in an output of the given size, by the
// window's own layout: "x y width height multipleX multipleY" (the place in output pixels, then
// the whole multiples the page is enlarged by before it is smoothed to that place). The window
// test reads the game's pixels on its screenshots from there.
//   picture_layout WIDTH HEIGHT [square]     (square: with --no-aspect)
#include <cstdio>
#include <cstdlib>

#include "platform/host/picture_layout.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("usage: picture_layout WIDTH HEIGHT [square]\n", stderr);
    return 2;
  }
  const host::PictureLayout layout =
      host::layoutPicture(std::atoi(argv[1]), std::atoi(argv[2]), argc == 3);
  const host::PixelRect& shown = layout.destination;
  std::printf("%d %d %d %d %d %d\n", shown.x, shown.y, shown.width, shown.height, layout.multipleX,
              layout.multipleY);
  return 0;
}
