#include "platform/host/window/picture_builder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {

namespace {

constexpr std::uint32_t fullWeight = 256;

// a and b mixed with b's share weight / 256, each channel rounded to nearest.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = fullWeight - weight;
  const std::uint32_t redBlue =
      ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight + 0x800080u) >> 8;
  const std::uint32_t green = ((a & 0xFF00u) * keep + (b & 0xFF00u) * weight + 0x8000u) >> 8;
  return (redBlue & 0xFF00FFu) | (green & 0xFF00u);
}

// row[x] = mix(first[x], second[x], weight) for x < length.
void mixRows(const std::uint32_t* first, const std::uint32_t* second, std::uint32_t weight,
             std::uint32_t* row, std::size_t length) {
  std::size_t x = 0;
#if defined(__SSE2__)
  // Four pixels at a time, each channel widened to 16 bits: the same sums and rounding as mix.
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(fullWeight - weight));
  const __m128i take = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i half = _mm_set1_epi16(128);
  auto blend = [&](__m128i a, __m128i b) {
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, take)), half), 8);
  };
  for (; x + 4 <= length; x += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + x));
    const __m128i low = blend(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
    const __m128i high = blend(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(low, high));
  }
#endif
  for (; x < length; ++x) row[x] = mix(first[x], second[x], weight);
}

}  // namespace

// Output position i of `output` shows the enlarged image (pageSide * multiple positions) at
// u = (i + 1/2) * enlarged / output - 1/2, held within the image at both ends: between enlarged
// positions floor(u) and the next, weighted by the fraction. Worked in whole numbers over
// 2 * output, so that a position and its weight are exact before the weight is rounded.
std::vector<PictureBuilder::Blend> PictureBuilder::blendsAlong(int output, int pageSide,
                                                               int multiple) {
  const std::int64_t enlarged = static_cast<std::int64_t>(pageSide) * multiple;
  const std::int64_t over = 2 * static_cast<std::int64_t>(output);
  std::vector<Blend> blends(static_cast<std::size_t>(output));
  for (int i = 0; i < output; ++i) {
    const std::int64_t place = std::max<std::int64_t>(0, (2 * i + 1) * enlarged - output);
    std::int64_t first = place / over;
    std::int64_t weight = ((place % over) * fullWeight + over / 2) / over;
    if (first >= enlarged - 1) {
      first = enlarged - 1;
      weight = 0;
    }
    Blend& blend = blends[static_cast<std::size_t>(i)];
    blend.first = static_cast<std::uint16_t>(first / multiple);
    blend.second = static_cast<std::uint16_t>((first + 1) / multiple);
    blend.weight = static_cast<std::uint16_t>(weight);
    // One page pixel on both sides of the blend, or all of the weight on one side.
    if (blend.second == blend.first || weight == 0) {
      blend.second = blend.first;
      blend.weight = 0;
    } else if (weight == static_cast<std::int64_t>(fullWeight)) {
      blend.first = blend.second;
      blend.weight = 0;
    }
  }
  return blends;
}

void PictureBuilder::prepare(int width, int height, int multipleX, int multipleY) {
  if (width == width_ && height == height_ && multipleX == multipleX_ && multipleY == multipleY_)
    return;
  width_ = width;
  height_ = height;
  multipleX_ = multipleX;
  multipleY_ = multipleY;
  columns_ = blendsAlong(width, pc::pageWidth, multipleX);
  rows_ = blendsAlong(height, pc::pageHeight, multipleY);
  columnsPlain_ =
      std::all_of(columns_.begin(), columns_.end(), [](const Blend& b) { return b.weight == 0; });
  spread_.assign(static_cast<std::size_t>(width) * pc::pageHeight, 0);
}

void PictureBuilder::spreadRow(const std::uint8_t* page, const std::uint32_t* colours,
                               std::uint32_t* row) const {
  const Blend* column = columns_.data();
  if (columnsPlain_) {
    for (int x = 0; x < width_; ++x) row[x] = colours[page[column[x].first]];
    return;
  }
  for (int x = 0; x < width_; ++x) {
    const Blend b = column[x];
    const std::uint32_t first = colours[page[b.first]];
    row[x] = b.weight == 0 ? first : mix(first, colours[page[b.second]], b.weight);
  }
}

void PictureBuilder::build(const pc::Page& pixels, const pc::Palette& palette, std::uint8_t* out,
                           int pitch) {
  if (rows_.empty()) return;
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    const pc::Rgb c = palette[static_cast<std::size_t>(i & 15)];
    colours[i] = static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
  }
  const auto rowLength = static_cast<std::size_t>(width_);
  // The rows' blends run down the page, so the last one holds the deepest page row shown.
  const int deepest = std::max(rows_.back().first, rows_.back().second);
  for (int r = 0; r <= deepest; ++r) {
    spreadRow(pixels.data() + r * pc::pageWidth, colours,
              spread_.data() + static_cast<std::size_t>(r) * rowLength);
  }
  for (int y = 0; y < height_; ++y) {
    auto* const row =
        reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * pitch);
    const Blend b = rows_[static_cast<std::size_t>(y)];
    const std::uint32_t* const first = spread_.data() + b.first * rowLength;
    if (b.weight == 0) {
      std::memcpy(row, first, rowLength * sizeof(std::uint32_t));
      continue;
    }
    mixRows(first, spread_.data() + b.second * rowLength, b.weight, row, rowLength);
  }
}

}  // namespace host
