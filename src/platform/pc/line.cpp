// Lines: cut to the page by Cohen-Sutherland with integer intersection points, then Bresenham
// between the cut end points, both included.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/pc/screen.h"

namespace pc {
namespace {

constexpr int inside = 0, leftOf = 1, rightOf = 2, above = 4, below = 8;
constexpr int maxX = pageWidth - 1;
constexpr int maxY = pageHeight - 1;

int outcode(long x, long y) {
  int code = inside;
  if (x < 0) code |= leftOf;
  else if (x > maxX) code |= rightOf;
  if (y < 0) code |= above;
  else if (y > maxY) code |= below;
  return code;
}

// a + (b - a) * num / den, rounded to the nearest integer (halves away from zero), so that the
// cut point stays as close as it can to the true line.
long interpolate(long a, long b, long num, long den) {
  const long product = (b - a) * num;
  const long twice = 2 * product + (product < 0 ? -std::labs(den) : std::labs(den));
  return a + twice / (2 * den);
}

// Cuts the segment to the page; false when nothing of it lies on the page.
bool clip(long& x1, long& y1, long& x2, long& y2) {
  int code1 = outcode(x1, y1);
  int code2 = outcode(x2, y2);
  while (true) {
    if ((code1 | code2) == 0) return true;
    if ((code1 & code2) != 0) return false;
    const int code = code1 != 0 ? code1 : code2;
    long x = 0, y = 0;
    if (code & below) {
      x = interpolate(x1, x2, maxY - y1, y2 - y1);
      y = maxY;
    } else if (code & above) {
      x = interpolate(x1, x2, 0 - y1, y2 - y1);
      y = 0;
    } else if (code & rightOf) {
      y = interpolate(y1, y2, maxX - x1, x2 - x1);
      x = maxX;
    } else {
      y = interpolate(y1, y2, 0 - x1, x2 - x1);
      x = 0;
    }
    if (code == code1) {
      x1 = x;
      y1 = y;
      code1 = outcode(x1, y1);
    } else {
      x2 = x;
      y2 = y;
      code2 = outcode(x2, y2);
    }
  }
}

}  // namespace

void Screen::drawLine(int x1, int y1, int x2, int y2, int colour) {
  long ax = x1, ay = y1, bx = x2, by = y2;
  if (!clip(ax, ay, bx, by)) return;
  // Both cut ends lie on the page, so every point between them does too. A level or upright line
  // is every pixel between its ends, which is what the general loop below plots for it.
  Page& page = pages_[activePage_];
  const auto value = static_cast<std::uint8_t>(colour);
  if (ay == by) {
    const long from = std::min(ax, bx);
    const auto length = static_cast<std::size_t>(std::max(ax, bx) - from + 1);
    std::memset(page.data() + ay * pageWidth + from, value, length);
    return;
  }
  if (ax == bx) {
    for (long y = std::min(ay, by), end = std::max(ay, by); y <= end; ++y) {
      page[y * pageWidth + ax] = value;
    }
    return;
  }
  const long dx = std::labs(bx - ax);
  const long dy = -std::labs(by - ay);
  const long sx = ax < bx ? 1 : -1;
  const long sy = ay < by ? pageWidth : -pageWidth;  // a step of a row in the page
  // Which way each step goes follows no pattern a branch predictor could learn, so the steps
  // are taken by masks.
  std::uint8_t* at = page.data() + ay * pageWidth + ax;
  std::uint8_t* const end = page.data() + by * pageWidth + bx;
  long error = dx + dy;
  while (true) {
    *at = value;
    if (at == end) break;
    const long twice = 2 * error;
    const long acrossX = -static_cast<long>(twice >= dy);  // all ones or zero
    const long acrossY = -static_cast<long>(twice <= dx);
    error += (dy & acrossX) + (dx & acrossY);
    at += (sx & acrossX) + (sy & acrossY);
  }
}

void Screen::drawLine(Real x1, Real y1, Real x2, Real y2, int colour) {
  drawLine(static_cast<int>(roundHalfEven(x1)), static_cast<int>(roundHalfEven(y1)),
           static_cast<int>(roundHalfEven(x2)), static_cast<int>(roundHalfEven(y2)), colour);
}

}  // namespace pc
