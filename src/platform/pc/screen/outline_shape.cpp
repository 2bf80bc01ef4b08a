// A shape's outline and inside, worked out on a grid of its own bounds, and the shape drawn at an
// origin on the page.
#include "platform/pc/screen/fast/outline_shape.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/pc/screen/fast/line_walk.h"
#include "platform/pc/screen/fast/row_fill.h"
#include "platform/pc/screen/screen.h"

namespace pc {

OutlineShape::OutlineShape(std::span<const Stroke> strokes, std::span<const Point> dots, Point seed)
    : strokes_(strokes.begin(), strokes.end()), dots_(dots.begin(), dots.end()), seed_(seed) {
  // The lines' pixels depend only on the differences of their ends, so they are walked here with
  // the origin put far enough in for every end to be positive.
  std::vector<Point> plotted(dots_.begin(), dots_.end());
  for (const Stroke& stroke : strokes_) {
    constexpr long shift = 1000;
    lines::walkCutLine(
        stroke.from.dx + shift, stroke.from.dy + shift, stroke.to.dx + shift, stroke.to.dy + shift,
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
    for (const Point next : {Point{p.dx - 1, p.dy}, Point{p.dx + 1, p.dy}, Point{p.dx, p.dy - 1},
                             Point{p.dx, p.dy + 1}}) {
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
    int from = maskWidth_, to = 0;
    for (int dx = left_; dx <= right_; ++dx) {
      const auto at = static_cast<std::size_t>((dy - top_) * maskWidth_ + dx - left_);
      if (cell(dx, dy) == 1) outlineMask_[at] = 0xFF;
      if (cell(dx, dy) == 2) insideMask_[at] = 0xFF;
      if (cell(dx, dy) != 0) {
        from = std::min(from, (dx - left_) / 16 * 16);
        to = std::max(to, (dx - left_) / 16 * 16 + 16);
      }
    }
    maskFrom_.push_back(std::min(from, to));
    maskTo_.push_back(to);
  }
  for (int dy = top_; dy <= bottom_; ++dy) {
    for (int dx = left_; dx <= right_; ++dx) {
      if (cell(dx, dy) != 2 || (dx > left_ && cell(dx - 1, dy) == 2)) continue;
      int length = 1;
      while (dx + length <= right_ && cell(dx + length, dy) == 2) ++length;
      if (dy == seed_.dy && dx <= seed_.dx && seed_.dx < dx + length)
        seedRun_ = static_cast<int>(inside_.size());
      inside_.push_back({dx, dy, length});
    }
  }
  for (int dy = top_; dy <= bottom_; ++dy) {
    for (int dx = left_; dx <= right_; ++dx) {
      if (cell(dx, dy) == 0 || (dx > left_ && cell(dx - 1, dy) != 0)) continue;
      int length = 1;
      while (dx + length <= right_ && cell(dx + length, dy) != 0) ++length;
      solid_.push_back({dx, dy, length});
    }
  }
  for (const Span& run : inside_) {
    neighbourStart_.push_back(static_cast<int>(neighbours_.size()));
    for (std::size_t j = 0; j < inside_.size(); ++j) {
      const Span& other = inside_[j];
      if ((other.dy == run.dy - 1 || other.dy == run.dy + 1) && other.dx < run.dx + run.length &&
          run.dx < other.dx + other.length) {
        neighbours_.push_back(static_cast<int>(j));
      }
    }
  }
  neighbourStart_.push_back(static_cast<int>(neighbours_.size()));
}

namespace {

// The fill over an inside that holds no border pixel but some of the fill colour: its runs are
// the stretches the fill walks, and it goes on from a run it reaches only when the run was not
// all of the fill colour already, the seed's run always. False when the shape has too many runs
// to follow here.
bool fillReachedRuns(const OutlineShape& shape, std::uint8_t* origin, std::uint8_t fill) {
  constexpr std::size_t mostRuns = 256;
  const std::span<const OutlineShape::Span> runs = shape.inside();
  if (runs.size() > mostRuns) return false;
  if (shape.seedRun() < 0) return true;
  std::array<bool, mostRuns> reached{};
  std::array<int, mostRuns> waiting;
  std::size_t count = 0;
  // Eight pixels at a time, the last eight overlapping the ones before.
  const std::uint64_t fills = 0x0101010101010101ull * fill;
  auto allFill = [&](const OutlineShape::Span& run) {
    const std::uint8_t* const from = origin + run.dy * pageWidth + run.dx;
    const auto length = static_cast<std::size_t>(run.length);
    if (length < 8) {
      for (std::size_t i = 0; i < length; ++i) {
        if (from[i] != fill) return false;
      }
      return true;
    }
    std::uint64_t differ = 0, eight;
    for (std::size_t i = 0; i + 8 < length; i += 8) {
      std::memcpy(&eight, from + i, 8);
      differ |= eight ^ fills;
    }
    std::memcpy(&eight, from + length - 8, 8);
    return (differ | (eight ^ fills)) == 0;
  };
  // Whether each run goes on is decided on the picture before any run is painted.
  std::array<bool, mostRuns> spreads;
  for (std::size_t i = 0; i < runs.size(); ++i) spreads[i] = !allFill(runs[i]);
  const auto seed = static_cast<std::size_t>(shape.seedRun());
  spreads[seed] = true;
  reached[seed] = true;
  waiting[count++] = shape.seedRun();
  while (count > 0) {
    const int at = waiting[--count];
    const OutlineShape::Span& run = runs[static_cast<std::size_t>(at)];
    std::memset(origin + run.dy * pageWidth + run.dx, fill, static_cast<std::size_t>(run.length));
    if (!spreads[static_cast<std::size_t>(at)]) continue;
    for (const int next : shape.neighbours(at)) {
      if (reached[static_cast<std::size_t>(next)]) continue;
      reached[static_cast<std::size_t>(next)] = true;
      waiting[count++] = next;
    }
  }
  return true;
}

}  // namespace

void Screen::drawOutlineShape(std::span<const ShapeStroke> strokes,
                              std::span<const ShapePoint> dots, ShapePoint seed, int x, int y,
                              int colour, int fillColour, int borderColour) {
  drawOutlineShape(shapeOf(strokes, dots, seed), x, y, colour, fillColour, borderColour);
}

// A game draws a figure or two over and over: the few drawn last are kept, the latest first.
const OutlineShape& Screen::shapeOf(std::span<const ShapeStroke> strokes,
                                    std::span<const ShapePoint> dots, ShapePoint seed) {
  constexpr std::size_t kept = 8;
  const auto same = [&](const std::shared_ptr<const OutlineShape>& shape) {
    return shape->seed() == seed && std::ranges::equal(shape->strokes(), strokes) &&
           std::ranges::equal(shape->dots(), dots);
  };
  auto found = std::find_if(figureShapes_.begin(), figureShapes_.end(), same);
  if (found == figureShapes_.end()) {
    if (figureShapes_.size() == kept) figureShapes_.pop_back();
    figureShapes_.insert(figureShapes_.begin(),
                         std::make_shared<const OutlineShape>(strokes, dots, seed));
  } else {
    std::rotate(figureShapes_.begin(), found, found + 1);
  }
  return *figureShapes_.front();
}

// The outline's pixels have the border colour, so the fill from the seed stops at them; where
// none of the inside has the border colour, the fill walks the runs of the inside worked out on
// the bare grid and no others, and where none has the fill colour either, it paints all of them.
// Anything else gets the strokes, the dots and floodFill themselves.
void Screen::drawOutlineShape(const OutlineShape& shape, int x, int y, int colour, int fillColour,
                              int borderColour) {
  const bool whole = shape.enclosed() && x + shape.left() >= 0 && x + shape.right() < pageWidth &&
                     y + shape.top() >= 0 && y + shape.bottom() < pageHeight;
  const int seedX = x + shape.seed().dx, seedY = y + shape.seed().dy;
  if (!whole || colour != borderColour) {
    // Wholly off the page (a disc below the horizon), the strokes and dots plot nothing, and a
    // fill from a seed off the page paints nothing.
    const bool seedOff = seedX < 0 || seedX >= pageWidth || seedY < 0 || seedY >= pageHeight;
    if (seedOff && (x + shape.right() < 0 || x + shape.left() >= pageWidth ||
                    y + shape.bottom() < 0 || y + shape.top() >= pageHeight)) {
      return;
    }
    for (const OutlineShape::Stroke& stroke : shape.strokes()) {
      drawLine(x + stroke.from.dx, y + stroke.from.dy, x + stroke.to.dx, y + stroke.to.dy, colour);
    }
    for (const OutlineShape::Point& dot : shape.dots()) plot(x + dot.dx, y + dot.dy, colour);
    floodFill(seedX, seedY, fillColour, borderColour);
    return;
  }
  // Where the page surely holds neither colour, the inside cannot: it need not be looked at.
  const int firstRow = y + shape.top(), lastRow = y + shape.bottom();
  const bool mayBeTaken =
      mayHold(borderColour, firstRow, lastRow) || mayHold(fillColour, firstRow, lastRow);
  if (!mayBeTaken) took(FastPath::coloursUnread);
  std::uint8_t* const pixels =
      drawnPixels(colourBit(borderColour) | colourBit(fillColour), firstRow, lastRow);
  std::uint8_t* const origin = pixels + y * pageWidth + x;
  const auto border = static_cast<std::uint8_t>(borderColour);
  const auto fill = static_cast<std::uint8_t>(fillColour);
#if defined(__SSE2__)
  // The masks' rows run on past the bounds' right edge, into the next row of the page where
  // they pass the page's: their bytes there are masked off and written back as they were, but
  // the last one must still lie on the page.
  std::uint8_t* const first = origin + shape.top() * pageWidth + shape.left();
  const bool masked = first + (shape.bottom() - shape.top()) * pageWidth + shape.maskWidth() <=
                      pixels + sizeof(Page);
  const __m128i borders = _mm_set1_epi8(static_cast<char>(border));
  const __m128i fills = _mm_set1_epi8(static_cast<char>(fill));
  // The outline in the border colour and, when painted, the inside in the fill colour.
  auto paintMasks = [&](bool inside) {
    const __m128i insideKept = inside ? _mm_set1_epi8(-1) : _mm_setzero_si128();
    for (int dy = shape.top(); dy <= shape.bottom(); ++dy) {
      std::uint8_t* const row = first + (dy - shape.top()) * pageWidth;
      const std::uint8_t* const insideMask = shape.insideMask(dy);
      const std::uint8_t* const outline = shape.outlineMask(dy);
      for (int i = shape.maskFrom(dy); i < shape.maskTo(dy); i += 16) {
        auto* const at = reinterpret_cast<__m128i*>(row + i);
        const __m128i in = _mm_and_si128(
            insideKept, _mm_loadu_si128(reinterpret_cast<const __m128i*>(insideMask + i)));
        const __m128i on = _mm_loadu_si128(reinterpret_cast<const __m128i*>(outline + i));
        const __m128i kept = _mm_andnot_si128(_mm_or_si128(in, on), _mm_loadu_si128(at));
        _mm_storeu_si128(at, _mm_or_si128(kept, _mm_or_si128(_mm_and_si128(in, fills),
                                                             _mm_and_si128(on, borders))));
      }
    }
  };
#endif
  // The outline alone, in the border colour.
  auto paintOutline = [&] {
#if defined(__SSE2__)
    if (masked) return paintMasks(false);
#endif
    for (const OutlineShape::Point& p : shape.outline()) origin[p.dy * pageWidth + p.dx] = border;
  };
  // Outline and inside in one colour: only stores, no blend with the page.
  auto paintSolid = [&] {
    for (const OutlineShape::Span& span : shape.solid()) {
      fillRow(origin + span.dy * pageWidth + span.dx, static_cast<std::size_t>(span.length), fill);
    }
  };
  auto general = [&] {
    paintOutline();
    floodFill(seedX, seedY, fillColour, borderColour);
  };
  auto reachedOrGeneral = [&] {
    paintOutline();
    if (fillReachedRuns(shape, origin, fill)) return took(FastPath::shapeReached);
    floodFill(seedX, seedY, fillColour, borderColour);
  };
#if defined(__SSE2__)
  if (masked) {
    __m128i borderTaken = _mm_setzero_si128(), fillTaken = _mm_setzero_si128();
    for (int dy = shape.top(); mayBeTaken && dy <= shape.bottom(); ++dy) {
      const std::uint8_t* const row = first + (dy - shape.top()) * pageWidth;
      const std::uint8_t* const inside = shape.insideMask(dy);
      for (int i = shape.maskFrom(dy); i < shape.maskTo(dy); i += 16) {
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(inside + i));
        borderTaken = _mm_or_si128(borderTaken, _mm_and_si128(_mm_cmpeq_epi8(old, borders), in));
        fillTaken = _mm_or_si128(fillTaken, _mm_and_si128(_mm_cmpeq_epi8(old, fills), in));
      }
    }
    if (_mm_movemask_epi8(borderTaken) != 0) return general();
    if (_mm_movemask_epi8(fillTaken) != 0) return reachedOrGeneral();
    took(FastPath::shapeMasked);
    if (fill == border) return paintSolid();
    return paintMasks(true);
  }
#endif
  bool holdsFill = false;
  for (const OutlineShape::Span& span :
       mayBeTaken ? shape.inside() : std::span<const OutlineShape::Span>{}) {
    const std::uint8_t* const from = origin + span.dy * pageWidth + span.dx;
    for (int i = 0; i < span.length; ++i) {
      if (from[i] == border) return general();
      holdsFill = holdsFill || from[i] == fill;
    }
  }
  if (holdsFill) return reachedOrGeneral();
  took(FastPath::shapeRuns);
  if (fill == border) return paintSolid();
  paintOutline();
  for (const OutlineShape::Span& span : shape.inside()) {
    std::memset(origin + span.dy * pageWidth + span.dx, fill,
                static_cast<std::size_t>(span.length));
  }
}

}  // namespace pc
