// The fill of this display: it spreads row by row over runs of pixels that are not the border
// colour. A run whose pixels all have the fill colour already stops spreading, which is why a
// fill started inside a region already painted in the fill colour changes nothing, and why fill
// colour equal to border colour fills the inside of an outline.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pc/screen/fast/simd.h"

#include "platform/pc/screen/screen.h"

namespace pc {
namespace {

struct Spread {
  int left, right;  // the extent of the run, inclusive
  int y;            // the row of the run
  int direction;    // -1 up, +1 down
};

// A fill walks each row several times, so the scans below look at sixteen pixels at a time where
// the processor has 16-byte compares (bit i of a compare mask is pixel i), then at eight at a time
// with the first pixel in the lowest byte of a word, then at one.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t everyByte = 0x0101010101010101ull;
constexpr std::uint64_t lowSevenBits = 0x7F7F7F7F7F7F7F7Full;

#if ZOOMRATH_SSE2
// Bit i set where pixel i of the sixteen from p equals `value`.
unsigned equal16(const std::uint8_t* p, std::uint8_t value) {
  const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, wanted)));
}
#endif

std::uint64_t load8(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The top bit of each byte of the word that equals `value`, and no other bit. No carry crosses
// from one byte into the next, so a byte's bit depends on that byte alone.
std::uint64_t equalBytes(std::uint64_t word, std::uint8_t value) {
  const std::uint64_t differing = word ^ (everyByte * value);
  return ~(((differing & lowSevenBits) + lowSevenBits) | differing | lowSevenBits);
}

// The first column in [from, to] whose pixel is not `value`, or to + 1.
int firstNot(const std::uint8_t* row, int from, int to, std::uint8_t value) {
  const std::uint64_t spread = everyByte * value;
  int px = from;
#if ZOOMRATH_SSE2
  for (; px + 15 <= to; px += 16) {
    const unsigned other = ~equal16(row + px, value) & 0xFFFFu;
    if (other != 0) return px + std::countr_zero(other);
  }
#endif
  for (; px + 7 <= to; px += 8) {
    const std::uint64_t differing = load8(row + px) ^ spread;
    if (differing != 0) return px + std::countr_zero(differing) / 8;
  }
  for (; px <= to; ++px) {
    if (row[px] != value) return px;
  }
  return to + 1;
}

// The extent of the stretch of non-border pixels around column px (itself not border).
int stretchLeft(const std::uint8_t* row, int px, std::uint8_t border) {
  int end = px;  // columns before `end` are still to be looked at
#if ZOOMRATH_SSE2
  for (; end >= 16; end -= 16) {
    const unsigned found = equal16(row + end - 16, border);
    if (found != 0) return end - 16 + (31 - std::countl_zero(found)) + 1;
  }
#endif
  for (; end >= 8; end -= 8) {
    const std::uint64_t found = equalBytes(load8(row + end - 8), border);
    if (found != 0) return end - 8 + (63 - std::countl_zero(found)) / 8 + 1;
  }
  for (; end > 0; --end) {
    if (row[end - 1] == border) return end;
  }
  return 0;
}

int stretchRight(const std::uint8_t* row, int px, std::uint8_t border) {
  int start = px + 1;  // columns from `start` on are still to be looked at
#if ZOOMRATH_SSE2
  for (; start + 15 < pageWidth; start += 16) {
    const unsigned found = equal16(row + start, border);
    if (found != 0) return start + std::countr_zero(found) - 1;
  }
#endif
  for (; start + 7 < pageWidth; start += 8) {
    const std::uint64_t found = equalBytes(load8(row + start), border);
    if (found != 0) return start + std::countr_zero(found) / 8 - 1;
  }
  for (; start < pageWidth; ++start) {
    if (row[start] == border) return start - 1;
  }
  return pageWidth - 1;
}

// Moves the pending runs into `spilled`, twice as large; returns where they now are.
[[gnu::noinline]] Spread* grow(std::vector<Spread>& spilled, const Spread* pending,
                               std::size_t count) {
  if (spilled.empty()) spilled.assign(pending, pending + count);
  spilled.resize(2 * count);
  return spilled.data();
}

}  // namespace

void Screen::floodFill(int x, int y, int fillColour, int borderColour) {
  if (leftUndrawn()) return;
  if (x < 0 || x >= pageWidth || y < 0 || y >= pageHeight) return;
  std::uint8_t* const pixels = pixelsForDrawing();
  const auto fill = static_cast<std::uint8_t>(fillColour);
  const auto border = static_cast<std::uint8_t>(borderColour);
  std::uint8_t* startRow = pixels + y * pageWidth;
  if (startRow[x] == border) return;

  const int left = stretchLeft(startRow, x, border);
  const int right = stretchRight(startRow, x, border);
  std::memset(startRow + left, fill, static_cast<std::size_t>(right - left + 1));

  // The runs still to spread: on the stack while they fit, which is always for the small
  // outlines of the game's pictures, so that most fills allocate nothing.
  std::array<Spread, 128> local;
  std::vector<Spread> spilled;
  Spread* pending = local.data();
  std::size_t capacity = local.size();
  std::size_t waiting = 0;
  auto push = [&](const Spread& spread) {
    if (waiting == capacity) [[unlikely]] {
      pending = grow(spilled, pending, capacity);
      capacity = spilled.size();
    }
    pending[waiting++] = spread;
  };
  push({left, right, y, -1});
  push({left, right, y, +1});
  while (waiting > 0) {
    const Spread from = pending[--waiting];
    const int rowNumber = from.y + from.direction;
    if (rowNumber < 0 || rowNumber >= pageHeight) continue;
    std::uint8_t* const row = pixels + rowNumber * pageWidth;
    int px = firstNot(row, from.left, from.right, border);
    while (px <= from.right) {
      // A stretch of non-border pixels inside the run's extent, extended both ways. It spreads
      // on only when some pixel of it was not the fill colour yet, which is certain when the
      // fill colour is the border colour.
      const int runLeft = stretchLeft(row, px, border);
      const int runRight = stretchRight(row, px, border);
      if (fill == border || firstNot(row, runLeft, runRight, fill) <= runRight) {
        std::memset(row + runLeft, fill, static_cast<std::size_t>(runRight - runLeft + 1));
        push({runLeft, runRight, rowNumber, from.direction});
        if (runLeft < from.left) {
          push({runLeft, from.left - 1, rowNumber, -from.direction});
        }
        if (runRight > from.right) {
          push({from.right + 1, runRight, rowNumber, -from.direction});
        }
      }
      px = firstNot(row, runRight + 1, from.right, border);
    }
  }
}

}  // namespace pc
