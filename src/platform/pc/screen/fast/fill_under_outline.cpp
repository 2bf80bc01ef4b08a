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

#include "platform/pc/screen/fast/column_paint.h"
#include "platform/pc/screen/screen.h"

namespace pc {
namespace {

using band::allColumns;
using band::ColumnRows;
using band::columnsOfColour;
using band::RowBits;
using band::rowWords;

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
      rows[64 * k + static_cast<std::size_t>(std::countr_zero(word))] =
          static_cast<std::uint8_t>(row);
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
inline int lowestByte(__m128i v) {
  return _mm_cvtsi128_si32(spreadMin(v)) & 0xFF;
}
inline int highestByte(__m128i v) {
  return _mm_cvtsi128_si32(spreadMax(v)) & 0xFF;
}
#endif

}  // namespace

void band::paintBelow(std::uint8_t* pixels, const ColumnRows& lastOfRun, int bottom,
                      std::uint8_t colour) {
#if defined(__SSE2__)
  __m128i deepestRows = _mm_setzero_si128();
  for (std::size_t c = 0; c < pageWidth; c += 16) {
    deepestRows = _mm_max_epu8(
        deepestRows, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lastOfRun.data() + c)));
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
    const __m128i last =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(lastOfRun.data() + 16 * c));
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

void Screen::fillUnderOutline(int top, int bottom, int colour) {
  std::uint8_t* const pixels = drawnPixels(colourBit(colour), top, bottom);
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

  band::paintBelow(pixels, lastOfRun, bottom, value);
  took(FastPath::bandFill);
}

}  // namespace pc
