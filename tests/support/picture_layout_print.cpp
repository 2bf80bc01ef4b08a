// Prints where the window shows the 320 x 200 picture in an output of the given size, by the
// window's own layout: "x y width height" in output pixels. The window test reads the game's
// pixels on its screenshots from there.
//   picture_layout WIDTH HEIGHT [square]     (square: with --no-aspect)
#include <cstdio>
#include <cstdlib>

#include "platform/host/picture_layout.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("usage: picture_layout WIDTH HEIGHT [square]\n", stderr);
    return 2;
  }
  const host::PixelRect shown =
      host::layoutPicture(std::atoi(argv[1]), std::atoi(argv[2]), argc == 3).destination;
  std::printf("%d %d %d %d\n", shown.x, shown.y, shown.width, shown.height);
  return 0;
}
