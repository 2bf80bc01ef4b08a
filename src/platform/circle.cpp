// Circles as this display mode draws them: a midpoint circle whose vertical offsets are scaled by
// 213/256, the aspect of 200-line pixels.
#include "platform/screen.h"

namespace platform {
namespace {

int scaled(int t) {
  // floor((213 t + 128) / 256) for t >= 0: the offset scaled with halves rounded up.
  return (213 * t + 128) / 256;
}

}  // namespace

void Screen::drawCircle(int x, int y, float radius, int colour) {
  if (radius < 0.0f) illegal();
  const int r = static_cast<int>(roundHalfEven(radius));
  int u = 0;
  int v = r;
  int d = 1 - r;
  while (true) {
    const int su = scaled(u);
    const int sv = scaled(v);
    plot(x + v, y - su, colour);
    plot(x - u, y - sv, colour);
    plot(x - v, y + su, colour);
    plot(x + u, y + sv, colour);
    plot(x + u, y - sv, colour);
    plot(x - v, y - su, colour);
    plot(x - u, y + sv, colour);
    plot(x + v, y + su, colour);
    if (u >= v) break;
    if (d >= 0) {
      d = d - 2 * v + 2;
      v = v - 1;
    }
    d = d + 2 * u + 3;
    u = u + 1;
  }
}

}  // namespace platform
