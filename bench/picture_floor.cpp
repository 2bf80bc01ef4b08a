// The floor of a shown picture of W x H pixels on this machine: a W x H x 4 picture filled once
// and copied once, as memset and memcpy into memory already touched, the least a program can do
// to hand a finished picture of that size on. Prints the median of 31 in milliseconds, so that a
// measuring script can set what a picture costs beside it in the same run.
//   picture_floor W H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: picture_floor WIDTH HEIGHT\n", stderr);
    return 2;
  }
  const long width = std::strtol(argv[1], nullptr, 10), height = std::strtol(argv[2], nullptr, 10);
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    std::fputs("picture_floor: WIDTH and HEIGHT from 1 to 16384\n", stderr);
    return 2;
  }
  const auto bytes = static_cast<std::size_t>(width * height * 4);
  std::vector<unsigned char> picture(bytes, 1), shown(bytes, 2);
  std::vector<double> times;
  for (int run = 0; run < 31; ++run) {
    const auto start = std::chrono::steady_clock::now();
    std::memset(picture.data(), run & 0xFF, bytes);
    std::memcpy(shown.data(), picture.data(), bytes);
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  // What was copied is read, so that neither pass can be left out.
  if (shown[bytes / 2] != picture[bytes / 2]) return 1;
  std::nth_element(times.begin(), times.begin() + 15, times.end());
  std::printf("%.4f\n", times[15]);
  return 0;
}
