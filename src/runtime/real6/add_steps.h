// The steps of the addition on values in their integer form (see real6_parts.h).
#pragma once

#include <cstdint>

#include "runtime/real6/real6_parts.h"

namespace real6 {

// larger - smaller, both 48-bit work values at `exponent`, normalised by shifting left; the
// exponent reaching 0 on the way gives zero.
inline ResultBits Difference(int exponent, bool negative, std::uint64_t larger,
                         std::uint64_t smaller) {
  std::uint64_t difference = larger - smaller;
  if (difference == 0) return 0;
  int shift = 47 - HighestBit(difference);
  exponent -= shift;
  if (exponent <= 0) return 0;
  return RoundWorkValue(exponent, negative, difference << shift);
}

// The sum of two values given as their bits (LoadBits), by the steps of the addition:
// a zero operand gives the other unchanged; an operand 41 or more exponent steps below the
// other is ignored. Subtraction is AddBits(a, b ^ SignBit).
inline ResultBits AddBits(std::uint64_t a, std::uint64_t b) {
  if (ExponentOf(b) == 0) return a;
  if (ExponentOf(a) == 0) return b;
  // On equal exponent bytes the smaller operand S is a and the larger L is b.
  bool aIsLarger = ExponentOf(a) > ExponentOf(b);
  std::uint64_t larger = aIsLarger ? a : b;
  Unpacked l = Unpack(larger);
  Unpacked s = Unpack(aIsLarger ? b : a);
  int distance = l.exponent - s.exponent;
  if (distance >= 41) return larger;

  std::uint64_t lWork = l.significand << 8;
  std::uint64_t sWork = (s.significand << 8) >> distance;
  if (l.negative == s.negative) {
    std::uint64_t sum = lWork + sWork;
    int carry = static_cast<int>(sum >> 48);  // a 49-bit sum loses its lowest bit
    return RoundWorkValue(l.exponent + carry, l.negative, sum >> carry);
  }
  if (lWork >= sWork) return Difference(l.exponent, l.negative, lWork, sWork);
  return Difference(l.exponent, s.negative, sWork, lWork);
}

}  // namespace real6
