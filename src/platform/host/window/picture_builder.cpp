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
  // The blends run along the page: a page column is taken in from the first output column whose
  // second (the larger) page column reaches it to the last one whose first has not passed it.
  // A page column that no output column shows gets an empty range.
  std::size_t x = 0;
  for (int c = 0; c < pc::pageWidth; ++c) {
    while (x < columns_.size() && columns_[x].second < c) ++x;
    firstColumnOf_[static_cast<std::size_t>(c)] = static_cast<int>(x);
  }
  int last = -1;
  for (int c = 0; c < pc::pageWidth; ++c) {
    while (last + 1 < width && columns_[static_cast<std::size_t>(last + 1)].first <= c) ++last;
    lastColumnOf_[static_cast<std::size_t>(c)] = last;
  }
  whole_ = true;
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
  forget();
  update(pixels, palette, out, pitch);
}

const std::vector<PixelRect>& PictureBuilder::update(const pc::Page& pixels,
                                                     const pc::Palette& palette, std::uint8_t* out,
                                                     int pitch) {
  written_.clear();
  if (rows_.empty()) return written_;
  if (palette != lastPalette_) whole_ = true;
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    const pc::Rgb c = palette[static_cast<std::size_t>(i & 15)];
    colours[i] = static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
  }
  const auto rowLength = static_cast<std::size_t>(width_);
  // The rows' blends run down the page, so the last one holds the deepest page row shown.
  const int deepest = std::max(rows_.back().first, rows_.back().second);
  // Each page row's first and last changed column; first > last when it did not change.
  std::array<int, pc::pageHeight> firstChanged{}, lastChanged{};
  for (int r = 0; r <= deepest; ++r) {
    const std::uint8_t* const row = pixels.data() + r * pc::pageWidth;
    const std::uint8_t* const last = lastPixels_.data() + r * pc::pageWidth;
    int first = 0, lastColumn = pc::pageWidth - 1;
    if (!whole_) {
      if (std::memcmp(row, last, pc::pageWidth) == 0) {
        first = pc::pageWidth;
        lastColumn = -1;
      } else {
        while (row[first] == last[first]) ++first;
        while (row[lastColumn] == last[lastColumn]) --lastColumn;
      }
    }
    firstChanged[static_cast<std::size_t>(r)] = first;
    lastChanged[static_cast<std::size_t>(r)] = lastColumn;
    if (first <= lastColumn) {
      spreadRow(row, colours, spread_.data() + static_cast<std::size_t>(r) * rowLength);
    }
  }
  for (int y = 0; y < height_; ++y) {
    const Blend b = rows_[static_cast<std::size_t>(y)];
    int first = firstChanged[b.first], lastColumn = lastChanged[b.first];
    if (b.weight != 0) {
      first = std::min(first, firstChanged[b.second]);
      lastColumn = std::max(lastColumn, lastChanged[b.second]);
    }
    if (first > lastColumn) continue;
    const int left = firstColumnOf_[static_cast<std::size_t>(first)];
    const int right = lastColumnOf_[static_cast<std::size_t>(lastColumn)];
    if (left > right) continue;
    PixelRect* const previous = written_.empty() ? nullptr : &written_.back();
    if (previous != nullptr && previous->y + previous->height == y && previous->x == left &&
        previous->width == right - left + 1) {
      ++previous->height;
    } else {
      written_.push_back({left, y, right - left + 1, 1});
    }
    auto* const row =
        reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * pitch) + left;
    const std::uint32_t* const top = spread_.data() + b.first * rowLength + left;
    const auto length = static_cast<std::size_t>(right - left + 1);
    if (b.weight == 0) {
      std::memcpy(row, top, length * sizeof(std::uint32_t));
      continue;
    }
    mixRows(top, spread_.data() + b.second * rowLength + left, b.weight, row, length);
  }
  lastPixels_ = pixels;
  lastPalette_ = palette;
  whole_ = false;
  return written_;
}

}  // namespace host
