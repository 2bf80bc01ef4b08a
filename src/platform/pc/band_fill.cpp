// The fill under an outline that crosses the whole page, done column by column instead of by the
// general fill's runs. It first proves from the pixels that the two give the same picture, and
// hands over to the general fill when they might not:
//   - in rows top..bottom, each column holds exactly one run of the colour, which ends above
//     row bottom;
//   - the runs of neighbouring columns touch, at least corner to corner;
//   - row bottom + 1 is all of the colour, or bottom is the page's last row.
// Then the pixels below each column's run, down to row bottom, are all of one four-connected
// stretch that contains (0, bottom), and nothing else is: a pixel beside one of them but above
// its neighbour's run would mean the neighbouring runs do not touch. The general fill with fill
// colour equal to border colour paints exactly that stretch.
//
// The runs are found a row at a time with the row as a 320-bit mask (five words, bit i of word k
// is column 64 k + i); the painting then goes down sixteen columns at a time, blending only in
// the rows where the runs of those columns end.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/pc/line_walk.h"
#include "platform/pc/screen.h"

namespace pc {
namespace {

constexpr int rowWords = pageWidth / 64;
static_assert(pageWidth % 64 == 0);
using RowBits = std::array<std::uint64_t, rowWords>;
constexpr std::uint64_t allColumns = ~std::uint64_t{0};
// A row number per column; rows fit in a byte.
using ColumnRows = std::array<std::uint8_t, pageWidth>;
static_assert(pageHeight <= 255);

[[gnu::always_inline]] inline RowBits columnsOfColour(const std::uint8_t* row, std::uint8_t colour) {
  RowBits bits{};
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(colour));
#pragma GCC unroll 5
  for (std::size_t k = 0; k < rowWords; ++k) {
#pragma GCC unroll 4
    for (int part = 0; part < 4; ++part) {
      const __m128i pixels =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 64 * k + 16 * part));
      const auto found = static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, wanted)));
      bits[k] |= found << (16 * part);
    }
  }
#else
  for (int x = 0; x < pageWidth; ++x) {
    bits[static_cast<std::size_t>(x / 64)] |= std::uint64_t{row[x] == colour} << (x % 64);
  }
#endif
  return bits;
}

// True when some column that has passed its run has a neighbour whose run has not begun: the two
// runs do not touch. The columns just off the page count as begun.
[[gnu::always_inline]] inline bool apart(const RowBits& seen, const RowBits& ended) {
  std::uint64_t apartColumns = 0;
#pragma GCC unroll 5
  for (std::size_t k = 0; k < rowWords; ++k) {
    const std::uint64_t left = seen[k] << 1 | (k == 0 ? 1 : seen[k - 1] >> 63);
    const std::uint64_t right =
        seen[k] >> 1 | (k + 1 == rowWords ? std::uint64_t{1} << 63 : seen[k + 1] << 63);
    apartColumns |= ended[k] & ~(left & right);
  }
  return apartColumns != 0;
}

// rows[x] = row for every column x whose bit is set.
void mark(ColumnRows& rows, const RowBits& bits, int row) {
  for (std::size_t k = 0; k < rowWords; ++k) {
    for (std::uint64_t word = bits[k]; word != 0; word &= word - 1) {
      rows[64 * k + static_cast<std::size_t>(std::countr_zero(word))] = static_cast<std::uint8_t>(row);
    }
  }
}

#if defined(__SSE2__)
// The smallest and the largest of sixteen bytes, each in every byte.
[[gnu::always_inline]] inline __m128i spreadMin(__m128i v) {
  v = _mm_min_epu8(v, _mm_srli_si128(v, 8));
  v = _mm_min_epu8(v, _mm_srli_si128(v, 4));
  v = _mm_min_epu8(v, _mm_srli_si128(v, 2));
  return _mm_min_epu8(v, _mm_srli_si128(v, 1));
}
[[gnu::always_inline]] inline __m128i spreadMax(__m128i v) {
  v = _mm_max_epu8(v, _mm_srli_si128(v, 8));
  v = _mm_max_epu8(v, _mm_srli_si128(v, 4));
  v = _mm_max_epu8(v, _mm_srli_si128(v, 2));
  return _mm_max_epu8(v, _mm_srli_si128(v, 1));
}
inline int lowestByte(__m128i v) { return _mm_cvtsi128_si32(spreadMin(v)) & 0xFF; }
inline int highestByte(__m128i v) { return _mm_cvtsi128_si32(spreadMax(v)) & 0xFF; }
#endif

// Every column's pixels from the row after its run's last one down to row bottom.
void paintBelow(std::uint8_t* pixels, const ColumnRows& lastOfRun, int bottom, std::uint8_t colour) {
#if defined(__SSE2__)
  __m128i deepestRows = _mm_setzero_si128();
  for (std::size_t c = 0; c < pageWidth; c += 16) {
    deepestRows = _mm_max_epu8(deepestRows, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lastOfRun.data() + c)));
  }
  const int deepest = highestByte(deepestRows);
#else
  const int deepest = *std::max_element(lastOfRun.begin(), lastOfRun.end());
#endif
#if defined(__SSE2__)
  // Sixteen columns at a time, down each stretch: the rows where all of their runs are over are
  // filled, those where only some are get a blend (a pixel is painted when its run's last row
  // lies above, that is when min(last, y - 1) == last), the rows above are left.
  constexpr int chunks = pageWidth / 16;
  const __m128i filled = _mm_set1_epi8(static_cast<char>(colour));
  const int lowest = std::min(deepest, bottom);
  for (int c = 0; c < chunks; ++c) {
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lastOfRun.data() + 16 * c));
    const int someOver = lowestByte(last) + 1;
    const int allOver = std::min(highestByte(last) + 1, lowest + 1);
    std::uint8_t* place = pixels + someOver * pageWidth + 16 * c;
    for (int y = someOver; y < allOver; ++y, place += pageWidth) {
      const __m128i before = _mm_set1_epi8(static_cast<char>(y - 1));
      const __m128i over = _mm_cmpeq_epi8(_mm_min_epu8(last, before), last);
      const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(place));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(place),
                       _mm_or_si128(_mm_and_si128(over, filled), _mm_andnot_si128(over, old)));
    }
    for (int y = std::max(someOver, allOver); y <= lowest; ++y, place += pageWidth) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(place), filled);
    }
  }
#else
  for (int x = 0; x < pageWidth; ++x) {
    for (int y = lastOfRun[static_cast<std::size_t>(x)] + 1; y <= std::min(deepest, bottom); ++y) {
      pixels[y * pageWidth + x] = colour;
    }
  }
#endif
  // Below the deepest run every row is painted whole.
  if (deepest < bottom) {
    std::memset(pixels + (deepest + 1) * pageWidth, colour,
                static_cast<std::size_t>(bottom - deepest) * pageWidth);
  }
}

// True when no pixel of rows top..bottom has the colour.
bool rowsFreeOf(const std::uint8_t* pixels, int top, int bottom, std::uint8_t colour) {
  const std::uint8_t* const from = pixels + top * pageWidth;
  const std::size_t count = static_cast<std::size_t>(bottom - top + 1) * pageWidth;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(colour));
  // Four lanes of compares at a time; a row is 320 pixels, so the band is whole 64-pixel blocks.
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

void Screen::fillUnderOutline(int top, int bottom, int colour) {
  std::uint8_t* const pixels = pages_[activePage_].data();
  const auto value = static_cast<std::uint8_t>(colour);
  auto general = [&] { floodFill(0, bottom, colour, colour); };
  if (top < 0 || top > bottom || bottom >= pageHeight) return general();
  if (bottom + 1 < pageHeight) {
    const RowBits closing = columnsOfColour(pixels + (bottom + 1) * pageWidth, value);
    for (const std::uint64_t word : closing) {
      if (word != allColumns) return general();
    }
  }

  // Per column: whether its run has begun (seen) and is over (ended), and its last row. A pair
  // of neighbouring runs that do not touch shows in the rows between the end of one and the
  // start of the other.
  RowBits seen{}, ended{};
  ColumnRows lastOfRun{};
  std::uint64_t twoRuns = 0;
  bool runsApart = false;
  for (int y = top; y <= bottom; ++y) {
    runsApart |= apart(seen, ended);
    const RowBits here = columnsOfColour(pixels + y * pageWidth, value);
    RowBits ends;
#pragma GCC unroll 5
    for (std::size_t k = 0; k < rowWords; ++k) {
      twoRuns |= ended[k] & here[k];
      ends[k] = seen[k] & ~here[k] & ~ended[k];
      seen[k] |= here[k];
      ended[k] |= ends[k];
    }
    mark(lastOfRun, ends, y - 1);
  }
  if (twoRuns != 0 || runsApart || apart(seen, ended)) return general();
  for (const std::uint64_t word : ended) {
    if (word != allColumns) return general();
  }

  paintBelow(pixels, lastOfRun, bottom, value);
}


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

// With no other pixel of the colour in the band, the runs are the only pixels the fill's proof
// looks at, so they stand in for its search: each column must have its run, ending above row
// bottom and lying within the band, touching its neighbours' runs, with row bottom + 1 all of
// the colour. The picture is then each column painted from its run's first row down to bottom.
void Screen::fillUnderRuns(const ColumnRuns& runs, int top, int bottom, int colour) {
  std::uint8_t* const pixels = pages_[activePage_].data();
  const auto value = static_cast<std::uint8_t>(colour);
  auto general = [&] {
    for (std::size_t column = 0; column < pageWidth; ++column) {
      if (runs.first[column] == ColumnRuns::noRun) continue;
      for (int y = runs.first[column]; y <= runs.last[column]; ++y) pixels[y * pageWidth + column] = value;
    }
    fillUnderOutline(top, bottom, colour);
  };
  // A run from row 0 would have no row above it to paint from.
  if (top <= 0 || top > bottom || bottom + 1 >= pageHeight || !rowsFreeOf(pixels, top, bottom, value)) {
    return general();
  }
  ColumnRows above;  // the row above each column's run
#if defined(__SSE2__)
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
    auto load = [c](const std::uint8_t* row) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c)); };
    const __m128i first = load(runs.first.data()), last = load(runs.last.data());
    const __m128i higher = _mm_max_epu8(first, load(leftFirst.data()));
    const __m128i reach = _mm_adds_epu8(_mm_min_epu8(last, load(leftLast.data())), one);
    good = _mm_and_si128(good, _mm_cmpeq_epi8(_mm_max_epu8(first, topRow), first));
    good = _mm_and_si128(good, _mm_cmpeq_epi8(_mm_min_epu8(first, last), first));
    good = _mm_and_si128(good, _mm_cmpeq_epi8(_mm_min_epu8(last, lastAllowed), last));
    good = _mm_and_si128(good, _mm_cmpeq_epi8(_mm_min_epu8(higher, reach), higher));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(above.data() + c), _mm_sub_epi8(first, one));
  }
  if (_mm_movemask_epi8(good) != 0xFFFF) return general();
#else
  for (std::size_t column = 0; column < pageWidth; ++column) {
    const int first = runs.first[column], last = runs.last[column];
    if (first < top || first > last || last >= bottom) return general();
    if (column > 0 && std::max(first, int{runs.first[column - 1]}) > std::min(last, int{runs.last[column - 1]}) + 1) {
      return general();
    }
    above[column] = static_cast<std::uint8_t>(first - 1);
  }
#endif
  const RowBits closing = columnsOfColour(pixels + (bottom + 1) * pageWidth, value);
  for (const std::uint64_t word : closing) {
    if (word != allColumns) return general();
  }
  paintBelow(pixels, above, bottom, value);
}

}  // namespace pc
