#pragma once
// The window's final picture, built at its output size in one pass, so that the renderer only
// copies it 1:1. Its look is that of the page enlarged nearest-neighbour by whole multiples and
// that image scaled smoothly (bilinear, pixel centres matched) to the output size; since the
// enlarged image is flat within each page pixel, every output pixel is a fixed blend of at most
// two page columns in at most two page rows, and those blends are worked out once per size.
// Needs no SDL: the tests hold it against SDL's own smooth scaling.

#include <cstdint>
#include <vector>

#include "platform/pc/screen/screen.h"

namespace host {

class PictureBuilder {
 public:
  // Prepares the blends for an output of width x height pixels (each at least 1) showing the
  // page enlarged by the multiples (each at least 1) and smoothed to that size. Cheap when the
  // size is the one already prepared.
  void prepare(int width, int height, int multipleX, int multipleY);
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the picture as 32-bit pixels 0x00RRGGBB (blue in the lowest byte), height() rows of
  // width() pixels, each row `pitch` bytes after the one before.
  void build(const pc::Page& pixels, const pc::Palette& palette, std::uint8_t* out, int pitch);

 private:
  // One output position along a side: the two page positions it lies between and the weight of
  // the second, in 256ths (0 when the position shows one page pixel only).
  struct Blend {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::uint16_t weight = 0;
  };
  static std::vector<Blend> blendsAlong(int output, int pageSide, int multiple);
  void spreadRow(const std::uint8_t* page, const std::uint32_t* colours, std::uint32_t* row) const;

  int width_ = 0, height_ = 0, multipleX_ = 0, multipleY_ = 0;
  std::vector<Blend> columns_;  // one per output column, in page columns
  std::vector<Blend> rows_;     // one per output row, in page rows
  bool columnsPlain_ = false;   // every output column shows one page column
  // Each page row spread to the output's width, the first step of every output row.
  std::vector<std::uint32_t> spread_;
};

}  // namespace host
