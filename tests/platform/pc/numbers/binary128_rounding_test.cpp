// The conversions of binary128 numbers by their bits, against the compiler's own binary128
// arithmetic (__float128) and against std::lrint and std::floor on this system's long double.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/numbers/rounding.h"

#if defined(__SIZEOF_FLOAT128__)

namespace {

using Quad = __float128;
constexpr long least = std::numeric_limits<long>::min();
constexpr long most = std::numeric_limits<long>::max();
constexpr int longBits = std::numeric_limits<long>::digits;  // 63 or 31

struct Halves {
  std::uint64_t high;
  std::uint64_t low;
};

Halves halvesOf(Quad value) {
  std::uint64_t words[2];
  static_assert(sizeof words == sizeof value);
  std::memcpy(words, &value, sizeof words);
  return {words[1], words[0]};
}

Quad quadOf(Halves halves) {
  const std::uint64_t words[2] = {halves.low, halves.high};
  Quad value;
  std::memcpy(&value, words, sizeof value);
  return value;
}

long roundOf(Quad value) {
  const Halves h = halvesOf(value);
  return pc::roundHalfEvenBinary128(h.high, h.low);
}

long floorOf(Quad value) {
  const Halves h = halvesOf(value);
  return pc::floorBinary128(h.high, h.low);
}

// The neighbour `steps` units in the last place away from zero (towards zero when negative).
Quad awayBy(Quad value, int steps) {
  Halves h = halvesOf(value);
  const std::uint64_t before = h.low;
  h.low += static_cast<std::uint64_t>(static_cast<std::int64_t>(steps));
  if (steps > 0 && h.low < before) ++h.high;
  if (steps < 0 && h.low > before) --h.high;
  return quadOf(h);
}

Quad power(int exponent) {
  Quad value = 1;
  for (int i = 0; i < exponent; ++i) value *= 2;
  for (int i = 0; i > exponent; --i) value /= 2;
  return value;
}

// An integer as the conversions give it: itself when a long holds it, else the least long.
long inLong(long long n) {
  return n > most || n < least ? least : static_cast<long>(n);
}

std::string describe(Quad value) {
  const Halves h = halvesOf(value);
  char text[96];
  std::snprintf(text, sizeof text, "%016llx:%016llx (about %.17g)",
                static_cast<unsigned long long>(h.high), static_cast<unsigned long long>(h.low),
                static_cast<double>(value));
  return text;
}

// Both conversions at the edges: halves of both signs and the values one unit in binary128's
// last place beside them, zeros, the smallest numbers, large values where the binary point
// moves from the high word to the low one, and the ends of a long of this system (64 bits on
// Linux, 32 on Windows).
TEST(Binary128Rounding, Edges) {
  struct Case {
    const char* what;
    Quad value;
    long long rounded;  // the least long when a long cannot hold it
    long long floored;
  };
  const Quad top = power(longBits);  // one beyond the largest long
  const Quad infinity = static_cast<Quad>(std::numeric_limits<long double>::infinity());
  const Quad nan = static_cast<Quad>(std::numeric_limits<long double>::quiet_NaN());
  const std::vector<Case> cases = {
      {"zero", 0, 0, 0},
      {"negative zero", -Quad{0}, 0, 0},
      {"the smallest subnormal", quadOf({0, 1}), 0, 0},
      {"the smallest negative subnormal", quadOf({std::uint64_t{1} << 63, 1}), 0, -1},
      {"just below a half", awayBy(Quad{0.5}, -1), 0, 0},
      {"a half", Quad{0.5}, 0, 0},
      {"just above a half", awayBy(Quad{0.5}, 1), 1, 0},
      {"a negative half", Quad{-0.5}, 0, -1},
      {"just beyond a negative half", awayBy(Quad{-0.5}, 1), -1, -1},
      {"one and a half", Quad{1.5}, 2, 1},
      {"two and a half", Quad{2.5}, 2, 2},
      {"just below two and a half", awayBy(Quad{2.5}, -1), 2, 2},
      {"just above two and a half", awayBy(Quad{2.5}, 1), 3, 2},
      {"minus two and a half", Quad{-2.5}, -2, -3},
      {"just beyond minus two and a half", awayBy(Quad{-2.5}, 1), -3, -3},
      {"just short of minus two and a half", awayBy(Quad{-2.5}, -1), -2, -3},
      {"three and a half", Quad{3.5}, 4, 3},
      {"minus three", Quad{-3}, -3, -3},
      {"just short of minus three", awayBy(Quad{-3}, -1), -3, -3},
      {"just beyond minus three", awayBy(Quad{-3}, 1), -3, -4},
      {"just below one", awayBy(Quad{1}, -1), 1, 0},
      {"2^47 + 1/2, the point's bit the high word's last", power(47) + Quad{0.5}, 140737488355328,
       140737488355328},
      {"2^48 + 1/2, the point between the words", power(48) + Quad{0.5}, 281474976710656,
       281474976710656},
      {"2^48 + 3/2", power(48) + Quad{1.5}, 281474976710658, 281474976710657},
      {"2^49 + 1/2 + 2^-63", power(49) + Quad{0.5} + power(-63), 562949953421313, 562949953421312},
      {"-(2^49 + 1/2)", -(power(49) + Quad{0.5}), -562949953421312, -562949953421313},
      {"2^30 + 1/2", power(30) + Quad{0.5}, 1073741824, 1073741824},
      {"2^30 + 3/2", power(30) + Quad{1.5}, 1073741826, 1073741825},
      {"the largest long", top - 1, most, most},
      {"the largest long and a half", top - Quad{0.5}, least, most},
      {"just below the largest long and a half", awayBy(top - Quad{0.5}, -1), most, most},
      {"one beyond the largest long", top, least, least},
      {"the least long", -top, least, least},
      {"just short of the least long", awayBy(-top, -1), least, least},
      {"half beyond the least long", -top - Quad{0.5}, least, least},
      {"a huge value", power(1000), least, least},
      {"a huge negative value", -power(1000), least, least},
      {"infinity", infinity, least, least},
      {"minus infinity", -infinity, least, least},
      {"NaN", nan, least, least},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundOf(c.value), inLong(c.rounded)) << c.what << ": " << describe(c.value);
    EXPECT_EQ(floorOf(c.value), inLong(c.floored)) << c.what << ": " << describe(c.value);
  }
}

// Random numbers of binary128's full precision in long's range, against the compiler's binary128
// arithmetic: the whole part by its truncating conversion, the fraction (exact) against a half.
TEST(Binary128Rounding, RandomNumbersAgainstQuadArithmetic) {
  std::mt19937_64 random(20261221);
  for (int i = 0; i < 200000; ++i) {
    const int exponent = static_cast<int>(random() % (longBits + 4)) - 4;
    Halves h{random(), random()};
    h.high = (h.high & ((std::uint64_t{1} << 48) - 1)) |
             (static_cast<std::uint64_t>(16383 + exponent) << 48) |
             (h.high & (std::uint64_t{1} << 63));
    // Every fourth number on a half exactly: the fraction's bits below it cleared.
    if (i % 4 == 0 && exponent >= 0) {
      const Quad value = quadOf(h);
      const auto whole = static_cast<long long>(value);
      h = halvesOf(static_cast<Quad>(whole) + (value < 0 ? Quad{-0.5} : Quad{0.5}));
    }
    const Quad value = quadOf(h);
    if (value >= power(longBits) || value < -power(longBits)) continue;
    const auto whole = static_cast<long long>(value);  // towards zero
    const Quad fraction = value - static_cast<Quad>(whole);
    long long rounded = whole;
    if (fraction > Quad{0.5} || (fraction == Quad{0.5} && (whole & 1) != 0)) ++rounded;
    if (fraction < Quad{-0.5} || (fraction == Quad{-0.5} && (whole & 1) != 0)) --rounded;
    const long long floored = fraction < 0 ? whole - 1 : whole;
    ASSERT_EQ(roundOf(value), inLong(rounded)) << describe(value);
    ASSERT_EQ(floorOf(value), inLong(floored)) << describe(value);
  }
}

// Random values of this system's long double, widened exactly to binary128, against std::lrint
// and std::floor: every exponent a long double has (out of long's range both give the least
// long, as the processor's conversions do), and halves, quarters and eighths of game-sized
// numbers.
TEST(Binary128Rounding, RandomLongDoublesAgainstTheLibrary) {
  std::mt19937_64 random(1221);
  const auto check = [](long double x) {
    const long floored = std::isfinite(x) && std::floor(x) >= -std::ldexp(1.0L, longBits) &&
                                 std::floor(x) < std::ldexp(1.0L, longBits)
                             ? static_cast<long>(std::floor(x))
                             : least;
    ASSERT_EQ(roundOf(static_cast<Quad>(x)), std::lrint(x)) << describe(static_cast<Quad>(x));
    ASSERT_EQ(floorOf(static_cast<Quad>(x)), floored) << describe(static_cast<Quad>(x));
  };
  for (int i = 0; i < 200000; ++i) {
    const auto mantissa = static_cast<long double>(random() >> 1);  // up to 63 significant bits
    const int exponent = static_cast<int>(random() % 200) - 140;
    const long double x = std::ldexp(mantissa, exponent);
    check((random() & 1) != 0 ? -x : x);
    const long double eighths =
        static_cast<long double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 8;
    check(eighths);
    check(std::nextafter(eighths, 1e9L));
    check(std::nextafter(eighths, -1e9L));
  }
}

}  // namespace

#endif
