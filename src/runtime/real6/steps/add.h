// Addition and subtraction: the steps on values in their integer forms (see steps/parts.h)
// and the forms of Real6Add and Real6Sub (see operations.h).
//
// Method: the smaller operand's 48-bit work value is shifted to the larger one's exponent
// (bits shifted below the guard byte are lost, so a difference may lie one unit from the
// exactly rounded one), the two are added or subtracted, the result is normalised and then
// rounded once.
//
// Most sums and differences need no normalising. For them the half unit of the rounding joins
// the larger operand before the shifted one is added (the same sum, in another order), and one
// test of the result says that it is in place; the others take the steps one by one. Both
// paths end at the one call of Rounded.
#pragma once

#include <cstdint>

#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/stops.h"

namespace umova::real6 {

// larger + smaller for operands of the same sign, both 48-bit work values at `exponent`
// (`larger` with a zero guard byte): a 49-bit sum is shifted right one position, its lowest
// bit lost, and the exponent grows by one.
UMOVA_ALWAYS_INLINE Unpacked Sum(int exponent, std::uint64_t sign, std::uint64_t larger,
                                 std::uint64_t smaller) {
  std::uint64_t halfUp = WithHalfUnit(larger) + smaller;
  if (halfUp >= WorkLimit) [[unlikely]] {  // not in place
    std::uint64_t sum = larger + smaller;
    int carry = static_cast<int>(sum >> 48);  // 0 when only the rounding carries
    exponent += carry;
    halfUp = (sum >> carry) + HalfUnit;
  }
  return Rounded(exponent, sign, halfUp);
}

// larger - smaller, both 48-bit work values at `exponent` (`larger` with a zero guard byte),
// normalised by shifting left; the exponent reaching 0 on the way gives zero.
UMOVA_ALWAYS_INLINE Unpacked Difference(int exponent, std::uint64_t sign, std::uint64_t larger,
                                        std::uint64_t smaller) {
  std::uint64_t halfUp = WithHalfUnit(larger) - smaller;
  if (halfUp < WorkTop + HalfUnit) [[unlikely]] {  // not in place
    std::uint64_t difference = larger - smaller;
    if (difference == 0) return UnpackedZero;
    int shift = 47 - HighestBit(difference);
    exponent -= shift;
    if (exponent <= 0) return UnpackedZero;
    halfUp = (difference << shift) + HalfUnit;
  }
  return Rounded(exponent, sign, halfUp);
}

// l + s where E(l) >= E(s): s is ignored 41 or more exponent steps below l; otherwise its work
// value is shifted into place (bits below the guard byte lost) and added or subtracted.
UMOVA_ALWAYS_INLINE Unpacked AddAligned(Unpacked l, Unpacked s) {
  int distance = l.exponent - s.exponent;
  if (distance >= 41) return l;
  std::uint64_t shifted = s.work >> distance;
  if (l.sign == s.sign) return Sum(l.exponent, l.sign, l.work, shifted);
  if (l.work >= shifted) return Difference(l.exponent, l.sign, l.work, shifted);
  return Difference(l.exponent, s.sign, shifted, l.work);  // only when the exponents are equal
}

// a + b by the steps of the addition: a zero operand gives the other; otherwise the operand
// with the smaller exponent byte is aligned to the other (on equal exponent bytes the smaller
// operand S is a and the larger L is b). Subtraction is AddUnpacked(a, Negated(b)). Each order
// of the operands has a call of its own (doc/performance.md, "An addition's two orders").
UMOVA_ALWAYS_INLINE Unpacked AddUnpacked(Unpacked a, Unpacked b) {
  if (IsZero(b)) return a;
  if (IsZero(a)) return b;
  if (a.exponent > b.exponent) return AddAligned(a, b);
  return AddAligned(b, a);
}

// The sum of two values given as their bits (LoadBits). A zero operand gives the other one's
// six bytes unchanged, whatever a zero's other bytes hold. Subtraction is AddBits(a, b ^ SignBit).
UMOVA_ALWAYS_INLINE ResultBits AddBits(std::uint64_t a, std::uint64_t b) {
  if (ExponentOf(b) == 0) return a;
  if (ExponentOf(a) == 0) return b;
  return ToResultBits(AddUnpacked(Unpack(a), Unpack(b)));
}

UMOVA_ALWAYS_INLINE Real6Reported Real6AddReporting(Real6 a, Real6 b) {
  return real6::ToReported(real6::AddBits(real6::LoadBits(a), real6::LoadBits(b)));
}

UMOVA_ALWAYS_INLINE Real6Reported Real6SubReporting(Real6 a, Real6 b) {
  return real6::ToReported(real6::AddBits(real6::LoadBits(a), real6::LoadBits(b) ^ real6::SignBit));
}

UMOVA_ALWAYS_INLINE Real6 Real6Add(Real6 a, Real6 b) {
  real6::ResultBits r = real6::AddBits(real6::LoadBits(a), real6::LoadBits(b));
  return real6::ValueOrOverflowStop(r);
}

UMOVA_ALWAYS_INLINE Real6 Real6Sub(Real6 a, Real6 b) {
  real6::ResultBits r = real6::AddBits(real6::LoadBits(a), real6::LoadBits(b) ^ real6::SignBit);
  return real6::ValueOrOverflowStop(r);
}

}  // namespace umova::real6
