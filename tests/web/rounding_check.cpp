// The game's conversions to integers in the WebAssembly build, against the C library's lrintl and
// floorl on the same binary128 long double: halves, eighths and their neighbours, the game's
// draws times ranges, and random numbers of every exponent in a long's range. Run under Node by
// tools/web-test.sh; exits 1 and names the first values that differ.
//
//   node rounding-check-node.js

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

#include "platform/pc/numbers/rounding.h"

int main() {
  int failures = 0;
  long checked = 0;
  // Beyond a long, both libraries' results are unspecified, and the game produces none.
  const long double top = std::ldexp(1.0L, std::numeric_limits<long>::digits);
  const auto check = [&](long double x) {
    ++checked;
    if (std::fabs(x) < top - 1 && pc::roundHalfEven(x) != std::lrint(x) && ++failures <= 10) {
      std::printf("roundHalfEven(%.40Lg) = %ld, lrintl %ld\n", x, pc::roundHalfEven(x),
                  std::lrint(x));
    }
    if (std::floor(x) >= -top && std::floor(x) < top &&
        pc::floorToInt(x) != static_cast<long>(std::floor(x)) && ++failures <= 10) {
      std::printf("floorToInt(%.40Lg) = %ld, floorl %.1Lf\n", x, pc::floorToInt(x), std::floor(x));
    }
  };
  for (int eighths = -80000; eighths <= 80000; ++eighths) {
    const long double x = static_cast<long double>(eighths) / 8;
    check(x);
    check(std::nextafter(x, 1e9L));
    check(std::nextafter(x, -1e9L));
  }
  for (std::uint32_t state = 0; state < (1u << 24); state += 4099) {
    const float draw = static_cast<float>(state) / 16777216.0f;
    for (const int range : {2, 6, 15, 30, 40, 80, 190, 250, 310})
      check(static_cast<long double>(draw) * range);
  }
  std::mt19937_64 random(20261221);
  for (int i = 0; i < 300000; ++i) {
    // A significand of up to 113 bits: 64 random ones and up to 49 more below them.
    const long double significand = static_cast<long double>(random()) +
                                    std::ldexp(static_cast<long double>(random() >> 15), -49);
    const int exponent = static_cast<int>(random() % 40) - 70;  // values from 2^-6 to 2^33
    const long double x = std::ldexp(significand, exponent);
    check((random() & 1) != 0 ? -x : x);
    const long double half = std::floor(x) + 0.5L;
    check(half);
    check(-half);
  }
  std::printf("%ld values: %d differences\n", checked, failures);
  return failures == 0 ? 0 : 1;
}
