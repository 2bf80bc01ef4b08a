#include "platform/host/web/page_picture.h"

#include <cstdio>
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
  // with R lowest.
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    const pc::Rgb c = palette[i];
    colours[i] = 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
  }
  rgba_.resize(page.size());
  for (std::size_t i = 0; i < page.size(); ++i) rgba_[i] = colours[page[i] & 15];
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
