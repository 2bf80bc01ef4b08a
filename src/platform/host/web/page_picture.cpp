#include "platform/host/web/page_picture.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/picture_layout.h"
#include "platform/host/png.h"
#include "platform/host/web/page_bridge.h"

namespace host {

void PagePicture::publish(const pc::Screen* screen) {
  if (!shown_.takeIfChanged(screen)) return;
  const pc::Page& page = shown_.page();
  const pc::Palette& palette = shown_.palette();
  // Canvas pixels are bytes R, G, B, A in memory order: on little-endian WebAssembly, a word
  // with R lowest. Two pixels are looked up at once, in a table of every pair of colours (2 KiB):
  // half the lookups of one a pixel, which is most of what a picture costs the page.
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    const pc::Rgb c = palette[i];
    colours[i] = 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
  }
  std::uint64_t pairs[256];
  for (int i = 0; i < 256; ++i) pairs[i] = colours[i & 15] | std::uint64_t{colours[i >> 4]} << 32;
  rgba_.resize(page.size());
  static_assert(pc::pageWidth * pc::pageHeight % 2 == 0);
  for (std::size_t i = 0; i < page.size(); i += 2) {
    const std::uint64_t two = pairs[(page[i] & 15) | (page[i + 1] & 15) << 4];
    std::memcpy(&rgba_[i], &two, sizeof two);
  }
  pageHost::draw(rgba_.data());
}

void PagePicture::layOut(int width, int height) {
  const PictureLayout layout = layoutPicture(width, height, true);
  const PixelRect& d = layout.destination;
  pageHost::layout(d.x, d.y, d.width, d.height, layout.multipleX, layout.multipleY);
}

void PagePicture::screenshot(bool square) {
  if (!shown_.any()) return;
  char name[32];
  std::snprintf(name, sizeof name, "zoomrath-%03d.png", ++screenshots_);
  const std::string path = std::string("/tmp/") + name;
  const PictureMultiples multiples = screenshotMultiples(!square);
  const auto picture = enlargedPicture(shownPicture(shown_.page(), shown_.palette()), pc::pageWidth,
                                       pc::pageHeight, multiples.x, multiples.y);
  if (writePng(path, pc::pageWidth * multiples.x, pc::pageHeight * multiples.y, picture)) {
    pageHost::offer(path.c_str(), name, "image/png");
  }
}

}  // namespace host
