#pragma once
// A picture of straight strokes and dots in one colour, closed round a seed, and what the fill
// from that seed covers when nothing else is drawn inside it. Worked out once for a shape, it lets
// Screen::drawOutlineShape put the shape anywhere without walking its lines and its fill again.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/pc/screen/screen.h"

namespace pc {

class OutlineShape {
 public:
  using Point = ShapePoint;
  using Stroke = ShapeStroke;
  // A run of `length` pixels from (dx, dy) to the right.
  struct Span {
    int dx;
    int dy;
    int length;
  };

  // The strokes are drawn in order, then the dots; the fill starts at seed.
  OutlineShape(std::span<const Stroke> strokes, std::span<const Point> dots, Point seed);

  std::span<const Stroke> strokes() const { return strokes_; }
  std::span<const Point> dots() const { return dots_; }
  Point seed() const { return seed_; }
  // Every pixel the strokes and dots plot, each once, in no particular order.
  std::span<const Point> outline() const { return outline_; }
  // The pixels the fill reaches on a page that holds the outline alone, as runs; meaningful only
  // when enclosed().
  std::span<const Span> inside() const { return inside_; }
  // The runs of pixels the outline and the inside cover together, left to right in each row:
  // the whole picture when the outline and the fill have one colour.
  std::span<const Span> solid() const { return solid_; }
  // The runs of inside() next to run i in the rows above and below it, sharing a column with it.
  std::span<const int> neighbours(int i) const {
    return std::span<const int>(neighbours_)
        .subspan(static_cast<std::size_t>(neighbourStart_[static_cast<std::size_t>(i)]),
                 static_cast<std::size_t>(neighbourStart_[static_cast<std::size_t>(i) + 1] -
                                          neighbourStart_[static_cast<std::size_t>(i)]));
  }
  // The run of inside() that holds the seed; -1 when the seed lies on the outline.
  int seedRun() const { return seedRun_; }
  // True when the outline shuts the seed off from every pixel outside the outline's bounds.
  bool enclosed() const { return enclosed_; }
  // The outline's bounds, inclusive.
  int left() const { return left_; }
  int right() const { return right_; }
  int top() const { return top_; }
  int bottom() const { return bottom_; }
  // Per row of the bounds, maskWidth() bytes from column left(): 0xFF where the pixel is inside
  // (insideMask) or on the outline (outlineMask), 0 elsewhere; maskWidth() is the bounds' width
  // rounded up to a multiple of 16.
  int maskWidth() const { return maskWidth_; }
  // The bytes from, up to to (multiples of 16) of the row's masks that are not all 0.
  int maskFrom(int dy) const { return maskFrom_[static_cast<std::size_t>(dy - top_)]; }
  int maskTo(int dy) const { return maskTo_[static_cast<std::size_t>(dy - top_)]; }
  const std::uint8_t* insideMask(int dy) const {
    return insideMask_.data() + (dy - top_) * maskWidth_;
  }
  const std::uint8_t* outlineMask(int dy) const {
    return outlineMask_.data() + (dy - top_) * maskWidth_;
  }

 private:
  std::vector<Stroke> strokes_;
  std::vector<Point> dots_;
  Point seed_;
  std::vector<Point> outline_;
  std::vector<Span> inside_;
  std::vector<Span> solid_;
  std::vector<int> neighbourStart_;
  std::vector<int> neighbours_;
  int seedRun_ = -1;
  bool enclosed_ = false;
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  int maskWidth_ = 0;
  std::vector<std::uint8_t> insideMask_;
  std::vector<std::uint8_t> outlineMask_;
  std::vector<int> maskFrom_;
  std::vector<int> maskTo_;
};

}  // namespace pc
