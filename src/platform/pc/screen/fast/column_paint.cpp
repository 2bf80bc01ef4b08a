// The painting below each column's run, sixteen columns at a time, blending only in the rows
// where the runs of those columns end.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/pc/screen/fast/simd.h"

#include "platform/pc/screen/fast/column_paint.h"
#include "platform/pc/screen/screen.h"

namespace pc {
namespace {

using columns::ColumnRows;

#if ZOOMRATH_SSE2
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

void columns::paintBelow(std::uint8_t* pixels, const ColumnRows& lastOfRun, int bottom,
                         std::uint8_t colour) {
#if ZOOMRATH_SSE2
  __m128i deepestRows = _mm_setzero_si128();
  for (std::size_t c = 0; c < pageWidth; c += 16) {
    deepestRows = _mm_max_epu8(
        deepestRows, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lastOfRun.data() + c)));
  }
  const int deepest = highestByte(deepestRows);
#else
  const int deepest = *std::max_element(lastOfRun.begin(), lastOfRun.end());
#endif
#if ZOOMRATH_SSE2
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

}  // namespace pc
