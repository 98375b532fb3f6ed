// The steps of the addition on values in their integer forms (see real6_parts.h).
#pragma once

#include <cstdint>

#include "runtime/real6/real6_parts.h"

namespace real6 {

// larger - smaller, both 48-bit work values at `exponent`, normalised by shifting left; the
// exponent reaching 0 on the way gives zero.
inline Unpacked Difference(int exponent, bool negative, std::uint64_t larger,
                           std::uint64_t smaller) {
  std::uint64_t difference = larger - smaller;
  if (difference == 0) return UnpackedZero;
  int shift = 47 - HighestBit(difference);
  exponent -= shift;
  if (exponent <= 0) return UnpackedZero;
  return RoundWorkValue(exponent, negative, difference << shift);
}

// a + b by the steps of the addition: a zero operand gives the other; an operand 41 or more
// exponent steps below the other is ignored; otherwise the smaller one's work value is
// shifted into place (bits below the guard byte lost), added or subtracted, normalised and
// rounded. Subtraction is AddUnpacked(a, Negated(b)).
inline Unpacked AddUnpacked(Unpacked a, Unpacked b) {
  if (IsZero(b)) return a;
  if (IsZero(a)) return b;
  // On equal exponent bytes the smaller operand S is a and the larger L is b.
  bool aIsLarger = a.exponent > b.exponent;
  Unpacked l = aIsLarger ? a : b;
  Unpacked s = aIsLarger ? b : a;
  int distance = l.exponent - s.exponent;
  if (distance >= 41) return l;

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

// The sum of two values given as their bits (LoadBits). A zero operand gives the other one's
// six bytes unchanged, whatever a zero's other bytes hold. Subtraction is AddBits(a, b ^ SignBit).
inline ResultBits AddBits(std::uint64_t a, std::uint64_t b) {
  if (ExponentOf(b) == 0) return a;
  if (ExponentOf(a) == 0) return b;
  return ToResultBits(AddUnpacked(Unpack(a), Unpack(b)));
}

}  // namespace real6
