#include "platform/pc/numbers/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// floorToInt against std::floor: integers, halves, the neighbours of integers one unit in the
// last place away, zeros of both signs, and values near the ends of what a long holds.
TEST(Rounding, FloorToIntIsTheFloor) {
  using pc::Real;
  for (int eighths = -4000; eighths <= 4000; ++eighths) {
    const Real value = static_cast<Real>(eighths) / 8;
    for (const Real x :
         {value, std::nextafter(value, Real{-1e9}), std::nextafter(value, Real{1e9})}) {
      EXPECT_EQ(pc::floorToInt(x), static_cast<long>(std::floor(x))) << static_cast<double>(x);
    }
  }
  // Near the top of a long of this system: 64 bits on Linux, 32 on Windows.
  const Real large = std::ldexp(Real{1}, std::numeric_limits<long>::digits - 1);
  for (const Real x : {Real{-0.0}, Real{0.0}, std::numeric_limits<Real>::denorm_min(),
                       -std::numeric_limits<Real>::denorm_min(), large + Real{0.5},
                       -large - Real{0.5}, std::nextafter(large, Real{0})}) {
    EXPECT_EQ(pc::floorToInt(x), static_cast<long>(std::floor(x))) << static_cast<double>(x);
  }
}

// The game's own products: a single-precision draw times a whole range.
TEST(Rounding, FloorToIntOfDrawsTimesRanges) {
  for (std::uint32_t state = 0; state < (1u << 24); state += 4099) {
    const float draw = static_cast<float>(state) / 16777216.0f;
    for (const int range : {2, 30, 190, 250, 310}) {
      const pc::Real x = static_cast<pc::Real>(draw) * range;
      EXPECT_EQ(pc::floorToInt(x), static_cast<long>(std::floor(x)));
    }
  }
}

// Every draw the generator can give (the multiples of 2^-24 below 1) times the factors the game
// uses, in double precision against extended.
TEST(Rounding, FloorOfDrawTimesIsTheExtendedFloorForEveryDraw) {
  for (std::uint32_t state = 0; state < (1u << 24); ++state) {
    const float draw = static_cast<float>(state) / 16777216.0f;
    for (const int factor : {190, 310}) {
      ASSERT_EQ(pc::floorOfDrawTimes(draw, factor),
                pc::floorToInt(static_cast<pc::Real>(draw) * factor))
          << "draw " << state << " / 2^24, factor " << factor;
    }
  }
}

}  // namespace
