// Circles as this display mode draws them: a midpoint circle whose vertical offsets are scaled by
// 213/256, the aspect of 200-line pixels.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/pc/screen.h"

namespace pc {
namespace {

int scaled(int t) {
  // floor((213 t + 128) / 256) for t >= 0: the offset scaled with halves rounded up.
  return (213 * t + 128) / 256;
}


// Calls put(dx, dy) for each of the circle's points around its centre, as many times and in the
// order the midpoint walk meets them.
template <class Put>
void walkCircle(int r, Put put) {
  int u = 0;
  int v = r;
  int d = 1 - r;
  while (true) {
    const int su = scaled(u);
    const int sv = scaled(v);
    put(v, -su);
    put(-u, -sv);
    put(-v, su);
    put(u, sv);
    put(u, -sv);
    put(-v, -su);
    put(-u, sv);
    put(v, su);
    if (u >= v) break;
    if (d >= 0) {
      d = d - 2 * v + 2;
      v = v - 1;
    }
    d = d + 2 * u + 3;
    u = u + 1;
  }
}

// The circle's widest reach is r across; rows of the rim as masks of columns from x - r fit in a
// word up to this radius.
constexpr int widestMasked = 31;

// A mask's set bits from the lowest to the highest, less the set bits themselves.
std::uint64_t gapOf(std::uint64_t mask) {
  if (mask == 0) return 0;
  const int low = std::countr_zero(mask), high = 63 - std::countl_zero(mask);
  const std::uint64_t span = (high - low == 63 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (high - low + 1)) - 1)) << low;
  return span & ~mask;
}

// True when one of the length pixels from p is a or b. Reads up to sixteen bytes from p, and
// never at or past end.
bool holdsEither(const std::uint8_t* p, int length, const std::uint8_t* end, std::uint8_t a, std::uint8_t b) {
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi8(static_cast<char>(a)), wantB = _mm_set1_epi8(static_cast<char>(b));
  auto found = [&](const std::uint8_t* at) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(pixels, wantA), _mm_cmpeq_epi8(pixels, wantB))));
  };
  if (length >= 16) {
    // Whole blocks, then the last sixteen, which may overlap the one before.
    for (int i = 0; i + 16 <= length; i += 16) {
      if (found(p + i) != 0) return true;
    }
    return found(p + length - 16) != 0;
  }
  if (end - p >= 16) return (found(p) & ((1u << length) - 1)) != 0;
#else
  (void)end;
#endif
  for (int i = 0; i < length; ++i) {
    if (p[i] == a || p[i] == b) return true;
  }
  return false;
}

// The length pixels from p set to the colour. Reads and writes up to sixteen bytes from p, and
// never at or past end; the pixels beyond the span keep their values.
void paintSpan(std::uint8_t* p, int length, const std::uint8_t* end, std::uint8_t colour) {
#if defined(__SSE2__)
  const __m128i filled = _mm_set1_epi8(static_cast<char>(colour));
  if (length >= 16) {
    for (int i = 0; i + 16 <= length; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), filled);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + length - 16), filled);
    return;
  }
  if (end - p >= 16) {
    // Lanes below length take the colour, the others their old value.
    const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i inside = _mm_cmplt_epi8(lane, _mm_set1_epi8(static_cast<char>(length)));
    auto* const at = reinterpret_cast<__m128i*>(p);
    const __m128i old = _mm_loadu_si128(at);
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(inside, filled), _mm_andnot_si128(inside, old)));
    return;
  }
#else
  (void)end;
#endif
  std::memset(p, colour, static_cast<std::size_t>(length));
}

bool oneRun(std::uint64_t bits) {
  if (bits == 0) return true;
  const std::uint64_t shifted = bits >> std::countr_zero(bits);
  return (shifted & (shifted + 1)) == 0;
}

}  // namespace

void Screen::drawCircle(int x, int y, float radius, int colour) {
  if (radius < 0.0f) illegal();
  const int r = static_cast<int>(roundHalfEven(radius));
  // A circle wholly on the page needs no test per point.
  const long reach = r, rise = scaled(r);
  const bool whole =
      x - reach >= 0 && x + reach < pageWidth && y - rise >= 0 && y + rise < pageHeight;
  std::uint8_t* const pixels = pages_[activePage_].data();
  const auto value = static_cast<std::uint8_t>(colour);
  walkCircle(r, [&](int dx, int dy) {
    if (whole) {
      pixels[(y + dy) * pageWidth + x + dx] = value;
    } else {
      plot(x + dx, y + dy, colour);
    }
  });
}

// The fill from the seed spreads over the pixels between each row's rim pixels. Where those
// gaps are one run a row, closed above and below by the rim or the next row's gap, joined from
// row to row, and hold neither colour, they are exactly what the fill reaches: it paints them
// and nothing else. Anything else, and a circle not wholly on the page, gets floodFill itself.
void Screen::drawFilledCircle(int x, int y, float radius, int rimColour, int fillColour, int seedDx) {
  drawCircle(x, y, radius, rimColour);
  const int r = static_cast<int>(roundHalfEven(radius));
  const int rise = scaled(r);
  const bool whole = x - r >= 0 && x + r < pageWidth && y - rise >= 0 && y + rise < pageHeight;
  auto general = [&] { floodFill(x + seedDx, y, fillColour, rimColour); };
  if (!whole || r > widestMasked || r < 1 || seedDx < -r || seedDx > r) return general();
  // Row rise + dy of the masks holds the rim's row y + dy; a row of padding above and below.
  const int rows = 2 * rise + 1;
  std::array<std::uint64_t, 2 * widestMasked + 3> rim, gap;
  std::fill_n(rim.begin(), rows + 2, 0);
  gap[0] = gap[static_cast<std::size_t>(rows + 1)] = 0;
  walkCircle(r, [&](int dx, int dy) { rim[static_cast<std::size_t>(dy + rise + 1)] |= std::uint64_t{1} << (dx + r); });
  for (int i = 1; i <= rows; ++i) {
    const auto at = static_cast<std::size_t>(i);
    gap[at] = gapOf(rim[at]);
    if (!oneRun(gap[at])) return general();
  }
  // Closed: every gap pixel's upper and lower neighbours are rim or gap. Joined: the rows with
  // a gap run unbroken through the centre's, each overlapping the next.
  int firstGap = 0, lastGap = 0;
  for (int i = 1; i <= rows; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const std::uint64_t closedBy = rim[at - 1] | gap[at - 1];
    if ((gap[at] & ~closedBy) != 0 || (gap[at] & ~(rim[at + 1] | gap[at + 1])) != 0) return general();
    if (gap[at] == 0) continue;
    if (firstGap == 0) firstGap = i;
    else if ((gap[at] & gap[at - 1]) == 0) return general();
    lastGap = i;
  }
  const int centre = rise + 1;
  if (firstGap == 0 || firstGap > centre || lastGap < centre || ((gap[static_cast<std::size_t>(centre)] >> (r + seedDx)) & 1) == 0) {
    return general();
  }
  for (int i = firstGap; i <= lastGap; ++i) {
    if (gap[static_cast<std::size_t>(i)] == 0) return general();
  }
  std::uint8_t* const pixels = pages_[activePage_].data();
  auto spanOf = [&](int i, std::uint8_t*& from, int& length) {
    const std::uint64_t bits = gap[static_cast<std::size_t>(i)];
    const int low = std::countr_zero(bits);
    length = 64 - std::countl_zero(bits) - low;
    from = pixels + (y - centre + i) * pageWidth + x - r + low;
  };
  for (int i = firstGap; i <= lastGap; ++i) {
    std::uint8_t* from = nullptr;
    int length = 0;
    spanOf(i, from, length);
    if (holdsEither(from, length, pixels + pages_[activePage_].size(), static_cast<std::uint8_t>(rimColour),
                    static_cast<std::uint8_t>(fillColour))) {
      return general();
    }
  }
  for (int i = firstGap; i <= lastGap; ++i) {
    std::uint8_t* from = nullptr;
    int length = 0;
    spanOf(i, from, length);
    paintSpan(from, length, pixels + pages_[activePage_].size(), static_cast<std::uint8_t>(fillColour));
  }
}

}  // namespace pc
