// Draws all 256 glyphs of the built-in font as a 16 x 16 sheet, for checking the shapes by eye.
// Usage: font_sheet OUT.png [SCALE [FIRST ROWS]]
// SCALE is pixels per font pixel (4 unless given); FIRST and ROWS pick a band of sheet rows (all
// 16 unless given). Row r, column c of the sheet holds code 16 r + c. Glyph pixels are white on
// black; a dark blue frame around each cell shows where one cell ends and the next begins.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/png.h"
#include "platform/pc/screen/font.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [SCALE]\n", argv[0]);
    return 2;
  }
  const int scale = argc > 2 ? std::atoi(argv[2]) : 4;
  if (scale < 1 || scale > 16) {
    std::fprintf(stderr, "SCALE must be 1 to 16\n");
    return 2;
  }
  const int first = argc > 4 ? std::atoi(argv[3]) : 0;
  const int rows = argc > 4 ? std::atoi(argv[4]) : 16;
  if (first < 0 || rows < 1 || first + rows > 16) {
    std::fprintf(stderr, "FIRST and ROWS must pick sheet rows within 0 to 15\n");
    return 2;
  }
  const int border = 1;
  const int cell = 8 * scale + 2 * border;
  const int width = 16 * cell;
  const int height = rows * cell;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 0);
  auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    p[0] = r;
    p[1] = g;
    p[2] = b;
  };
  for (int code = first * 16; code < (first + rows) * 16; ++code) {
    const int left = (code % 16) * cell;
    const int top = (code / 16 - first) * cell;
    for (int i = 0; i < cell; ++i) {
      put(left + i, top, 0, 0, 120);
      put(left + i, top + cell - 1, 0, 0, 120);
      put(left, top + i, 0, 0, 120);
      put(left + cell - 1, top + i, 0, 0, 120);
    }
    const pc::Glyph& glyph = pc::fontGlyphs[code];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (!(glyph[row] & (0x80 >> column))) continue;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            put(left + border + column * scale + dx, top + border + row * scale + dy, 255, 255,
                255);
          }
        }
      }
    }
  }
  if (!host::writePng(argv[1], width, height, rgb)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
