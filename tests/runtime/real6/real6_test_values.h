// Named six-byte values used across the arithmetic's tests.
#pragma once

#include "runtime/real6/real6.h"

namespace umova::real6::test {

// b0 is the exponent, biased so that 81h means 2^0, and the fraction runs from b5's low seven
// bits, its highest, down to b1. The leading 1 isn't stored: Five is 83h with b5 = 20h, so 4 * (1
// + 32/128) = 5.
constexpr Real6 R(int b0, int b1, int b2, int b3, int b4, int b5) {
  return Real6::FromBytes(static_cast<std::uint8_t>(b0), static_cast<std::uint8_t>(b1),
                          static_cast<std::uint8_t>(b2), static_cast<std::uint8_t>(b3),
                          static_cast<std::uint8_t>(b4), static_cast<std::uint8_t>(b5));
}

inline constexpr Real6 Zero = R(0, 0, 0, 0, 0, 0);
inline constexpr Real6 Half = R(0x80, 0, 0, 0, 0, 0);
inline constexpr Real6 One = R(0x81, 0, 0, 0, 0, 0);
inline constexpr Real6 MinusOne = R(0x81, 0, 0, 0, 0, 0x80);
inline constexpr Real6 OneAndHalf = R(0x81, 0, 0, 0, 0, 0x40);
inline constexpr Real6 MinusOneAndHalf = R(0x81, 0, 0, 0, 0, 0xC0);
inline constexpr Real6 Two = R(0x82, 0, 0, 0, 0, 0);
inline constexpr Real6 MinusTwo = R(0x82, 0, 0, 0, 0, 0x80);
inline constexpr Real6 Three = R(0x82, 0, 0, 0, 0, 0x40);
inline constexpr Real6 Five = R(0x83, 0, 0, 0, 0, 0x20);
inline constexpr Real6 TwoAndHalf = R(0x82, 0, 0, 0, 0, 0x20);
inline constexpr Real6 MinusTwoAndHalf = R(0x82, 0, 0, 0, 0, 0xA0);
// The highest exponent byte with all 39 fraction bits set: 2^126 * (2 - 2^-39), just under 2^127.
inline constexpr Real6 Largest = R(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F);
inline constexpr Real6 MinusLargest = R(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
inline constexpr Real6 Smallest = R(0x01, 0, 0, 0, 0, 0);              // 2^-128
inline constexpr Real6 TwoToMinus40 = R(0x59, 0, 0, 0, 0, 0);
inline constexpr Real6 TwoToMinus41 = R(0x58, 0, 0, 0, 0, 0);
inline constexpr Real6 OneMinusUnit = R(0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F);  // 1 - 2^-40
// The endless pattern AAh is rounded up in its last place, hence ABh in b1, the lowest fraction
// byte.
inline constexpr Real6 OneThird = R(0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A);
inline constexpr Real6 Pi = R(0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49);
// Halving or doubling Pi moves only the exponent byte; the five fraction bytes must stay equal in
// all three.
inline constexpr Real6 HalfPi = R(0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49);
inline constexpr Real6 TwoPi = R(0x83, 0x21, 0xA2, 0xDA, 0x0F, 0x49);

// The sign bit is bit 7 of b5.
constexpr Real6 Negated(Real6 a) {
  // Bit 47 is 5 * 8 + 7, so b5 is the top byte of Bits(). Only the sign changes: Negated(Zero) has
  // b5 = 80h and isn't the same bytes as Zero.
  a.bytes = Real6Bytes::OfBits(a.bytes.Bits() ^ std::uint64_t{1} << 47);
  return a;
}

}  // namespace umova::real6::test
