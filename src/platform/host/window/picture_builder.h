#pragma once
// The window's final picture, built at its output size in one pass straight into the pixels the
// display is handed, and after the first picture only where the page changed. Its look is that of
// the page enlarged nearest-neighbour by whole multiples and that image scaled smoothly (bilinear,
// pixel centres matched) to the output size; since the enlarged image is flat within each page
// pixel, every output pixel is a fixed blend of at most two page columns in at most two page rows,
// and those blends are worked out once per size. Needs no SDL: the tests hold it against SDL's own
// smooth scaling.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/picture_layout.h"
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

  // As build, into an output that still holds the last picture this builder wrote there: only
  // the output pixels that show a page pixel which differs from that picture's (or every pixel,
  // when the palette differs, after prepare() changed the size, or after forget()) are written,
  // give or take the unchanged pixels between the first and the last change of a page row; the
  // rectangles written are returned, top to bottom, apart from each other. The pixels left alone
  // already show the new picture.
  const std::vector<PixelRect>& update(const pc::Page& pixels, const pc::Palette& palette,
                                       std::uint8_t* out, int pitch);
  // The output no longer holds the last picture (it was made anew or drawn over): the next
  // update writes every row.
  void forget() { whole_ = true; }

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
  // For each page column, the first output column whose blend takes it in and the last: the
  // output columns that show a page column and its neighbours.
  std::array<int, pc::pageWidth> firstColumnOf_{}, lastColumnOf_{};
  bool columnsPlain_ = false;  // every output column shows one page column
  // Each page row spread to the output's width, the first step of every output row; between
  // updates it holds the last picture's rows.
  std::vector<std::uint32_t> spread_;
  // The last picture written, to tell which page rows changed; whole_: write every row next.
  pc::Page lastPixels_{};
  pc::Palette lastPalette_{};
  bool whole_ = true;
  std::vector<PixelRect> written_;
};

}  // namespace host
