// Multiplication and squaring: the steps on values in their integer forms (see real6_parts.h)
// and the forms of Real6Mul and Real6Sqr (see real6_ops.h).
//
// Method: the exact 80-bit product of the two 40-bit significands, cut to its top 48 bits as
// the work value (the bits below are dropped, not rounded in), normalised by at most one left
// shift with a zero entering, then rounded once.
#pragma once

#include <cstdint>

#include "runtime/real6/always_inline.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stops.h"

namespace real6 {

// a * b: either operand zero gives zero; otherwise the top 48 bits of the exact 80-bit product
// of the significands, normalised by at most one left shift (a zero entering), rounded. With
// one work value (M * 2^8) and the other moved up 16 more bits (M * 2^24), the product is
// M(a) * M(b) * 2^32, whose high 64 bits are the work value itself: no shift across the two
// halves of the product is needed.
UMOVA_ALWAYS_INLINE Unpacked MulUnpacked(Unpacked x, Unpacked y) {
  if (IsZero(x) || IsZero(y)) return UnpackedZero;
  Wide product = static_cast<Wide>(x.work) * (y.work << 16);  // 2^110 <= product < 2^112
  auto work = static_cast<std::uint64_t>(product >> 64);
  int exponent = x.exponent + y.exponent - 128;
  std::uint64_t sign = x.sign ^ y.sign;
  // Both normalisings with their half unit are at hand at once; the top bit picks one, and
  // the one call of Rounded takes either (see Rounded for why one call).
  std::uint64_t halfUpShifted = (work << 1) + HalfUnit;
  std::uint64_t halfUp = work + HalfUnit;
  bool shift = work < WorkTop;
  return Rounded(shift ? exponent - 1 : exponent, sign, shift ? halfUpShifted : halfUp);
}

// The product of two values given as their bits (LoadBits).
UMOVA_ALWAYS_INLINE ResultBits MulBits(std::uint64_t a, std::uint64_t b) {
  return ToResultBits(MulUnpacked(Unpack(a), Unpack(b)));
}

}  // namespace real6

UMOVA_ALWAYS_INLINE Real6Reported Real6MulReporting(Real6 a, Real6 b) {
  return real6::ToReported(real6::MulBits(real6::LoadBits(a), real6::LoadBits(b)));
}

UMOVA_ALWAYS_INLINE Real6 Real6Mul(Real6 a, Real6 b) {
  real6::ResultBits r = real6::MulBits(real6::LoadBits(a), real6::LoadBits(b));
  return real6::ValueOrOverflowStop(r);
}

UMOVA_ALWAYS_INLINE Real6 Real6Sqr(Real6 a) {
  std::uint64_t bits = real6::LoadBits(a);
  real6::ResultBits r = real6::MulBits(bits, bits);
  return real6::ValueOrOverflowStop(r);
}
