#pragma once
// The 8 x 8 glyphs of code page 437, one byte per glyph row, the most significant bit leftmost.

#include <array>
#include <cstdint>

namespace pc {

using Glyph = std::array<std::uint8_t, 8>;

extern const std::array<Glyph, 256> fontGlyphs;

}  // namespace pc
