// Conversions between reals and 32-bit signed integers: the steps on values in their integer
// form (see steps/parts.h) and the forms of Real6FromLongint, Real6Trunc and Real6Round
// (see operations.h).
//
// Method: from an integer, the highest set bit of |n| gives the exponent and the bits below it
// the fraction, exactly. To an integer, the significand is shifted right to the binary point,
// after adding half of the unit at that point when rounding.
#pragma once

#include <cstdint>

#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/stops.h"

namespace umova::real6 {

inline constexpr int LargestIntegerExponent = 160;  // above it |a| >= 2^32

// n exactly: the highest set bit of |n| gives the exponent, the bits below it the fraction.
UMOVA_ALWAYS_INLINE std::uint64_t FromLongintBits(std::int32_t n) {
  if (n == 0) return 0;
  std::int64_t wide = n;
  auto magnitude = static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
  int top = HighestBit(magnitude);
  return Pack(129 + top, n < 0 ? SignBit : 0, magnitude << (47 - top));
}

// |a| cut to an integer, after adding 1/2 when `roundHalf`; a has 1 <= E <= 160.
UMOVA_ALWAYS_INLINE std::uint64_t IntegerMagnitude(Unpacked a, bool roundHalf) {
  if (a.exponent < 128) return 0;  // |a| < 1/2
  int shift = 176 - a.exponent;    // 16 ... 48 bits of the work value below the binary point
  std::uint64_t half = roundHalf ? std::uint64_t{1} << (shift - 1) : 0;
  return (a.work + half) >> shift;
}

struct IntegerResult {
  std::int32_t value;  // 0 when out of range
  bool outOfRange;
};

// a truncated (or rounded, halves away from zero) to a 32-bit signed integer.
UMOVA_ALWAYS_INLINE IntegerResult ToIntegerBits(std::uint64_t a, bool roundHalf) {
  Unpacked u = Unpack(a);
  if (u.exponent == 0) return IntegerResult{0, false};
  if (u.exponent > LargestIntegerExponent) return IntegerResult{0, true};
  std::uint64_t magnitude = IntegerMagnitude(u, roundHalf);
  std::uint64_t limit = IsNegative(u) ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return IntegerResult{0, true};
  auto signedMagnitude = static_cast<std::int64_t>(magnitude);
  auto value = static_cast<std::int32_t>(IsNegative(u) ? -signedMagnitude : signedMagnitude);
  return IntegerResult{value, false};
}

UMOVA_ALWAYS_INLINE Real6 Real6FromLongint(std::int32_t n) {
  return real6::StoreBits(real6::FromLongintBits(n));
}

UMOVA_ALWAYS_INLINE Real6IntegerReported Real6TruncReporting(Real6 a) {
  real6::IntegerResult r = real6::ToIntegerBits(real6::LoadBits(a), false);
  return Real6IntegerReported{r.value, r.outOfRange};
}

UMOVA_ALWAYS_INLINE Real6IntegerReported Real6RoundReporting(Real6 a) {
  real6::IntegerResult r = real6::ToIntegerBits(real6::LoadBits(a), true);
  return Real6IntegerReported{r.value, r.outOfRange};
}

UMOVA_ALWAYS_INLINE std::int32_t Real6Trunc(Real6 a) {
  real6::IntegerResult r = real6::ToIntegerBits(real6::LoadBits(a), false);
  if (r.outOfRange) [[unlikely]] real6::StopForRange();
  return r.value;
}

UMOVA_ALWAYS_INLINE std::int32_t Real6Round(Real6 a) {
  real6::IntegerResult r = real6::ToIntegerBits(real6::LoadBits(a), true);
  if (r.outOfRange) [[unlikely]] real6::StopForRange();
  return r.value;
}

}  // namespace umova::real6
