// Circles as this display mode draws them: a midpoint circle whose vertical offsets are scaled by
// 213/256, the aspect of 200-line pixels.
#include <memory>
#include <span>
#include <vector>

#include "platform/pc/screen/fast/outline_shape.h"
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

// Circles up to this radius are filled from a shape worked out once per radius and seed.
constexpr int widestShaped = 31;

}  // namespace

void Screen::drawCircle(int x, int y, float radius, int colour) {
  if (radius < 0.0f) illegal();
  const int r = static_cast<int>(roundHalfEven(radius));
  // A circle wholly on the page needs no test per point.
  const long reach = r, rise = scaled(r);
  const bool whole =
      x - reach >= 0 && x + reach < pageWidth && y - rise >= 0 && y + rise < pageHeight;
  std::uint8_t* const pixels =
      drawnPixels(colourBit(colour), static_cast<int>(y - rise), static_cast<int>(y + rise));
  const auto value = static_cast<std::uint8_t>(colour);
  if (whole && r <= widestShaped) {  // the rim's points, each once, from the shape of the radius
    took(FastPath::circleRim);
    std::uint8_t* const centre = pixels + y * pageWidth + x;
    for (const OutlineShape::Point& p : circleShape(r, 0).outline())
      centre[p.dy * pageWidth + p.dx] = value;
    return;
  }
  walkCircle(r, [&](int dx, int dy) {
    if (whole) {
      pixels[(y + dy) * pageWidth + x + dx] = value;
    } else {
      plot(x + dx, y + dy, colour);
    }
  });
}

// A circle is a shape of dots in the rim colour, which is also the fill's border: drawn as one,
// it is the same picture as drawCircle and floodFill, and the shape's inside, worked out once,
// spares both their walks.
void Screen::drawFilledCircle(int x, int y, float radius, int rimColour, int fillColour,
                              int seedDx) {
  if (radius < 0.0f) illegal();
  const int r = static_cast<int>(roundHalfEven(radius));
  if (r > widestShaped || seedDx < -widestShaped || seedDx > widestShaped) {
    drawCircle(x, y, radius, rimColour);
    floodFill(x + seedDx, y, fillColour, rimColour);
    return;
  }
  drawOutlineShape(circleShape(r, seedDx), x, y, rimColour, fillColour, rimColour);
}

const OutlineShape& Screen::circleShape(int r, int seedDx) {
  std::shared_ptr<const OutlineShape>& shape = circleShapes_[{r, seedDx}];
  if (!shape) {
    std::vector<OutlineShape::Point> dots;
    walkCircle(r, [&](int dx, int dy) { dots.push_back({dx, dy}); });
    shape = std::make_shared<const OutlineShape>(std::span<const OutlineShape::Stroke>{}, dots,
                                                 OutlineShape::Point{seedDx, 0});
  }
  return *shape;
}

}  // namespace pc
