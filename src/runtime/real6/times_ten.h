// Multiplication by ten, the step of every decimal conversion, and the register-only view of
// a value's bytes that the conversions use.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "runtime/real6/real6.h"

namespace decimal {

// The six bytes as one integer, b0 in bits 0 to 7 and b5 in bits 40 to 47. Through 16-bit
// words, so that the compiler keeps the value in a register instead of going through memory.
constexpr std::uint64_t BitsOf(Real6 v) {
  if constexpr (std::endian::native == std::endian::little) {
    auto w = std::bit_cast<std::array<std::uint16_t, 3>>(v.bytes);
    return std::uint64_t{w[0]} | std::uint64_t{w[1]} << 16 | std::uint64_t{w[2]} << 32;
  } else {
    std::uint64_t bits = 0;
    for (int i = 5; i >= 0; --i) bits = bits << 8 | v.bytes[static_cast<unsigned>(i)];
    return bits;
  }
}

// The inverse of BitsOf; bits above 47 are ignored.
constexpr Real6 RealOfBits(std::uint64_t bits) {
  if constexpr (std::endian::native == std::endian::little) {
    std::array<std::uint16_t, 3> w{static_cast<std::uint16_t>(bits),
                                   static_cast<std::uint16_t>(bits >> 16),
                                   static_cast<std::uint16_t>(bits >> 32)};
    return Real6{std::bit_cast<std::array<std::uint8_t, 6>>(w)};
  } else {
    Real6 v;
    for (unsigned i = 0; i < 6; ++i) v.bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return v;
  }
}

inline constexpr std::uint64_t ImpliedOne = std::uint64_t{1} << 39;
inline constexpr std::uint64_t FractionMask = ImpliedOne - 1;

}  // namespace decimal

namespace decimal {

// What a step on bits hands back instead of a value when it overflows or fails.
inline constexpr std::uint64_t NoValue = ~std::uint64_t{0};

// TimesTen on the bits of a value (see BitsOf); NoValue on an overflow.
//
// Ten times m is (m + m/4) × 8. With 8 extra low bits the sum m × 320 is exact in 48 or 49
// bits; a 49-bit sum loses only a zero bit when it is halved, so one rounding gives the
// product's rounding.
constexpr std::uint64_t TimesTenBits(std::uint64_t bits) {
  if ((bits & 0xFF) == 0) return 0;
  int exponent = static_cast<int>(bits & 0xFF) + 3;
  std::uint64_t m = (bits >> 8 & FractionMask) | ImpliedOne;
  std::uint64_t work = (m << 8) + (m << 6);
  if (work >> 48 != 0) {
    work >>= 1;
    ++exponent;
  }
  work += 0x80;  // half a unit of the last place
  if (work >> 48 != 0) {
    work >>= 1;
    ++exponent;
  }
  if (exponent > 255) return NoValue;
  return (work >> 8 & FractionMask) << 8 | static_cast<std::uint64_t>(exponent);
}

}  // namespace decimal

// v × 10 for v >= 0, rounded exactly as Real6MulReporting(v, 10) rounds it: the exact product
// to the 40-bit significand, halves away from zero. Zero stays zero and the result is never
// negative (a sign bit in v is ignored). An exponent byte that would pass 255 is reported as
// overflow (the value is then unspecified); it never stops.
constexpr Real6Reported TimesTen(Real6 v) {
  std::uint64_t bits = decimal::TimesTenBits(decimal::BitsOf(v));
  if (bits == decimal::NoValue) return Real6Reported{Real6{}, true};
  return Real6Reported{decimal::RealOfBits(bits), false};
}
