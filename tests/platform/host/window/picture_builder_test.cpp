// The window's picture, built by the program at the output size, looks as the page did when it
// was enlarged by whole multiples and SDL's software renderer smoothed that to the window: held
// here against that renderer itself, drawing onto a plain surface, at the default window, at a
// whole-multiple width with smoothed rows, at a full screen of 1920 x 1080 (both sides smoothed)
// and below the page's own size; and exact where no smoothing is needed. A later picture written
// over the last one where the page changed ends as the picture built whole.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/host/picture_layout.h"
#include "platform/host/window/picture_builder.h"
#include "platform/pc/screen/screen.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// Every page pixel differs from its right and lower neighbours, so every smoothed edge shows.
pc::Page busyPage() {
  pc::Page page{};
  for (int y = 0; y < pc::pageHeight; ++y) {
    for (int x = 0; x < pc::pageWidth; ++x) {
      page[static_cast<std::size_t>(y * pc::pageWidth + x)] =
          static_cast<std::uint8_t>((x * 7 + y * 5 + (x * y) % 3) % 16);
    }
  }
  return page;
}

Pixels built(const pc::Page& page, int width, int height, int multipleX, int multipleY) {
  host::PictureBuilder builder;
  builder.prepare(width, height, multipleX, multipleY);
  Pixels out(static_cast<std::size_t>(width) * height);
  builder.build(page, pc::defaultPalette, reinterpret_cast<std::uint8_t*>(out.data()), width * 4);
  return out;
}

// The page enlarged nearest-neighbour into a texture and drawn smoothly onto the whole surface.
Pixels drawnBySdl(const pc::Page& page, int width, int height, int multipleX, int multipleY) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  const int enlargedWidth = pc::pageWidth * multipleX, enlargedHeight = pc::pageHeight * multipleY;
  SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                 SDL_TEXTUREACCESS_STREAMING,
                                                                 enlargedWidth, enlargedHeight)
                                             : nullptr;
  Pixels out;
  if (texture != nullptr) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_LockTexture(texture, nullptr, &pixels, &pitch);
    for (int y = 0; y < enlargedHeight; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < enlargedWidth; ++x) {
        const pc::Rgb c = pc::defaultPalette[page[static_cast<std::size_t>(
            y / multipleY * pc::pageWidth + x / multipleX)]];
        row[x] = 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
      }
    }
    SDL_UnlockTexture(texture);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    out.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < width; ++x)
        out[static_cast<std::size_t>(y * width + x)] = row[x] & 0xFFFFFFu;
    }
  }
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (surface != nullptr) SDL_FreeSurface(surface);
  return out;
}

int channelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16}) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

struct Size {
  int outputWidth, outputHeight;
};

TEST(PictureBuilder, LooksAsSdlSmoothedTheEnlargedPage) {
  const pc::Page page = busyPage();
  // The default window on a 1280 x 1024 screen, --scale 4, a full screen of 1920 x 1080, a
  // window of odd size, and the smallest window (the page shrunk a little across).
  for (const Size size :
       {Size{960, 720}, Size{1280, 960}, Size{1920, 1080}, Size{1111, 777}, Size{320, 200}}) {
    const host::PictureLayout layout =
        host::layoutPicture(size.outputWidth, size.outputHeight, true);
    const int width = layout.destination.width, height = layout.destination.height;
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const Pixels ours = built(page, width, height, layout.multipleX, layout.multipleY);
    const Pixels sdl = drawnBySdl(page, width, height, layout.multipleX, layout.multipleY);
    ASSERT_EQ(sdl.size(), ours.size()) << SDL_GetError();
    int largest = 0;
    std::size_t at = 0;
    double total = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const int difference = channelDifference(ours[i], sdl[i]);
      total += difference;
      if (difference > largest) {
        largest = difference;
        at = i;
      }
    }
    // SDL weighs in 128ths, cuts each step's fraction off and walks a row in steps cut to
    // 65536ths of a pixel, which drift by up to a fiftieth of a pixel across a wide picture;
    // the builder places each pixel exactly and weighs in 256ths. A blend of the wrong pixels,
    // or weights off by more than that drift, differs by far more.
    EXPECT_LE(largest, 8) << "at (" << at % static_cast<std::size_t>(width) << ", "
                          << at / static_cast<std::size_t>(width) << ")";
    // SDL's cut fractions darken each blend by about one step on the average.
    EXPECT_LT(total / static_cast<double>(ours.size()), 1.5);
  }
}

TEST(PictureBuilder, WholeMultiplesRepeatEachPagePixel) {
  const pc::Page page = busyPage();
  const Pixels ours = built(page, 640, 600, 2, 3);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 640; ++x) {
      const pc::Rgb c =
          pc::defaultPalette[page[static_cast<std::size_t>(y / 3 * pc::pageWidth + x / 2)]];
      ASSERT_EQ(ours[static_cast<std::size_t>(y * 640 + x)],
                static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b))
          << "at (" << x << ", " << y << ")";
    }
  }
}

// A builder that showed `before` updates its output to `after`: the output is then the picture
// built whole from `after`, the rectangles it wrote cover every pixel that differs, and they
// stay within the output rows and columns that show the changed page pixels (an output pixel
// blends two page rows and two page columns at most).
struct Change {
  const char* what;
  int outputWidth, outputHeight;
  std::vector<int> changedRows;  // page rows given new colours from column 100 to column 139
  bool paletteChanged;
};

TEST(PictureBuilder, AnUpdateWritesWhereThePageChangedOnly) {
  const std::vector<Change> changes = {
      {"one row, smoothed rows", 1280, 960, {57}, false},
      {"the first and last rows, both sides smoothed", 1920, 1080, {0, 199}, false},
      {"neighbouring rows", 1111, 777, {100, 101, 102}, false},
      {"whole multiples", 640, 400, {3}, false},
      {"below the page's size", 320, 200, {50}, false},
      {"nothing", 1280, 960, {}, false},
      {"the palette", 1280, 960, {}, true},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const host::PictureLayout layout =
        host::layoutPicture(change.outputWidth, change.outputHeight, true);
    const int width = layout.destination.width, height = layout.destination.height;
    const pc::Page before = busyPage();
    pc::Page after = before;
    for (int row : change.changedRows) {
      for (int x = 100; x < 140; ++x) {
        auto& pixel = after[static_cast<std::size_t>(row * pc::pageWidth + x)];
        pixel = static_cast<std::uint8_t>((pixel + 1 + x % 5) % 16);
      }
    }
    pc::Palette palette = pc::defaultPalette;
    if (change.paletteChanged) palette[3] = {10, 200, 30};

    host::PictureBuilder builder;
    builder.prepare(width, height, layout.multipleX, layout.multipleY);
    Pixels out(static_cast<std::size_t>(width) * height);
    auto* const bytes = reinterpret_cast<std::uint8_t*>(out.data());
    builder.build(before, pc::defaultPalette, bytes, width * 4);
    const std::vector<host::PixelRect> rects = builder.update(after, palette, bytes, width * 4);

    host::PictureBuilder fresh;
    fresh.prepare(width, height, layout.multipleX, layout.multipleY);
    Pixels whole(out.size());
    fresh.build(after, palette, reinterpret_cast<std::uint8_t*>(whole.data()), width * 4);
    ASSERT_TRUE(out == whole) << "the updated picture differs from the one built whole";

    Pixels old(out.size());
    fresh.build(before, pc::defaultPalette, reinterpret_cast<std::uint8_t*>(old.data()), width * 4);
    std::vector<bool> written(out.size(), false);
    int previousBottom = 0;
    for (const host::PixelRect& rect : rects) {
      EXPECT_GE(rect.y, previousBottom) << "the rectangles are apart and top to bottom";
      previousBottom = rect.y + rect.height;
      ASSERT_TRUE(rect.x >= 0 && rect.width > 0 && rect.x + rect.width <= width && rect.y >= 0 &&
                  rect.height > 0 && rect.y + rect.height <= height);
      for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x)
          written[static_cast<std::size_t>(y) * width + x] = true;
      }
    }
    std::size_t missed = 0, writtenCount = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (old[i] != whole[i] && !written[i]) ++missed;
      if (written[i]) ++writtenCount;
    }
    EXPECT_EQ(missed, 0u) << "pixels that changed but were not handed on";
    // Each changed page pixel is seen in about (width / 320) x (height / 200) output pixels,
    // and one more each way where it blends with its neighbour.
    const std::size_t most = change.paletteChanged
                                 ? out.size()
                                 : change.changedRows.size() *
                                       static_cast<std::size_t>(height / 200 + 3) *
                                       static_cast<std::size_t>(40 * width / 320 + 3);
    EXPECT_LE(writtenCount, most);
    if (change.changedRows.empty() && !change.paletteChanged) {
      EXPECT_TRUE(rects.empty());
    }
  }
}

TEST(PictureBuilder, AnUpdateAfterForgetOrANewSizeWritesEverything) {
  const pc::Page page = busyPage();
  host::PictureBuilder builder;
  Pixels out(1280 * 960);
  auto* const bytes = reinterpret_cast<std::uint8_t*>(out.data());
  builder.prepare(1280, 960, 4, 4);
  builder.build(page, pc::defaultPalette, bytes, 1280 * 4);
  builder.forget();
  const std::vector<host::PixelRect> all = {{0, 0, 1280, 960}};
  EXPECT_EQ(builder.update(page, pc::defaultPalette, bytes, 1280 * 4), all);
  builder.prepare(1280, 900, 4, 4);
  const std::vector<host::PixelRect> resized = {{0, 0, 1280, 900}};
  EXPECT_EQ(builder.update(page, pc::defaultPalette, bytes, 1280 * 4), resized);
  EXPECT_TRUE(builder.update(page, pc::defaultPalette, bytes, 1280 * 4).empty());
}

}  // namespace
