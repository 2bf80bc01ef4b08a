#include "platform/host/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_program.h"

namespace {

// The RGB pixels an independent reader (ImageMagick) finds in a PNG file.
std::string pixelsRead(const std::string& path) {
  const std::string command = "convert '" + path + "' -depth 8 rgb:- 2>/dev/null";
  std::string pixels;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return pixels;
  std::array<char, 65536> chunk{};
  while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
    pixels.append(chunk.data(), n);
  pclose(pipe);
  return pixels;
}

std::vector<std::uint8_t> pictureOf(int width, int height, int colours) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int c = (x / 3 + y * 7) % colours;
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(c * 37), static_cast<std::uint8_t>(c),
                             static_cast<std::uint8_t>(255 - c / 2)});
    }
  }
  return rgb;
}

// Every way a picture is stored (4-bit and 8-bit palette, RGB) reads back as the same pixels,
// including a last byte of a row only half used.
TEST(Png, ReadersSeeTheSamePixels) {
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs ImageMagick";
  const struct {
    const char* name;
    int width, height, colours;
  } cases[] = {
      {"one colour", 320, 200, 1},
      {"sixteen colours", 320, 200, 16},
      {"odd width", 5, 3, 16},
      {"200 colours", 64, 48, 200},
      {"more than a palette holds", 320, 200, 300},
  };
  const std::string folder = testing_support::freshFolder("png");
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> rgb = pictureOf(c.width, c.height, c.colours);
    const std::string path = folder + "/picture.png";
    ASSERT_TRUE(host::writePng(path, c.width, c.height, rgb)) << c.name;
    EXPECT_EQ(pixelsRead(path), std::string(rgb.begin(), rgb.end())) << c.name;
  }
}

// The shown page of the game, with its 16-colour palette, takes a few kilobytes, not the 192 KB
// of its raw pixels.
TEST(Png, AShownPictureIsStoredSmall) {
  pc::Page page{};
  for (std::size_t i = 0; i < page.size(); ++i)
    page[i] = static_cast<std::uint8_t>((i / 320 / 12 + i % 320 / 40) % 16);
  pc::Palette palette{};
  for (int k = 0; k < 16; ++k) {
    palette[k] = {static_cast<std::uint8_t>(k * 16), static_cast<std::uint8_t>(255 - k * 8),
                  static_cast<std::uint8_t>(k * 5)};
  }
  const std::string path = testing_support::freshFolder("png") + "/shown.png";
  ASSERT_TRUE(
      host::writePng(path, pc::pageWidth, pc::pageHeight, host::shownPicture(page, palette)));
  EXPECT_LT(std::filesystem::file_size(path), 4000u);
}

// Print Screen's 1600 x 1200 picture: every pixel a sharp 5 x 6 block of its own colour, still a
// palette picture a few kilobytes large.
TEST(Png, AnEnlargedPictureKeepsEveryPixelAsASharpBlock) {
  const int width = 3, height = 2;
  std::vector<std::uint8_t> rgb;
  for (int p = 0; p < width * height; ++p)
    rgb.insert(rgb.end(), {std::uint8_t(p * 40), std::uint8_t(p), 7});
  const std::vector<std::uint8_t> big = host::enlargedPicture(rgb, width, height, 5, 6);
  ASSERT_EQ(big.size(), std::size_t{15 * 12 * 3});
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 15; ++x) {
      const std::size_t from = (std::size_t(y / 6) * width + x / 5) * 3,
                        to = (std::size_t(y) * 15 + x) * 3;
      ASSERT_TRUE(std::equal(rgb.begin() + from, rgb.begin() + from + 3, big.begin() + to))
          << x << "," << y;
    }
  }
  EXPECT_EQ(host::enlargedPicture(rgb, width, height, 1, 1), rgb);

  pc::Page page{};
  for (std::size_t i = 0; i < page.size(); ++i)
    page[i] = static_cast<std::uint8_t>((i / 320 / 12 + i % 320 / 40) % 16);
  pc::Palette palette{};
  for (int k = 0; k < 16; ++k)
    palette[k] = {std::uint8_t(k * 16), std::uint8_t(255 - k * 8), std::uint8_t(k * 5)};
  const std::string path = testing_support::freshFolder("png") + "/screenshot.png";
  ASSERT_TRUE(host::writePng(
      path, 1600, 1200, host::enlargedPicture(host::shownPicture(page, palette), 320, 200, 5, 6)));
  const std::string file = testing_support::readFile(path);
  ASSERT_GT(file.size(), 26u);
  EXPECT_EQ(file[25], 3) << "not a palette picture";
  EXPECT_LT(file.size(), 20000u);
}

}  // namespace
