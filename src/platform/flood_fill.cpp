// The fill of this display: it spreads row by row over runs of pixels that are not the border
// colour. A run whose pixels all have the fill colour already stops spreading, which is why a
// fill started inside a region already painted in the fill colour changes nothing, and why fill
// colour equal to border colour fills the inside of an outline.
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/screen.h"

namespace platform {
namespace {

struct Spread {
  int left, right;  // the extent of the run, inclusive
  int y;            // the row of the run
  int direction;    // -1 up, +1 down
};

// The scans below look at eight pixels at a time; a fill walks each row several times.
constexpr std::uint64_t everyByte = 0x0101010101010101ull;

std::uint64_t load8(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The first column in [from, to] whose pixel is not `value`, or to + 1.
int firstNot(const std::uint8_t* row, int from, int to, std::uint8_t value) {
  const std::uint64_t spread = everyByte * value;
  int px = from;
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
  const void* found = memrchr(row, border, static_cast<std::size_t>(px));
  return found == nullptr ? 0 : static_cast<int>(static_cast<const std::uint8_t*>(found) - row) + 1;
}

int stretchRight(const std::uint8_t* row, int px, std::uint8_t border) {
  const auto after = static_cast<std::size_t>(pageWidth - 1 - px);
  const void* found = std::memchr(row + px + 1, border, after);
  return found == nullptr ? pageWidth - 1
                          : static_cast<int>(static_cast<const std::uint8_t*>(found) - row) - 1;
}

}  // namespace

void Screen::floodFill(int x, int y, int fillColour, int borderColour) {
  if (x < 0 || x >= pageWidth || y < 0 || y >= pageHeight) return;
  std::uint8_t* const pixels = pages_[activePage_].data();
  const auto fill = static_cast<std::uint8_t>(fillColour);
  const auto border = static_cast<std::uint8_t>(borderColour);
  std::uint8_t* startRow = pixels + y * pageWidth;
  if (startRow[x] == border) return;

  const int left = stretchLeft(startRow, x, border);
  const int right = stretchRight(startRow, x, border);
  std::memset(startRow + left, fill, static_cast<std::size_t>(right - left + 1));

  std::vector<Spread> pending;
  pending.reserve(64);
  pending.push_back({left, right, y, -1});
  pending.push_back({left, right, y, +1});
  while (!pending.empty()) {
    const Spread from = pending.back();
    pending.pop_back();
    const int rowNumber = from.y + from.direction;
    if (rowNumber < 0 || rowNumber >= pageHeight) continue;
    std::uint8_t* const row = pixels + rowNumber * pageWidth;
    int px = firstNot(row, from.left, from.right, border);
    while (px <= from.right) {
      // A stretch of non-border pixels inside the run's extent, extended both ways. It spreads
      // on only when some pixel of it was not the fill colour yet.
      const int runLeft = stretchLeft(row, px, border);
      const int runRight = stretchRight(row, px, border);
      if (firstNot(row, runLeft, runRight, fill) <= runRight) {
        std::memset(row + runLeft, fill, static_cast<std::size_t>(runRight - runLeft + 1));
        pending.push_back({runLeft, runRight, rowNumber, from.direction});
        if (runLeft < from.left) {
          pending.push_back({runLeft, from.left - 1, rowNumber, -from.direction});
        }
        if (runRight > from.right) {
          pending.push_back({from.right + 1, runRight, rowNumber, -from.direction});
        }
      }
      px = firstNot(row, runRight + 1, from.right, border);
    }
  }
}

}  // namespace platform
