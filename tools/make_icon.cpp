// Draws the desktop icon from the game's own rider picture: the bike on a light blue sky over a
// strip of road, cut to a square and scaled up without smoothing.
//   make_icon OUT.png SIZE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/png.h"
#include "platform/pc/pc.h"
#include "play/rider_picture.h"

namespace {

// Drawing a picture meets no error the machine cannot honour; should one come, say so and stop.
struct ToolFailure final : pc::Failure {
  [[noreturn]] void fail(pc::ErrorCode code, std::source_location) override {
    std::fprintf(stderr, "make_icon: %s\n", std::string(pc::messageOf(code)).c_str());
    std::exit(1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon OUT.png SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 64 || size % 64 != 0) {
    std::fprintf(stderr, "make_icon: SIZE must be a multiple of 64\n");
    return 2;
  }
  ToolFailure failure;
  pc::Pc machine(nullptr, failure);
  pc::Screen& screen = machine.screen;
  screen.setScreen(pc::graphicsMode);
  screen.fillBox(0, 0, 319, 199, 9);
  screen.fillBox(0, play::roadRow, 319, 199, 2);
  play::Rider rider;
  rider.riderX = 7;
  play::drawRider(rider, screen);

  // The 64 x 64 square whose bottom rows are the road under the bike.
  constexpr int side = 64, left = 0, top = 200 - side;
  const int zoom = size / side;
  const auto& page = screen.activePixels();
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const auto value = page[(top + y / zoom) * pc::pageWidth + left + x / zoom];
      const pc::Rgb c = screen.palette()[value];
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  }
  return host::writePng(argv[1], size, size, rgb) ? 0 : 1;
}
