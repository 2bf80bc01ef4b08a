#pragma once
// An IEEE 754 binary128 number taken apart by integer arithmetic alone, for converting it to an
// integer where long double is that format and computed in software (WebAssembly): there a
// library rounding or a truncating conversion costs several calls into the soft-float routines,
// while this costs a few shifts.

#include <cstdint>

namespace pc {

// What a conversion to an integer needs of a number: its sign, the whole part of its magnitude,
// the bit of the fraction worth a half, and whether any bit below that one is set.
struct Binary128Parts {
  bool negative = false;
  // False for a magnitude of 2^63 or more, infinities and NaNs, where `whole` would not hold.
  bool fits = false;
  std::uint64_t whole = 0;
  bool half = false;
  bool belowHalf = false;
};

// The number given by its high and low 64 bits (sign, 15 exponent bits and the top 48 bits of
// the 112-bit fraction in `high`; the rest of the fraction in `low`).
constexpr Binary128Parts binary128Parts(std::uint64_t high, std::uint64_t low) {
  constexpr int bias = 16383;
  constexpr std::uint64_t fractionHighMask = (std::uint64_t{1} << 48) - 1;
  Binary128Parts parts;
  parts.negative = (high >> 63) != 0;
  const int exponent = static_cast<int>((high >> 48) & 0x7FFF) - bias;
  if (exponent >= 63) return parts;
  parts.fits = true;
  if (exponent < -1) {
    // Below a half: zeros and subnormals included.
    parts.belowHalf = (high & ~(std::uint64_t{1} << 63)) != 0 || low != 0;
    return parts;
  }
  // The significand's bits 112 to 64, the leading one included; bits 63 to 0 are `low`.
  const std::uint64_t top = (high & fractionHighMask) | (std::uint64_t{1} << 48);
  // The number of significand bits below the binary point: 50 to 113.
  const int fractionBits = 112 - exponent;
  if (fractionBits > 64) {
    const int inTop = fractionBits - 64;  // 1 to 49
    parts.whole = top >> inTop;
    parts.half = ((top >> (inTop - 1)) & 1) != 0;
    parts.belowHalf = (top & ((std::uint64_t{1} << (inTop - 1)) - 1)) != 0 || low != 0;
  } else if (fractionBits == 64) {
    parts.whole = top;
    parts.half = (low >> 63) != 0;
    parts.belowHalf = (low << 1) != 0;
  } else {
    parts.whole = (top << (64 - fractionBits)) | (low >> fractionBits);
    parts.half = ((low >> (fractionBits - 1)) & 1) != 0;
    parts.belowHalf = (low & ((std::uint64_t{1} << (fractionBits - 1)) - 1)) != 0;
  }
  return parts;
}

}  // namespace pc
