// Draws the desktop icon from the game's own rider picture: the bike on a light blue sky over a
// strip of road, cut to a square and scaled up without smoothing.
//   make_icon OUT.png SIZE
//   make_icon OUT.ico        the Windows program's icon: the 64, 128 and 256 pixel pictures
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/png.h"
#include "platform/pc/pc.h"
#include "play/rider_picture.h"

namespace {

// Drawing a picture meets no error the machine cannot honour; should one come, say so and stop.
struct ToolFailure final : pc::Failure {
  [[noreturn]] void fail(pc::ErrorCode code, pc::SourceLocation) override {
    std::fprintf(stderr, "make_icon: %s\n", std::string(pc::messageOf(code)).c_str());
    std::exit(1);
  }
};

// The picture of SIZE x SIZE pixels as a PNG file at `path`.
bool drawIcon(const std::string& path, int size) {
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
  return host::writePng(path, size, size, rgb);
}

void putLittle(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An icon file whose pictures are stored as PNGs, as Windows reads them since Vista: a 6-byte
// header, a 16-byte entry for each picture (a width or height of 256 is written as 0), then the
// PNG files themselves.
bool writeIco(const std::string& path) {
  const int sizes[] = {64, 128, 256};
  std::vector<std::vector<char>> pictures;
  for (int size : sizes) {
    const std::string part = path + "." + std::to_string(size) + ".png";
    if (!drawIcon(part, size)) return false;
    std::ifstream in(part, std::ios::binary);
    pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    in.close();
    std::remove(part.c_str());
  }
  std::vector<char> out;
  putLittle(out, 0, 2);
  putLittle(out, 1, 2);  // an icon, not a cursor
  putLittle(out, static_cast<std::uint32_t>(pictures.size()), 2);
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int side = sizes[i] == 256 ? 0 : sizes[i];
    putLittle(out, static_cast<std::uint32_t>(side), 1);
    putLittle(out, static_cast<std::uint32_t>(side), 1);
    putLittle(out, 0, 2);   // no palette, reserved
    putLittle(out, 1, 2);   // planes
    putLittle(out, 32, 2);  // bits per pixel
    putLittle(out, static_cast<std::uint32_t>(pictures[i].size()), 4);
    putLittle(out, offset, 4);
    offset += static_cast<std::uint32_t>(pictures[i].size());
  }
  for (const auto& picture : pictures) out.insert(out.end(), picture.begin(), picture.end());
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "";
  if (argc == 2 && out.size() > 4 && out.substr(out.size() - 4) == ".ico")
    return writeIco(out) ? 0 : 1;
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon OUT.png SIZE | make_icon OUT.ico\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 64 || size % 64 != 0) {
    std::fprintf(stderr, "make_icon: SIZE must be a multiple of 64\n");
    return 2;
  }
  return drawIcon(out, size) ? 0 : 1;
}
