// An outline as runs per column (addLineRuns) and the fill under it painted from them
// (Screen::fillUnderRuns), which stands for the plain fill when it can prove the two agree.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/pc/screen/fast/simd.h"

#include "platform/pc/screen/fast/column_paint.h"
#include "platform/pc/screen/fast/column_runs.h"
#include "platform/pc/screen/fast/line_walk.h"
#include "platform/pc/screen/screen.h"

namespace pc {
namespace {

using columns::allColumns;
using columns::ColumnRows;
using columns::columnsOfColour;
using columns::RowBits;

// True when no pixel of rows top..bottom has the colour.
bool rowsFreeOf(const std::uint8_t* pixels, int top, int bottom, std::uint8_t colour) {
  const std::uint8_t* const from = pixels + top * pageWidth;
  const std::size_t count = static_cast<std::size_t>(bottom - top + 1) * pageWidth;
#if ZOOMRATH_SSE2
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(colour));
  // Four lanes of compares at a time; a row is 320 pixels, so the rows are whole 64-pixel blocks.
  static_assert(pageWidth % 64 == 0);
  __m128i found0 = _mm_setzero_si128(), found1 = found0, found2 = found0, found3 = found0;
  for (std::size_t i = 0; i < count; i += 64) {
    const auto* const block = reinterpret_cast<const __m128i*>(from + i);
    found0 = _mm_or_si128(found0, _mm_cmpeq_epi8(_mm_loadu_si128(block), wanted));
    found1 = _mm_or_si128(found1, _mm_cmpeq_epi8(_mm_loadu_si128(block + 1), wanted));
    found2 = _mm_or_si128(found2, _mm_cmpeq_epi8(_mm_loadu_si128(block + 2), wanted));
    found3 = _mm_or_si128(found3, _mm_cmpeq_epi8(_mm_loadu_si128(block + 3), wanted));
  }
  const __m128i anyFound = _mm_or_si128(_mm_or_si128(found0, found1), _mm_or_si128(found2, found3));
  return _mm_movemask_epi8(anyFound) == 0;
#else
  return std::memchr(from, colour, count) == nullptr;
#endif
}

}  // namespace

// A line's pixels in one column are one run, since each step of its walk moves one column or
// one row along its longer axis and at most one across; so a column's pixels stay one run while
// the runs the lines leave in it overlap or touch.
bool addLineRuns(ColumnRuns& runs, int x1, int y1, int x2, int y2) {
  long ax = x1, ay = y1, bx = x2, by = y2;
  if (!lines::cutToPage(ax, ay, bx, by)) return true;
  bool oneRun = true;
  long runColumn = -1, runFirst = 0, runLast = 0;  // the run the walk is in
  auto endRun = [&] {
    if (runColumn < 0) return;
    const auto column = static_cast<std::size_t>(runColumn);
    const auto from = static_cast<std::uint8_t>(runFirst), to = static_cast<std::uint8_t>(runLast);
    std::uint8_t& first = runs.first[column];
    std::uint8_t& last = runs.last[column];
    if (first == ColumnRuns::noRun) {
      first = from;
      last = to;
      return;
    }
    oneRun &= std::max(first, from) <= std::min(last, to) + 1;
    first = std::min(first, from);
    last = std::max(last, to);
  };
  lines::walkCutLine(ax, ay, bx, by, [&](long x, long y, long) {
    if (x != runColumn) {
      endRun();
      runColumn = x;
      runFirst = runLast = y;
    } else {
      runFirst = std::min(runFirst, y);
      runLast = std::max(runLast, y);
    }
  });
  endRun();
  return oneRun;
}

// With no other pixel of the colour in rows top..bottom, the runs and the closing row are all the
// fill meets: when each column has its run, ending above row bottom and lying within the rows and
// touching its neighbours' runs, and row bottom + 1 is all of the colour, the stretch of the
// fill from (0, bottom) is every pixel below the runs down to row bottom, and nothing else. The
// picture is then each column painted from its run's first row down to bottom.
void Screen::fillUnderRuns(const ColumnRuns& runs, int top, int bottom, int colour) {
  std::uint8_t* const pixels = pixelsForDrawing();
  const auto value = static_cast<std::uint8_t>(colour);
  auto plain = [&] {
    for (std::size_t column = 0; column < pageWidth; ++column) {
      if (runs.first[column] == ColumnRuns::noRun) continue;
      for (int y = runs.first[column]; y <= runs.last[column]; ++y)
        pixels[y * pageWidth + column] = value;
    }
    floodFill(0, bottom, colour, colour);
  };
  // A run from row 0 would have no row above it to paint from.
  if (top <= 0 || top > bottom || bottom + 1 >= pageHeight ||
      !rowsFreeOf(pixels, top, bottom, value)) {
    return plain();
  }
  ColumnRows above;  // the row above each column's run
#if ZOOMRATH_SSE2
  // Sixteen columns at a time: top <= first <= last < bottom (so every column has a run), and
  // each run touches its left neighbour's, max(firsts) <= min(lasts) + 1; the first column
  // stands as its own left neighbour. Compares of unsigned bytes go through min and max.
  std::array<std::uint8_t, pageWidth + 1> leftFirst, leftLast;
  leftFirst[0] = runs.first[0];
  leftLast[0] = runs.last[0];
  std::memcpy(leftFirst.data() + 1, runs.first.data(), pageWidth);
  std::memcpy(leftLast.data() + 1, runs.last.data(), pageWidth);
  const __m128i topRow = _mm_set1_epi8(static_cast<char>(top));
  const __m128i lastAllowed = _mm_set1_epi8(static_cast<char>(bottom - 1));
  const __m128i one = _mm_set1_epi8(1);
  __m128i good = _mm_set1_epi8(-1);
  for (std::size_t c = 0; c < pageWidth; c += 16) {
    auto load = [c](const std::uint8_t* row) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c));
    };
    const __m128i first = load(runs.first.data()), last = load(runs.last.data());
    const __m128i higher = _mm_max_epu8(first, load(leftFirst.data()));
    const __m128i reach = _mm_adds_epu8(_mm_min_epu8(last, load(leftLast.data())), one);
    good = _mm_and_si128(good, _mm_cmpeq_epi8(_mm_max_epu8(first, topRow), first));
    good = _mm_and_si128(good, _mm_cmpeq_epi8(_mm_min_epu8(first, last), first));
    good = _mm_and_si128(good, _mm_cmpeq_epi8(_mm_min_epu8(last, lastAllowed), last));
    good = _mm_and_si128(good, _mm_cmpeq_epi8(_mm_min_epu8(higher, reach), higher));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(above.data() + c), _mm_sub_epi8(first, one));
  }
  if (_mm_movemask_epi8(good) != 0xFFFF) return plain();
#else
  for (std::size_t column = 0; column < pageWidth; ++column) {
    const int first = runs.first[column], last = runs.last[column];
    if (first < top || first > last || last >= bottom) return plain();
    if (column > 0 && std::max(first, int{runs.first[column - 1]}) >
                          std::min(last, int{runs.last[column - 1]}) + 1) {
      return plain();
    }
    above[column] = static_cast<std::uint8_t>(first - 1);
  }
#endif
  const RowBits closing = columnsOfColour(pixels + (bottom + 1) * pageWidth, value);
  for (const std::uint64_t word : closing) {
    if (word != allColumns) return plain();
  }
  columns::paintBelow(pixels, above, bottom, value);
  took(FastPath::fillFromRuns);
}

// Where the outline is one run in each column its runs tell the fill where it lies; else the
// lines are drawn and the fill finds it.
void Screen::fillUnderPolyline(std::span<const PagePoint> points, int bottom, int colour) {
  if (leftUndrawn()) return;
  int top = bottom;
  for (const PagePoint& point : points) top = std::min(top, point.y);
  ColumnRuns runs;
  bool asRuns = true;
  for (std::size_t i = 1; i < points.size() && asRuns; ++i) {
    asRuns = addLineRuns(runs, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  }
  if (asRuns) return fillUnderRuns(runs, top, bottom, colour);
  for (std::size_t i = 1; i < points.size(); ++i) {
    drawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour);
  }
  floodFill(0, bottom, colour, colour);
}

}  // namespace pc
