// Exact conversions between six-byte reals and IEEE doubles, on their bits.
//
// A double's 53-bit significand holds a six-byte real's 40 bits and its exponent range holds
// 2^-128 ... 2^127, so every six-byte value is a double: the fraction moves up 13 places and
// the exponent changes bias. The other way, the 13 bits below the 40th are rounded off by
// adding half a unit and cutting, halves away from zero, as the arithmetic rounds.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "umova/real6.h"

namespace umova {

namespace {

static_assert(std::numeric_limits<double>::is_iec559, "double must be an IEEE double");

constexpr int Real6Bias = 129;
constexpr int DoubleBias = 1023;
constexpr int FractionBits = 39;        // below a six-byte real's implied 1
constexpr int DoubleFractionBits = 52;  // below a double's implied 1
constexpr int DroppedBits = DoubleFractionBits - FractionBits;
constexpr std::uint64_t DoubleExponentMask = 0x7FF;
constexpr std::uint64_t Real6FractionMask = (std::uint64_t{1} << FractionBits) - 1;
constexpr std::uint64_t DoubleFractionMask = (std::uint64_t{1} << DoubleFractionBits) - 1;
constexpr int LargestExponentByte = 255;

constexpr std::uint64_t SignBit = std::uint64_t{1} << 47;

// The 39 fraction bits of the 40-bit field (bytes 1 to 5, the sign bit left out).
std::uint64_t FractionOf(Real6 a) { return a.Bits() >> 8 & Real6FractionMask; }

Real6 Packed(int exponentByte, bool negative, std::uint64_t fraction) {
  return Real6::FromBits(fraction << 8 | (negative ? SignBit : 0) |
                         static_cast<std::uint64_t>(exponentByte));
}

}  // namespace

double ToDouble(Real6 a) {
  if (a.IsZero()) return 0.0;
  auto exponent = (a.Bits() & 0xFF) - Real6Bias + DoubleBias;
  std::uint64_t sign = a.IsNegative() ? std::uint64_t{1} << 63 : 0;
  return std::bit_cast<double>(sign | exponent << DoubleFractionBits |
                               FractionOf(a) << DroppedBits);
}

Real6Result FromDouble(double x) {
  if (std::isnan(x)) return Real6Result{Real6{}, Status::Invalid};
  if (std::isinf(x)) return Real6Result{Real6{}, Status::Overflow};
  auto bits = std::bit_cast<std::uint64_t>(x);
  auto biased = static_cast<int>(bits >> DoubleFractionBits & DoubleExponentMask);
  // Zeros and subnormal doubles lie far below 2^-128.
  if (biased == 0) return Real6Result{Real6{}, Status::Ok};

  std::uint64_t significand = (bits & DoubleFractionMask) | std::uint64_t{1} << DoubleFractionBits;
  int exponentByte = biased - DoubleBias + Real6Bias;
  significand = (significand + (std::uint64_t{1} << (DroppedBits - 1))) >> DroppedBits;
  if (significand >> (FractionBits + 1) != 0) {  // all ones rounded up to the next power of 2
    significand >>= 1;
    ++exponentByte;
  }
  if (exponentByte <= 0) return Real6Result{Real6{}, Status::Ok};
  if (exponentByte > LargestExponentByte) return Real6Result{Real6{}, Status::Overflow};
  return Real6Result{Packed(exponentByte, bits >> 63 != 0, significand & Real6FractionMask),
                     Status::Ok};
}

}  // namespace umova
