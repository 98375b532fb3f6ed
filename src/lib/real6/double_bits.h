// Exact conversions between six-byte reals and IEEE doubles, on their bits: inline, for the
// single conversions and for the loops over whole arrays alike.
//
// A double's 53-bit significand holds a six-byte real's 40 bits and its exponent range holds
// 2^-128 ... 2^127, so every six-byte value is a double: the fraction moves up 13 places and
// the exponent changes bias. The other way, the 13 bits below the 40th are rounded off by
// adding half a unit and cutting, halves away from zero, as the arithmetic rounds.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "umova/real6.h"

namespace umova::bridge {

static_assert(std::numeric_limits<double>::is_iec559, "double must be an IEEE double");

namespace double_bits {

inline constexpr int Real6Bias = 129;
inline constexpr int DoubleBias = 1023;
inline constexpr int FractionBits = 39;        // below a six-byte real's implied 1
inline constexpr int DoubleFractionBits = 52;  // below a double's implied 1
inline constexpr int DroppedBits = DoubleFractionBits - FractionBits;
inline constexpr std::uint64_t DoubleExponentMask = 0x7FF;
inline constexpr std::uint64_t Real6FractionMask = (std::uint64_t{1} << FractionBits) - 1;
inline constexpr std::uint64_t DoubleFractionMask = (std::uint64_t{1} << DoubleFractionBits) - 1;
inline constexpr int LargestExponentByte = 255;
inline constexpr std::uint64_t SignBit = std::uint64_t{1} << 47;

}  // namespace double_bits

// The double of the value with these bits (Real6::Bits), every zero +0.0; without a branch.
inline double DoubleOf(std::uint64_t bits) {
  using namespace double_bits;
  std::uint64_t exponentByte = bits & 0xFF;
  std::uint64_t converted = (bits & SignBit) << 16 |
                            (exponentByte - Real6Bias + DoubleBias) << DoubleFractionBits |
                            (bits >> 8 & Real6FractionMask) << DroppedBits;
  std::uint64_t result = exponentByte == 0 ? 0 : converted;
  double d;
  std::memcpy(&d, &result, sizeof d);
  return d;
}

inline Real6Result RealOf(double x) {
  using namespace double_bits;
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  auto biased = static_cast<int>(bits >> DoubleFractionBits & DoubleExponentMask);
  if (biased == DoubleExponentMask) {  // an infinity or not a number
    bool infinity = (bits & DoubleFractionMask) == 0;
    return Real6Result{Real6{}, infinity ? Status::Overflow : Status::Invalid};
  }
  // Zeros and subnormal doubles lie far below 2^-128.
  if (biased == 0) return Real6Result{Real6{}, Status::Ok};

  std::uint64_t significand = (bits & DoubleFractionMask) | std::uint64_t{1} << DoubleFractionBits;
  int exponentByte = biased - DoubleBias + Real6Bias;
  significand = (significand + (std::uint64_t{1} << (DroppedBits - 1))) >> DroppedBits;
  int carry = static_cast<int>(significand >> (FractionBits + 1));  // all ones rounded up
  significand >>= carry;
  exponentByte += carry;
  if (exponentByte <= 0) return Real6Result{Real6{}, Status::Ok};
  if (exponentByte > LargestExponentByte) return Real6Result{Real6{}, Status::Overflow};
  return Real6Result{Real6::FromBits((significand & Real6FractionMask) << 8 |
                                     (bits >> 63 != 0 ? SignBit : 0) |
                                     static_cast<std::uint64_t>(exponentByte)),
                     Status::Ok};
}

}  // namespace umova::bridge
