// Integer part and fractional part: the steps on values in their integer form (see
// steps/parts.h) and Real6Int and Real6Frac (see operations.h).
//
// Method: the integer part clears the fraction bits that lie below the binary point (the
// exponent byte and the sign stay); the fractional part is a minus its integer part, one
// reporting-form subtraction.
#pragma once

#include <cstdint>

#include "runtime/real6/steps/add.h"
#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/parts.h"

namespace umova::real6 {

inline constexpr int FirstWholeExponent = 0xA8;  // from here on |a| >= 2^39 has no fraction
inline constexpr int OneExponent = 0x81;         // below it |a| < 1

// a toward zero: from 2^39 on a itself, below 1 zero, otherwise the fraction bits below the
// binary point cleared (exponent byte and sign kept).
UMOVA_ALWAYS_INLINE std::uint64_t IntBits(std::uint64_t a) {
  int exponent = ExponentOf(a);
  if (exponent >= FirstWholeExponent) return a;
  if (exponent < OneExponent) return 0;
  int belowPoint = 168 - exponent;  // 1 ... 39 fraction bits to clear
  return a & ~(((std::uint64_t{1} << belowPoint) - 1) << 8);
}

// a - IntBits(a), one subtraction by the addition's steps; it cannot overflow.
UMOVA_ALWAYS_INLINE std::uint64_t FracBits(std::uint64_t a) {
  return ValueOf(AddBits(a, IntBits(a) ^ SignBit));
}

// The same two on unpacked values.
UMOVA_ALWAYS_INLINE Unpacked IntUnpacked(Unpacked a) {
  if (a.exponent >= FirstWholeExponent) return a;
  if (a.exponent < OneExponent) return UnpackedZero;
  int belowPoint = 176 - a.exponent;  // the fraction bits to clear and the guard byte
  return Unpacked{a.exponent, a.sign, a.work & ~((std::uint64_t{1} << belowPoint) - 1)};
}

UMOVA_ALWAYS_INLINE Unpacked FracUnpacked(Unpacked a) {
  return AddUnpacked(a, Negated(IntUnpacked(a)));
}

UMOVA_ALWAYS_INLINE Real6 Real6Int(Real6 a) {
  return real6::StoreBits(real6::IntBits(real6::LoadBits(a)));
}

UMOVA_ALWAYS_INLINE Real6 Real6Frac(Real6 a) {
  return real6::StoreBits(real6::FracBits(real6::LoadBits(a)));
}

}  // namespace umova::real6
