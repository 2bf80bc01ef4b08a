#pragma once
// Real arithmetic as the game does it: expressions in extended precision (long double on x86),
// constants as single-precision numbers, and conversion to integers by rounding half to even.

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace pc {

using Real = long double;

// A constant written in the game's sources is a single-precision number: single(1.2) is
// 1.2000000476837158203125, not 1.2.
constexpr Real single(float value) { return static_cast<Real>(value); }

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
// Relies on the default rounding mode, which nothing in the program changes.
inline long roundHalfEven(Real value) { return std::lrint(value); }

// The greatest integer not above the value. Truncated and stepped down when the value lies
// below: the same integer as std::floor for every value a long holds, without floorl, which
// WebAssembly's 128-bit long double computes in software at many times the cost.
inline long floorToInt(Real value) {
  const auto whole = static_cast<long>(value);
  return static_cast<Real>(whole) > value ? whole - 1 : whole;
}

// Values of play are 16-bit signed integers; arithmetic on them wraps like the 16-bit registers
// they lived in.
inline std::int16_t to16(long value) { return static_cast<std::int16_t>(value); }

}  // namespace pc
