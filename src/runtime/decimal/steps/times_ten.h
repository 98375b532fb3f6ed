// Multiplication by ten, the step of every decimal conversion.
#pragma once

#include <cstdint>

#include "runtime/real6/bits.h"
#include "runtime/real6/real6.h"

namespace umova::decimal {

using real6::Real6;

// What a step on bits hands back instead of a value when it overflows or fails.
inline constexpr std::uint64_t NoValue = ~std::uint64_t{0};

inline constexpr std::uint64_t FractionMask = real6::SignificandTop - 1;

// TimesTen on the bits of a value (real6::LoadBits); NoValue on an overflow.
//
// Ten times m is (m + m/4) × 8. With 8 extra low bits the sum m × 320 is exact in 48 or 49
// bits; a 49-bit sum loses only a zero bit when it is halved, so one rounding gives the
// product's rounding.
constexpr std::uint64_t TimesTenBits(std::uint64_t bits) {
  if ((bits & 0xFF) == 0) return 0;
  int exponent = static_cast<int>(bits & 0xFF) + 3;
  std::uint64_t m = (bits >> 8 & FractionMask) | real6::SignificandTop;
  std::uint64_t work = (m << 8) + (m << 6);
  int wide = static_cast<int>(work >> 48);  // 1 as often as 0: taken without a branch
  work >>= wide;
  exponent += wide;
  work += 0x80;  // half a unit of the last place
  if (work >> 48 != 0) {
    work >>= 1;
    ++exponent;
  }
  if (exponent > 255) return NoValue;
  return (work >> 8 & FractionMask) << 8 | static_cast<std::uint64_t>(exponent);
}

// v × 10 for v >= 0, rounded exactly as Real6MulReporting(v, 10) rounds it: the exact product
// to the 40-bit significand, halves away from zero. Zero stays zero and the result is never
// negative (a sign bit in v is ignored). An exponent byte that would pass 255 is reported as
// overflow (the value is then unspecified); it never stops.
constexpr real6::Real6Reported TimesTen(Real6 v) {
  std::uint64_t bits = decimal::TimesTenBits(real6::LoadBits(v));
  if (bits == decimal::NoValue) return real6::Real6Reported{Real6{}, true};
  return real6::Real6Reported{real6::StoreBits(bits), false};
}

}  // namespace umova::decimal
