// The picture the processor builds straight into the window's own pixels, on SDL's dummy video
// driver (a window surface in memory, no display): the surface holds the built picture at its
// place with black bars around it, a later picture rewrites the picture's rows that changed and
// leaves the bars alone, and a resized window is drawn whole again, bars included.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/host/picture_layout.h"
#include "platform/host/window/picture_builder.h"
#include "platform/host/window/window_surface.h"
#include "platform/pc/screen/screen.h"

namespace {

constexpr std::uint32_t garbage = 0x12AB34u;

pc::Page busyPage() {
  pc::Page page{};
  for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>((i * 7) % 16);
  return page;
}

class WindowSurface : public testing::Test {
 protected:
  void SetUp() override {
    // A hint rather than the environment: it ends with SDL_Quit, and Windows has no setenv.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 1111, 777, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  std::uint32_t pixelAt(int x, int y) const {
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
  }
  void fillWith(std::uint32_t colour) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, colour);
  }

  // Every pixel of the window: the picture built whole at its place, `bars` elsewhere.
  void expectShows(const pc::Page& page, std::uint32_t bars) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    const host::PictureLayout layout = host::layoutPicture(surface->w, surface->h, true);
    const host::PixelRect& place = layout.destination;
    host::PictureBuilder builder;
    builder.prepare(place.width, place.height, layout.multipleX, layout.multipleY);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(place.width) * place.height);
    builder.build(page, pc::defaultPalette, reinterpret_cast<std::uint8_t*>(picture.data()),
                  place.width * 4);
    int wrong = 0;
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        const bool inside =
            x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
        const std::uint32_t want =
            inside ? picture[static_cast<std::size_t>((y - place.y) * place.width + x - place.x)]
                   : bars;
        if (pixelAt(x, y) != want && wrong++ < 3) {
          ADD_FAILURE() << "at (" << x << ", " << y << ") " << std::hex << pixelAt(x, y)
                        << " instead of " << want << (inside ? " in the picture" : " in a bar");
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  SDL_Window* window = nullptr;
};

TEST_F(WindowSurface, ThePictureAtItsPlaceThenOnlyItsChangedRowsThenWholeAfterAResize) {
  host::SurfacePresenter presenter;
  pc::Page page = busyPage();
  fillWith(garbage);
  ASSERT_TRUE(presenter.present(window, page, pc::defaultPalette, true, false));
  expectShows(page, 0);

  // The bars are not drawn again, the changed rows are.
  fillWith(garbage);
  ASSERT_TRUE(presenter.present(window, page, pc::defaultPalette, true, true));
  expectShows(page, 0);
  const host::PictureLayout layout = host::layoutPicture(1111, 777, true);
  const host::PixelRect& place = layout.destination;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  for (const SDL_Rect bar :
       {SDL_Rect{0, 0, place.x, 777},
        SDL_Rect{place.x + place.width, 0, 1111 - place.x - place.width, 777}}) {
    SDL_FillRect(surface, &bar, garbage);
  }
  for (int x = 0; x < pc::pageWidth; ++x) {
    page[static_cast<std::size_t>(120 * pc::pageWidth + x)] = static_cast<std::uint8_t>(x % 16);
  }
  ASSERT_TRUE(presenter.present(window, page, pc::defaultPalette, true, false));
  expectShows(page, garbage);

  // A resized window has a new surface: all of it is drawn.
  SDL_SetWindowSize(window, 900, 800);
  ASSERT_NE(SDL_GetWindowSurface(window), nullptr);
  fillWith(garbage);
  ASSERT_TRUE(presenter.present(window, page, pc::defaultPalette, true, false));
  expectShows(page, 0);
}

}  // namespace
