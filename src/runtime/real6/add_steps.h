// Addition and subtraction: the steps on values in their integer forms (see real6_parts.h)
// and the forms of Real6Add and Real6Sub (see real6_ops.h).
//
// Method: the smaller operand's 48-bit work value is shifted to the larger one's exponent
// (bits shifted below the guard byte are lost, so a difference may lie one unit from the
// exactly rounded one), the two are added or subtracted, the result is normalised and then
// rounded once.
#pragma once

#include <cstdint>

#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stops.h"

namespace real6 {

// larger - smaller, both 48-bit work values at `exponent`, normalised by shifting left; the
// exponent reaching 0 on the way gives zero.
inline Unpacked Difference(int exponent, bool negative, std::uint64_t larger,
                           std::uint64_t smaller) {
  std::uint64_t difference = larger - smaller;
  // Most differences keep their top bit; testing for that is quicker than counting zeros.
  if (difference >= WorkTop) return RoundWorkValue(exponent, negative, difference);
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

  std::uint64_t lWork = l.work;
  std::uint64_t sWork = s.work >> distance;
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

[[gnu::always_inline]] inline Real6Reported Real6AddReporting(Real6 a, Real6 b) {
  return real6::ToReported(real6::AddBits(real6::LoadBits(a), real6::LoadBits(b)));
}

[[gnu::always_inline]] inline Real6Reported Real6SubReporting(Real6 a, Real6 b) {
  return real6::ToReported(real6::AddBits(real6::LoadBits(a), real6::LoadBits(b) ^ real6::SignBit));
}

[[gnu::always_inline]] inline Real6 Real6Add(Real6 a, Real6 b) {
  real6::ResultBits r = real6::AddBits(real6::LoadBits(a), real6::LoadBits(b));
  if (real6::Overflowed(r)) [[unlikely]] real6::StopForOverflow();
  return real6::StoreBits(r);
}

[[gnu::always_inline]] inline Real6 Real6Sub(Real6 a, Real6 b) {
  real6::ResultBits r = real6::AddBits(real6::LoadBits(a), real6::LoadBits(b) ^ real6::SignBit);
  if (real6::Overflowed(r)) [[unlikely]] real6::StopForOverflow();
  return real6::StoreBits(r);
}
