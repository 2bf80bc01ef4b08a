#pragma once
// Filling a stretch of one row with a colour. The game's stretches are short (a cloud's row, the
// side of a health box): a call to memset costs more than their stores, and GCC, expanding
// memset inline, picks a slow string instruction. So a stretch is written as stores of the
// repeated byte, 16, 8 or 4 bytes wide, the last one ending at the stretch's end and overlapping
// the one before it where the length is not a multiple of the width.
#include <cstdint>
#include <cstring>

#include "platform/pc/screen/fast/simd.h"

namespace pc {

[[gnu::always_inline]] inline void fillRow(std::uint8_t* at, std::size_t length,
                                           std::uint8_t value) {
  if (length > 16) {
#if ZOOMRATH_SSE2
    const __m128i bytes = _mm_set1_epi8(static_cast<char>(value));
    for (std::size_t i = 0; i + 16 < length; i += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i), bytes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + length - 16), bytes);
#else
    std::memset(at, value, length);
#endif
  } else if (length >= 8) {
    const std::uint64_t bytes = 0x0101010101010101ull * value;
    std::memcpy(at, &bytes, 8);
    std::memcpy(at + length - 8, &bytes, 8);
  } else if (length >= 4) {
    const std::uint32_t bytes = 0x01010101u * value;
    std::memcpy(at, &bytes, 4);
    std::memcpy(at + length - 4, &bytes, 4);
  } else if (length > 0) {
    at[0] = value;
    at[length - 1] = value;
    at[length / 2] = value;
  }
}

}  // namespace pc
