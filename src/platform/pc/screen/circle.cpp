// Circles as this display mode draws them: a midpoint circle whose vertical offsets are scaled by
// 213/256, the aspect of 200-line pixels.
#include "platform/pc/screen/screen.h"

namespace pc {
namespace {

int scaled(int t) {
  // floor((213 t + 128) / 256) for t >= 0: the offset scaled with halves rounded up.
  return (213 * t + 128) / 256;
}

// Calls put(dx, dy) for each of the circle's points around its centre, as many times and in the
// order the midpoint walk meets them.
template <class Put>
void walkCircle(int r, Put put) {
  int u = 0;
  int v = r;
  int d = 1 - r;
  while (true) {
    const int su = scaled(u);
    const int sv = scaled(v);
    put(v, -su);
    put(-u, -sv);
    put(-v, su);
    put(u, sv);
    put(u, -sv);
    put(-v, -su);
    put(-u, sv);
    put(v, su);
    if (u >= v) break;
    if (d >= 0) {
      d = d - 2 * v + 2;
      v = v - 1;
    }
    d = d + 2 * u + 3;
    u = u + 1;
  }
}

}  // namespace

void Screen::drawCircle(int x, int y, float radius, int colour) {
  if (radius < 0.0f) illegal();
  if (leftUndrawn()) return;
  const int r = static_cast<int>(roundHalfEven(radius));
  // A circle wholly on the page needs no test per point.
  const long reach = r, rise = scaled(r);
  const bool whole =
      x - reach >= 0 && x + reach < pageWidth && y - rise >= 0 && y + rise < pageHeight;
  std::uint8_t* const pixels = pixelsForDrawing();
  const auto value = static_cast<std::uint8_t>(colour);
  walkCircle(r, [&](int dx, int dy) {
    if (whole) {
      pixels[(y + dy) * pageWidth + x + dx] = value;
    } else {
      plot(x + dx, y + dy, colour);
    }
  });
}

void Screen::drawFilledCircle(int x, int y, float radius, int rimColour, int fillColour,
                              int seedDx) {
  drawCircle(x, y, radius, rimColour);
  floodFill(x + seedDx, y, fillColour, rimColour);
}

}  // namespace pc
