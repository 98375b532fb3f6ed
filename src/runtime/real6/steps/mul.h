// Multiplication and squaring: the steps on values in their integer forms (see steps/parts.h)
// and the forms of Real6Mul and Real6Sqr (see operations.h).
//
// Method: the exact 80-bit product of the two 40-bit significands, cut to its top 48 bits as
// the work value (the bits below are dropped, not rounded in), normalised by at most one left
// shift with a zero entering, then rounded once.
#pragma once

#include <cstdint>

#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/stops.h"

namespace umova::real6 {

// The exact product of two significands cut to the top 64 bits of its 128, before it is
// normalised and rounded. Held apart so that a sum that follows can take the rounding in with
// its own (see steps/product_sum.h).
struct PendingProduct {
  int exponent;        // E(a) + E(b) - 128: the product's exponent byte when bit 47 of work is set
  std::uint64_t sign;  // SignBit for a negative product, else 0
  std::uint64_t work;  // M(a) * M(b) / 2^32: bit 47 or bit 46 the leading 1, 0 for a zero operand
};

// With one work value (M * 2^8) and the other moved up 16 more bits (M * 2^24), the product is
// M(a) * M(b) * 2^32, whose high 64 bits are the work value itself: no shift across the two
// halves of the product is needed. A zero operand gives work 0 at exponent 0, which rounds to
// zero.
UMOVA_ALWAYS_INLINE PendingProduct ProductOf(Unpacked x, Unpacked y) {
  if (IsZero(x) || IsZero(y)) return PendingProduct{0, 0, 0};
  Wide product = static_cast<Wide>(x.work) * (y.work << 16);  // 2^110 <= product < 2^112
  return PendingProduct{x.exponent + y.exponent - 128, x.sign ^ y.sign,
                        static_cast<std::uint64_t>(product >> 64)};
}

// The product normalised by at most one left shift (a zero entering) and rounded.
UMOVA_ALWAYS_INLINE Unpacked RoundedProduct(PendingProduct p) {
  // Both normalisings with their half unit are formed and the top bit picks one
  // (doc/performance.md, "Both normalisings of a product").
  std::uint64_t halfUpShifted = (p.work << 1) + HalfUnit;
  std::uint64_t halfUp = p.work + HalfUnit;
  bool shift = p.work < WorkTop;
  return Rounded(shift ? p.exponent - 1 : p.exponent, p.sign, shift ? halfUpShifted : halfUp);
}

// a * b: either operand zero gives zero; otherwise the top 48 bits of the exact 80-bit product
// of the significands, normalised by at most one left shift (a zero entering), rounded.
UMOVA_ALWAYS_INLINE Unpacked MulUnpacked(Unpacked x, Unpacked y) {
  if (IsZero(x) || IsZero(y)) return UnpackedZero;
  return RoundedProduct(ProductOf(x, y));
}

// The product of two values given as their bits (LoadBits).
UMOVA_ALWAYS_INLINE ResultBits MulBits(std::uint64_t a, std::uint64_t b) {
  return ToResultBits(MulUnpacked(Unpack(a), Unpack(b)));
}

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

}  // namespace umova::real6
