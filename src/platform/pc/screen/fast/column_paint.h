#pragma once
// What the fills under an outline share (fill_under_*.cpp): rows as masks of
// columns, a row number per column, and the painting below each column's run.
#include <array>
#include <cstdint>

#include "platform/pc/screen/fast/simd.h"

#include "platform/pc/screen/screen.h"

namespace pc::columns {

constexpr int rowWords = pageWidth / 64;
static_assert(pageWidth % 64 == 0);
using RowBits = std::array<std::uint64_t, rowWords>;
constexpr std::uint64_t allColumns = ~std::uint64_t{0};
// A row number per column; rows fit in a byte.
using ColumnRows = std::array<std::uint8_t, pageWidth>;
static_assert(pageHeight <= 255);

[[gnu::always_inline]] inline RowBits columnsOfColour(const std::uint8_t* row,
                                                      std::uint8_t colour) {
  RowBits bits{};
#if ZOOMRATH_SSE2
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(colour));
#pragma GCC unroll 5
  for (std::size_t k = 0; k < rowWords; ++k) {
#pragma GCC unroll 4
    for (int part = 0; part < 4; ++part) {
      const __m128i pixels =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 64 * k + 16 * part));
      const auto found =
          static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, wanted)));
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

// Every column's pixels from the row after lastOfRun's down to row bottom.
void paintBelow(std::uint8_t* pixels, const ColumnRows& lastOfRun, int bottom, std::uint8_t colour);

}  // namespace pc::columns
