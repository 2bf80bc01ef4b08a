// A shape's outline and inside, worked out on a grid of its own bounds, and the shape drawn at an
// origin on the page.
#include "platform/pc/outline_shape.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/pc/line_walk.h"
#include "platform/pc/screen.h"

namespace pc {

OutlineShape::OutlineShape(std::span<const Stroke> strokes, std::span<const Point> dots, Point seed)
    : strokes_(strokes.begin(), strokes.end()), dots_(dots.begin(), dots.end()), seed_(seed) {
  // The lines' pixels depend only on the differences of their ends, so they are walked here with
  // the origin put far enough in for every end to be positive.
  std::vector<Point> plotted(dots_.begin(), dots_.end());
  for (const Stroke& stroke : strokes_) {
    constexpr long shift = 1000;
    lines::walkCutLine(stroke.from.dx + shift, stroke.from.dy + shift, stroke.to.dx + shift, stroke.to.dy + shift,
                       [&](long x, long y, long) {
                         plotted.push_back({static_cast<int>(x - shift), static_cast<int>(y - shift)});
                       });
  }
  if (plotted.empty()) return;
  left_ = right_ = plotted.front().dx;
  top_ = bottom_ = plotted.front().dy;
  for (const Point& p : plotted) {
    left_ = std::min(left_, p.dx);
    right_ = std::max(right_, p.dx);
    top_ = std::min(top_, p.dy);
    bottom_ = std::max(bottom_, p.dy);
  }
  const int width = right_ - left_ + 1, height = bottom_ - top_ + 1;
  // 0 open, 1 outline, 2 reached by the fill.
  std::vector<std::uint8_t> grid(static_cast<std::size_t>(width * height), 0);
  auto cell = [&](int dx, int dy) -> std::uint8_t& {
    return grid[static_cast<std::size_t>((dy - top_) * width + dx - left_)];
  };
  for (const Point& p : plotted) {
    if (cell(p.dx, p.dy) == 0) outline_.push_back(p);
    cell(p.dx, p.dy) = 1;
  }
  if (seed_.dx < left_ || seed_.dx > right_ || seed_.dy < top_ || seed_.dy > bottom_) return;
  // The fill spreads to the four neighbours of a reached pixel; reaching the bounds' edge means
  // it would go on beyond them.
  enclosed_ = true;
  std::vector<Point> waiting;
  if (cell(seed_.dx, seed_.dy) == 0) {
    cell(seed_.dx, seed_.dy) = 2;
    waiting.push_back(seed_);
  }
  while (!waiting.empty()) {
    const Point p = waiting.back();
    waiting.pop_back();
    if (p.dx == left_ || p.dx == right_ || p.dy == top_ || p.dy == bottom_) enclosed_ = false;
    for (const Point next : {Point{p.dx - 1, p.dy}, Point{p.dx + 1, p.dy}, Point{p.dx, p.dy - 1}, Point{p.dx, p.dy + 1}}) {
      if (next.dx < left_ || next.dx > right_ || next.dy < top_ || next.dy > bottom_) continue;
      if (cell(next.dx, next.dy) != 0) continue;
      cell(next.dx, next.dy) = 2;
      waiting.push_back(next);
    }
  }
  maskWidth_ = (width + 15) / 16 * 16;
  insideMask_.assign(static_cast<std::size_t>(maskWidth_ * height), 0);
  outlineMask_.assign(static_cast<std::size_t>(maskWidth_ * height), 0);
  for (int dy = top_; dy <= bottom_; ++dy) {
    for (int dx = left_; dx <= right_; ++dx) {
      const auto at = static_cast<std::size_t>((dy - top_) * maskWidth_ + dx - left_);
      if (cell(dx, dy) == 1) outlineMask_[at] = 0xFF;
      if (cell(dx, dy) == 2) insideMask_[at] = 0xFF;
    }
  }
  for (int dy = top_; dy <= bottom_; ++dy) {
    for (int dx = left_; dx <= right_; ++dx) {
      if (cell(dx, dy) != 2 || (dx > left_ && cell(dx - 1, dy) == 2)) continue;
      int length = 1;
      while (dx + length <= right_ && cell(dx + length, dy) == 2) ++length;
      inside_.push_back({dx, dy, length});
    }
  }
}

// The outline's pixels have the border colour, so the fill from the seed stops at them; where
// none of the inside has the border or the fill colour, the fill reaches the inside worked out
// on the bare grid and no more, and paints all of it. Anything else gets the strokes, the dots
// and floodFill themselves.
void Screen::drawOutlineShape(const OutlineShape& shape, int x, int y, int colour, int fillColour, int borderColour) {
  const bool whole = shape.enclosed() && x + shape.left() >= 0 && x + shape.right() < pageWidth &&
                     y + shape.top() >= 0 && y + shape.bottom() < pageHeight;
  if (!whole || colour != borderColour) {
    for (const OutlineShape::Stroke& stroke : shape.strokes()) {
      drawLine(x + stroke.from.dx, y + stroke.from.dy, x + stroke.to.dx, y + stroke.to.dy, colour);
    }
    for (const OutlineShape::Point& dot : shape.dots()) setPixel(x + dot.dx, y + dot.dy, colour);
    floodFill(x + shape.seed().dx, y + shape.seed().dy, fillColour, borderColour);
    return;
  }
  std::uint8_t* const pixels = pages_[activePage_].data();
  std::uint8_t* const origin = pixels + y * pageWidth + x;
  const auto border = static_cast<std::uint8_t>(borderColour);
  const auto fill = static_cast<std::uint8_t>(fillColour);
  auto general = [&] {
    for (const OutlineShape::Point& p : shape.outline()) origin[p.dy * pageWidth + p.dx] = border;
    floodFill(x + shape.seed().dx, y + shape.seed().dy, fillColour, borderColour);
  };
#if defined(__SSE2__)
  // The masks' rows run on past the bounds' right edge, into the next row of the page where
  // they pass the page's: their bytes there are masked off and written back as they were, but
  // the last one must still lie on the page.
  std::uint8_t* const first = origin + shape.top() * pageWidth + shape.left();
  const int width = shape.maskWidth();
  if (first + (shape.bottom() - shape.top()) * pageWidth + width <= pixels + pages_[activePage_].size()) {
    const __m128i borders = _mm_set1_epi8(static_cast<char>(border));
    const __m128i fills = _mm_set1_epi8(static_cast<char>(fill));
    __m128i taken = _mm_setzero_si128();
    for (int dy = shape.top(); dy <= shape.bottom(); ++dy) {
      const std::uint8_t* const row = first + (dy - shape.top()) * pageWidth;
      const std::uint8_t* const inside = shape.insideMask(dy);
      for (int i = 0; i < width; i += 16) {
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i either = _mm_or_si128(_mm_cmpeq_epi8(old, borders), _mm_cmpeq_epi8(old, fills));
        taken = _mm_or_si128(taken, _mm_and_si128(either, _mm_loadu_si128(reinterpret_cast<const __m128i*>(inside + i))));
      }
    }
    if (_mm_movemask_epi8(taken) != 0) return general();
    for (int dy = shape.top(); dy <= shape.bottom(); ++dy) {
      std::uint8_t* const row = first + (dy - shape.top()) * pageWidth;
      const std::uint8_t* const inside = shape.insideMask(dy);
      const std::uint8_t* const outline = shape.outlineMask(dy);
      for (int i = 0; i < width; i += 16) {
        auto* const at = reinterpret_cast<__m128i*>(row + i);
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(inside + i));
        const __m128i on = _mm_loadu_si128(reinterpret_cast<const __m128i*>(outline + i));
        const __m128i kept = _mm_andnot_si128(_mm_or_si128(in, on), _mm_loadu_si128(at));
        _mm_storeu_si128(at, _mm_or_si128(kept, _mm_or_si128(_mm_and_si128(in, fills), _mm_and_si128(on, borders))));
      }
    }
    return;
  }
#endif
  for (const OutlineShape::Span& span : shape.inside()) {
    const std::uint8_t* const from = origin + span.dy * pageWidth + span.dx;
    for (int i = 0; i < span.length; ++i) {
      if (from[i] == border || from[i] == fill) return general();
    }
  }
  for (const OutlineShape::Point& p : shape.outline()) origin[p.dy * pageWidth + p.dx] = border;
  for (const OutlineShape::Span& span : shape.inside()) {
    std::memset(origin + span.dy * pageWidth + span.dx, fill, static_cast<std::size_t>(span.length));
  }
}

}  // namespace pc
