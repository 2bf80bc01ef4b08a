#include "platform/pc/numbers/parse_real.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pc {

// strtold reads in the "C" locale, which the program never changes. Where long double is wider
// than the PC's extended format (binary128 on WebAssembly), the value is then rounded to that
// format's 64-bit significand, so that a long decimal just beside a half rounds as natively.
Real parseRealPortably(std::string_view text) {
  const std::string copy(text);
  Real value = std::strtold(copy.c_str(), nullptr);
  constexpr int extendedDigits = 64;
  if constexpr (LDBL_MANT_DIG > extendedDigits) {
    if (value != 0 && std::isfinite(value)) {
      int exponent = 0;
      const Real fraction = std::frexp(value, &exponent);
      value =
          std::ldexp(std::rint(std::ldexp(fraction, extendedDigits)), exponent - extendedDigits);
    }
  }
  return value;
}

// MinGW's C++ library converts a long double through double precision, which would move a long
// decimal just beside a half to the half itself; its C library's strtold reads all 64 bits.
Real parseReal(std::string_view text) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && !defined(_WIN32)
  Real value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
#else
  return parseRealPortably(text);
#endif
}

std::optional<double> parseWholeDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc{} || end != text.data() + text.size()) return std::nullopt;
#else
  // strtod reads more than from_chars does (blanks, "+", hex, "inf", "nan"): only the characters
  // of a decimal number may reach it, and it must read them all.
  if (text.front() == '+' || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
#endif
  return value;
}

}  // namespace pc
