// The leading decimal digits of a six-byte real, the first step of writing it.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"

namespace umova::decimal {

using real6::Real6;

inline constexpr int DigitStringCapacity = 12;

// Digits d1 ... d(count) (each 0 to 9) and a decimal exponent: d1.d2d3... × 10^exponent.
// d1 is not 0 unless the value is zero.
struct DigitString {
  std::uint8_t count;
  std::uint8_t digits[DigitStringCapacity];
  int exponent;
};

// Twelve digits of |v|, cut off, not rounded, and its decimal exponent; zero gives twelve
// zeros and exponent 0. |v| is first scaled into [1, 10) by ScaleByPowerOfTen with an exponent
// estimated from the binary one, so the digits are those of the rounded scaled value and can
// run below the decimal value of v (2981 gives 298099999999, exponent 3).
DigitString RealDigits(Real6 v);

}  // namespace umova::decimal
