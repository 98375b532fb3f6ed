// The leading decimal digits of a six-byte real, the first step of writing it.
#pragma once

#include <cstdint>

#include "runtime/decimal/steps/scale_by_power_of_ten.h"
#include "runtime/decimal/steps/times_ten.h"
#include "runtime/real6/real6.h"
#include "runtime/real6/steps/parts.h"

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

// The same twelve digits as one integer, d1 the most significant (below 10^12), and the
// exponent.
struct DecimalDigits {
  std::uint64_t digits;
  int exponent;
};

namespace digits_steps {

inline constexpr int FractionBits = 44;  // a scaled value below 16 has no more fraction bits

// ⌊log10 |v|⌋ or one more, from the exponent byte alone: 77/256 is just below log10 2. The
// division rounds toward minus infinity, as the arithmetic shift does.
inline int EstimatedDecimalExponent(int exponentByte) {
  int estimate = (77 * (exponentByte - 128) + 5) >> 8;
  return estimate == -39 ? -38 : estimate;
}

// m (the bits of a value from 1 up to 16) as a fixed-point number with 44 fraction bits,
// exactly.
inline std::uint64_t FixedPoint(std::uint64_t bits) {
  std::uint64_t significand = (bits >> 8 & decimal::FractionMask) | real6::SignificandTop;
  return significand << (static_cast<int>(bits & 0xFF) - 168 + FractionBits);
}

}  // namespace digits_steps

// Inline, for the writing of many values in a row.
inline DecimalDigits RealDecimalDigits(Real6 v) {
  using namespace digits_steps;
  if (v.IsZero()) return DecimalDigits{0, 0};
  int exponent = EstimatedDecimalExponent(v.Exponent());
  std::uint64_t magnitude = real6::LoadBits(v) & ~real6::SignBit;
  std::uint64_t m = decimal::ScaleBits(magnitude, -exponent);  // never fails here
  // Below 1, ten times m; both are formed and one is taken, as random values are below 1 as
  // often as not at some exponents.
  std::uint64_t tenfold = decimal::TimesTenBits(m);
  bool belowOne = (m & 0xFF) < 129;
  m = belowOne ? tenfold : m;
  exponent -= belowOne;

  // The estimate keeps m in [1, 10). Should a scaling ever round up to 10 or more, the
  // digits are still the leading digits of m, two of them before the point, with the
  // exponent one higher. Each digit is the integer part of the fraction times ten, which is
  // exact, so the digits after the point are those of the fraction times a power of ten, cut
  // off: all twelve are m × 10^11 (or × 10^10) cut to an integer.
  std::uint64_t fixed = FixedPoint(m);
  bool twoBeforePoint = fixed >> FractionBits >= 10;
  exponent += twoBeforePoint;
  real6::Wide scaled =
      static_cast<real6::Wide>(fixed) * (twoBeforePoint ? 10000000000 : 100000000000);
  return DecimalDigits{static_cast<std::uint64_t>(scaled >> FractionBits), exponent};
}

}  // namespace umova::decimal
