#pragma once
// Lines as the display draws them: cut to the page by Cohen-Sutherland with integer intersection
// points, then Bresenham between the cut end points, both included. Shared by drawLine and the
// fills that draw their own outline, so that both plot the very same pixels.
#include <cstdint>
#include <cstdlib>

#include "platform/pc/screen/screen.h"

namespace pc::lines {

constexpr int inside = 0, leftOf = 1, rightOf = 2, above = 4, below = 8;
constexpr int maxX = pageWidth - 1;
constexpr int maxY = pageHeight - 1;

inline bool onPage(long x, long y) {
  return static_cast<unsigned long>(x) <= maxX && static_cast<unsigned long>(y) <= maxY;
}

inline int outcode(long x, long y) {
  int code = inside;
  if (x < 0)
    code |= leftOf;
  else if (x > maxX)
    code |= rightOf;
  if (y < 0)
    code |= above;
  else if (y > maxY)
    code |= below;
  return code;
}

// a + (b - a) * num / den to the nearest integer, a half going to the even neighbour as every
// real does on its way to a pixel, so that the cut point stays as close as it can to the true
// line.
inline long interpolate(long a, long b, long num, long den) {
  long n = (b - a) * num;
  long d = den;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  long whole = n / d;  // towards zero; made the floor below
  long rest = n % d;
  if (rest < 0) {
    --whole;
    rest += d;
  }
  if (2 * rest > d || (2 * rest == d && (a + whole) % 2 != 0)) ++whole;
  return a + whole;
}

// Cuts the segment to the page; false when nothing of it lies on the page.
inline bool clip(long& x1, long& y1, long& x2, long& y2) {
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

// Cuts the segment to the page unless both ends lie on it; false when nothing of it does.
inline bool cutToPage(long& x1, long& y1, long& x2, long& y2) {
  return (onPage(x1, y1) && onPage(x2, y2)) || clip(x1, y1, x2, y2);
}

// Calls visit(x, y, offset) for every pixel of a cut line (both ends on the page) from its first
// end to its last, offset being y * pageWidth + x.
template <class Visit>
[[gnu::always_inline]] inline void walkCutLine(long ax, long ay, long bx, long by, Visit visit) {
  const long dx = std::labs(bx - ax);
  const long dy = -std::labs(by - ay);
  const long sx = ax < bx ? 1 : -1;
  const long stepY = ay < by ? 1 : -1;
  const long sy = stepY * pageWidth;  // a step of a row in the page
  // Each step moves along the longer axis, and across when the error says so; the two tests of
  // the usual form (2 error >= dy for x, 2 error <= dx for y) always pass for the longer axis,
  // which is why it is not tested. The other test is taken against a halved bound (for integers,
  // 2 e <= dx is e <= dx / 2 and 2 e >= dy is e >= -(-dy / 2)), so that the error's chain from
  // one step to the next is one compare and one select.
  long at = ay * pageWidth + ax;
  const long end = by * pageWidth + bx;
  long x = ax, y = ay;
  long error = dx + dy;
  if (dx >= -dy) {
    const long bound = dx / 2;
    while (true) {
      visit(x, y, at);
      if (at == end) break;
      const bool across = error <= bound;
      error = across ? error + dy + dx : error + dy;
      at += across ? sx + sy : sx;
      x += sx;
      y += across ? stepY : 0;
    }
  } else {
    const long bound = -(-dy / 2);
    while (true) {
      visit(x, y, at);
      if (at == end) break;
      const bool across = error >= bound;
      error = across ? error + dx + dy : error + dx;
      at += across ? sy + sx : sy;
      x += across ? sx : 0;
      y += stepY;
    }
  }
}

}  // namespace pc::lines
