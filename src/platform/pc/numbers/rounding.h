#pragma once
// Real arithmetic as the game does it: expressions in extended precision (long double on x86),
// constants as single-precision numbers, and conversion to integers by rounding half to even.

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/pc/numbers/binary128_parts.h"

namespace pc {

using Real = long double;

// A constant written in the game's sources is a single-precision number: single(1.2) is
// 1.2000000476837158203125, not 1.2.
constexpr Real single(float value) {
  return static_cast<Real>(value);
}

// Conversions of an IEEE binary128 number, given by its high and low 64 bits, by integer
// arithmetic alone. A value whose result a long cannot hold, an infinity or a NaN gives the
// least long, as x86's conversions do; the game produces none.

// The value of a sign and a magnitude; the least long beyond what a long holds (and for the
// least long itself, which is the same integer).
constexpr long toLong(bool negative, std::uint64_t magnitude) {
  constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<long>::max());
  if (magnitude > most) return std::numeric_limits<long>::min();
  const auto value = static_cast<long>(magnitude);
  return negative ? -value : value;
}

// Nearest integer, a half going to the even neighbour.
constexpr long roundHalfEvenBinary128(std::uint64_t high, std::uint64_t low) {
  const Binary128Parts parts = binary128Parts(high, low);
  if (!parts.fits) return std::numeric_limits<long>::min();
  const bool up = parts.half && (parts.belowHalf || (parts.whole & 1) != 0);
  return toLong(parts.negative, parts.whole + (up ? 1 : 0));
}

// The greatest integer not above the value.
constexpr long floorBinary128(std::uint64_t high, std::uint64_t low) {
  const Binary128Parts parts = binary128Parts(high, low);
  if (!parts.fits) return std::numeric_limits<long>::min();
  const bool fraction = parts.half || parts.belowHalf;
  return toLong(parts.negative, parts.whole + (parts.negative && fraction ? 1 : 0));
}

// The game's two conversions to integers:
//   roundHalfEven  the nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
//                  -0.5 -> 0), as std::lrint gives it in the default rounding mode, which
//                  nothing in the program changes;
//   floorToInt     the greatest integer not above the value, as std::floor gives it.
// Both give the same integers as those functions for every value a long holds. Where long double
// is binary128 (WebAssembly) it is computed in software, and lrintl, floorl and even a truncating
// conversion cost several library calls each: there the number is taken apart instead. Elsewhere
// (x86's 80-bit long double) the processor converts; floorToInt truncates and steps down when
// the value lies below, without floorl.
#if LDBL_MANT_DIG == 113 && LDBL_MAX_EXP == 16384
inline std::array<std::uint64_t, 2> highAndLowOf(Real value) {
  static_assert(std::endian::native == std::endian::little && sizeof(Real) == 16);
  std::uint64_t halves[2];
  std::memcpy(halves, &value, sizeof halves);
  return {halves[1], halves[0]};
}

// Out of line: inlined at every call in the drawing code, they would add 2.7 KB to the page's
// gzipped program, for no speed that shows.
[[gnu::noinline]] inline long roundHalfEven(Real value) {
  const auto [high, low] = highAndLowOf(value);
  return roundHalfEvenBinary128(high, low);
}

[[gnu::noinline]] inline long floorToInt(Real value) {
  const auto [high, low] = highAndLowOf(value);
  return floorBinary128(high, low);
}
#else
inline long roundHalfEven(Real value) {
  return std::lrint(value);
}

inline long floorToInt(Real value) {
  const auto whole = static_cast<long>(value);
  return static_cast<Real>(whole) > value ? whole - 1 : whole;
}
#endif

// floorToInt(draw * factor) for a draw of the generator (a single-precision number) and a whole
// factor below 2^29: the product is exact in double precision as it is in long double, so the
// floors agree, and double is the processor's own arithmetic everywhere, WebAssembly included.
inline long floorOfDrawTimes(float draw, int factor) {
  return static_cast<long>(std::floor(static_cast<double>(draw) * factor));
}

// Values of play are 16-bit signed integers; arithmetic on them wraps like the 16-bit registers
// they lived in.
inline std::int16_t to16(long value) {
  return static_cast<std::int16_t>(value);
}

}  // namespace pc
