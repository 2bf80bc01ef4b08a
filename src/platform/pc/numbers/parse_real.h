#pragma once
// Decimal text to a Real, correctly rounded, in one place: std::from_chars where the C++ library
// converts floating-point text to the full width, a portable fallback where it does not (the web
// build's library, and MinGW's, which goes through double precision).

#include <optional>
#include <string_view>

#include "platform/pc/numbers/rounding.h"

namespace pc {

// The value of a text such as "0.25e1" (no sign, no spaces); 0 when it does not start with a
// number.
Real parseReal(std::string_view text);

// The value of a text that is one decimal number as a whole ("12", "0.5", "1e3", "-2"), as
// std::from_chars reads a double; nothing for any other text (a leading "+" or blank, hex,
// "inf", trailing characters).
std::optional<double> parseWholeDecimal(std::string_view text);

// The fallback itself, compiled everywhere so that the native tests hold it to from_chars.
Real parseRealPortably(std::string_view text);

}  // namespace pc
