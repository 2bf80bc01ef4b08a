/*
 * Builds a PNG in memory and can write it to disk. encode gathers the colours and chooses indexed
 * or RGB rows, pngFile compresses those rows and wraps them in chunks, and writePng stores the
 * bytes. shownPicture and enlargedPicture produce RGB bytes in the layout pngFile takes. Nothing
 * is kept between calls, and an empty result from pngFile stands for failure.
 */
#include "platform/host/png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

namespace host {
namespace {

// PNG stores integers most significant byte first, so 320 goes out as 00 00 01 40.
void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  putBig32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum starts here because a chunk's CRC covers its type and data but not the length
  // before them. For IEND, which has no data, it covers the type alone.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = ::crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  putBig32(out, static_cast<std::uint32_t>(crc));
}

// The picture as the rows a PNG stores, each led by its filter byte (0: none, which suits
// palette pictures best), and the IHDR fields that describe them. A picture of at most 16
// colours is stored as 4-bit palette indices, of at most 256 as 8-bit ones, and any other as
// 8-bit RGB; every reader sees the same RGB pixels either way.
struct Encoded {
  std::vector<std::uint8_t> rows;
  std::vector<std::uint8_t> palette;  // RGB triples; empty for an RGB picture
  std::uint8_t bitDepth = 8;
  std::uint8_t colourType = 2;
};

// The palette index of a colour, or -1; pictures have few colours, and runs of one colour are
// common, so a search from the last colour found beats a tree.
class ColourTable {
 public:
  // A colour's position in order of adding is its palette index. A miss leaves last_ as it was,
  // and the size test covers a table that is still empty.
  int find(std::uint32_t colour) {
    if (last_ < colours_.size() && colours_[last_] == colour) return static_cast<int>(last_);
    for (std::size_t k = 0; k < colours_.size(); ++k) {
      if (colours_[k] == colour) {
        last_ = k;
        return static_cast<int>(k);
      }
    }
    return -1;
  }
  void add(std::uint32_t colour) { colours_.push_back(colour); }
  std::size_t size() const { return colours_.size(); }
  const std::vector<std::uint32_t>& colours() const { return colours_; }

 private:
  std::vector<std::uint32_t> colours_;
  std::size_t last_ = 0;
};

// Packs the three bytes into one comparable number: 255, 128, 0 becomes 0xFF8000.
std::uint32_t colourAt(const std::vector<std::uint8_t>& rgb, std::size_t pixel) {
  return static_cast<std::uint32_t>(rgb[3 * pixel]) << 16 |
         static_cast<std::uint32_t>(rgb[3 * pixel + 1]) << 8 | rgb[3 * pixel + 2];
}

Encoded encode(int width, int height, const std::vector<std::uint8_t>& rgb) {
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  ColourTable table;
  // Collecting stops once a 257th colour is in, which already rules out a palette. A table of 256
  // or fewer has therefore seen every pixel, so the find calls below cannot return -1.
  for (std::size_t p = 0; p < pixels && table.size() <= 256; ++p) {
    if (table.find(colourAt(rgb, p)) < 0) table.add(colourAt(rgb, p));
  }
  Encoded out;
  if (table.size() > 256) {
    for (int y = 0; y < height; ++y) {
      out.rows.push_back(0);
      const auto row = rgb.begin() + static_cast<long>(y) * width * 3;
      out.rows.insert(out.rows.end(), row, row + width * 3);
    }
    return out;
  }
  for (const std::uint32_t colour : table.colours()) {
    out.palette.insert(out.palette.end(),
                       {static_cast<std::uint8_t>(colour >> 16),
                        static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)});
  }
  out.colourType = 3;
  out.bitDepth = table.size() <= 16 ? 4 : 8;
  // At depth 4 two pixels share a byte, so a row of 320 takes 161 bytes with its filter byte.
  const int perByte = 8 / out.bitDepth;
  for (int y = 0; y < height; ++y) {
    out.rows.push_back(0);
    for (int x = 0; x < width; x += perByte) {
      std::uint8_t packed = 0;
      for (int k = 0; k < perByte; ++k) {
        // Shifting even past the row's end keeps the leftmost pixel in the high bits and pads with
        // zeros: a row of indices 1, 2, 3 gives 0x12 and 0x30.
        packed = static_cast<std::uint8_t>(packed << out.bitDepth);
        if (x + k < width) {
          packed |= static_cast<std::uint8_t>(
              table.find(colourAt(rgb, static_cast<std::size_t>(y) * width + x + k)));
        }
      }
      out.rows.push_back(packed);
    }
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> pngFile(int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
    return {};
  const Encoded picture = encode(width, height, rgb);

  // compressBound gives zlib's worst case, so the output fits. compressedSize goes in as the
  // capacity and comes back as the length used.
  std::vector<std::uint8_t> compressed(::compressBound(static_cast<uLong>(picture.rows.size())));
  uLongf compressedSize = static_cast<uLongf>(compressed.size());
  if (::compress2(compressed.data(), &compressedSize, picture.rows.data(),
                  static_cast<uLong>(picture.rows.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }
  compressed.resize(compressedSize);

  std::vector<std::uint8_t> header;
  putBig32(header, static_cast<std::uint32_t>(width));
  putBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {picture.bitDepth, picture.colourType, 0, 0, 0});  // no interlace

  std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(file, "IHDR", header);
  // PLTE must come before IDAT, and RGB rows go without it.
  if (!picture.palette.empty()) putChunk(file, "PLTE", picture.palette);
  putChunk(file, "IDAT", compressed);
  putChunk(file, "IEND", {});
  return file;
}

bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb) {
  const std::vector<std::uint8_t> file = pngFile(width, height, rgb);
  if (file.empty()) return false;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose stands first so that the file is closed even after a short write; it also reports
  // buffered bytes that could not be stored.
  return std::fclose(out) == 0 && written;
}

std::vector<std::uint8_t> shownPicture(const pc::Page& page, const pc::Palette& palette) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(page.size() * 3);
  for (std::uint8_t value : page) {
    // Only the low four bits pick the colour, which keeps the index from 0 to 15.
    const pc::Rgb& c = palette[value & 15];
    rgb.insert(rgb.end(), {c.r, c.g, c.b});
  }
  return rgb;
}

std::vector<std::uint8_t> enlargedPicture(const std::vector<std::uint8_t>& rgb, int width,
                                          int height, int multipleX, int multipleY) {
  const std::size_t outWidth = static_cast<std::size_t>(width) * multipleX;
  // Sized in full at the start, so the iterators into it stay valid; 320 x 200 at 5 x 6 takes
  // 5760000 bytes. Both multiples must be at least 1.
  std::vector<std::uint8_t> out(outWidth * height * multipleY * 3);
  auto row = out.begin();
  for (int y = 0; y < height; ++y) {
    const auto first = row;
    for (int x = 0; x < width; ++x) {
      const auto pixel = rgb.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 3;
      for (int copy = 0; copy < multipleX; ++copy) row = std::copy(pixel, pixel + 3, row);
    }
    // The block's first row is already written, so copying starts at 1.
    for (int copy = 1; copy < multipleY; ++copy) row = std::copy(first, first + outWidth * 3, row);
  }
  return out;
}

}  // namespace host
