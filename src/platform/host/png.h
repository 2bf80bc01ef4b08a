#pragma once
// Writing pictures as PNG files, compressed with zlib: palette pictures where the colours allow.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/screen/screen.h"

namespace host {

// The PNG file's bytes for `rgb`, which holds width x height pixels, three bytes each, row by row;
// empty when the sizes do not match or the picture cannot be compressed.
std::vector<std::uint8_t> pngFile(int width, int height, const std::vector<std::uint8_t>& rgb);

// The picture written as a PNG file at `path`, over whatever file is there. False when the file
// could not be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

// The picture a display shows: the page through the palette, 320 x 200 RGB.
std::vector<std::uint8_t> shownPicture(const pc::Page& page, const pc::Palette& palette);

// `rgb` (width x height pixels) enlarged nearest-neighbour: every pixel becomes a block of
// multipleX x multipleY pixels of its colour, so the picture stays sharp and keeps its colours.
std::vector<std::uint8_t> enlargedPicture(const std::vector<std::uint8_t>& rgb, int width,
                                          int height, int multipleX, int multipleY);

}  // namespace host
