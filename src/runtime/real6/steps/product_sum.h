// A coefficient plus a product, the step of every series: c + a*b with the product rounded
// first and the sum rounded after it, exactly as AddUnpacked(RoundedProduct(p), c) gives it.
//
// Method: where the coefficient's exponent byte lies 1 to 15 places above the product's, and
// the coefficient and that distance alone show that the sum stays in place (or that it
// carries, or that the difference stays in place) whatever the product, the product's
// rounding, the alignment and the sum are one addition and one shift: the coefficient moved up
// by the distance, with the product's half unit, is added to the product's work value before
// the shift down, and Rounded then clears the guard byte as for any sum. Everything else takes
// the two steps one after the other.
//
// Why it is the same. Let C be the coefficient's work value and c' = C + 80h, q = p + 80h the
// product's work value with its half unit and R = q with its guard byte cleared, the rounded
// product, and n the distance (a product that needs its normalising shift stands one place
// further down with 2p + 80h in place of q, which is the same as p + 40h at distance n).
// Rounded keeps the bits from 8 up, so the two forms need only agree there and on the tests
// for being in place:
// - a sum: (c' * 2^n + q) >> n is c' + (q >> n). For n >= 8, q >> n is R >> n. For n < 8,
//   c' + (R >> n) is a multiple of 2^(8-n), and q's guard byte adds less than that to it, so
//   no multiple of 2^(8-n) is crossed, 2^48 and the multiples of 256 included.
// - a difference takes the shifted operand rounded up, 2^n - 1 more before the shift, which
//   gives c' - (q >> n); for n < 8 it adds 255 instead, which leaves c' - (R >> n) plus less
//   than 2^(8-n), again crossing nothing.
// - a sum that carries is (C + (R >> n) + 256) / 2 before its guard byte is cleared: the same
//   addition with C + 256 in place of c', shifted one place further.
// The tests hold the forms against the two steps at every distance and at their limits.
#pragma once

#include <cstdint>

#include "runtime/real6/steps/add.h"
#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/mul.h"
#include "runtime/real6/steps/parts.h"

namespace umova::real6 {

// The distances at which the one-shift forms hold: up to MaxFoldedDistance the coefficient
// moved up stays within 64 bits (2^48 * 2^15 = 2^63).
inline constexpr int MaxFoldedDistance = 15;

// The least distance n at which c' + (R >> n) stays below 2^48 for every product, from
// R >> n < 2^(48-n) <= 2^48 - c'. `halfUp` is c'.
UMOVA_ALWAYS_INLINE int SumInPlaceFrom(std::uint64_t halfUp) {
  return 48 - HighestBit(WorkLimit - halfUp);
}

// The greatest distance n at which C + (R >> n) reaches 2^48 for every product, from
// R >> n >= 2^(46-n) (R >= 2^47, one place further down for a product that needs its
// normalising shift): 2^(46-n) >= 2^48 - C.
UMOVA_ALWAYS_INLINE int SumCarriesUpTo(std::uint64_t work) {
  return 45 - HighestBit(WorkLimit - work - 1);
}

// The least distance n at which c' - (R >> n) stays at or above 2^47 + 80h, the difference in
// place, for every product, from R >> n < 2^(48-n) <= c' - 2^47 - 80h; none (64) when c' is
// 2^47 + 80h itself.
UMOVA_ALWAYS_INLINE int DifferenceInPlaceFrom(std::uint64_t halfUp) {
  std::uint64_t slack = halfUp - (WorkTop + HalfUnit);
  return slack == 0 ? 64 : 48 - HighestBit(slack);
}

// `k` itself, formed in full before the product is added to it (doc/performance.md, "A
// coefficient plus a product").
UMOVA_ALWAYS_INLINE std::uint64_t Formed(std::uint64_t k) {
  __asm__("" : "+r"(k));
  return k;
}

// c + the product rounded, by the steps of AddUnpacked(RoundedProduct(p), c).
UMOVA_ALWAYS_INLINE Unpacked AddToProduct(Unpacked c, PendingProduct p) {
  int n = c.exponent - p.exponent;  // the distance to the product before its normalising
  bool normalised = p.work >= WorkTop;
  bool inRange = n >= 1 && n <= MaxFoldedDistance && p.exponent >= 2;  // product not zero
  std::uint64_t cHalfUp = WithHalfUnit(c.work);
  // The product's half unit stands at its own place: one that needs its normalising shift is
  // rounded one place lower (HalfUnit / 2). The choice is written out at each use
  // (doc/performance.md, "A coefficient plus a product").
  if (c.sign == p.sign) {
    if (__builtin_expect(inRange && n >= SumInPlaceFrom(cHalfUp), 1)) {
      std::uint64_t k = Formed((cHalfUp << n) + (normalised ? HalfUnit : HalfUnit / 2));
      std::uint64_t halfUp = (k + p.work) >> n;
      if (halfUp >= WorkLimit) __builtin_unreachable();
      return Rounded(c.exponent, c.sign, halfUp);
    }
    // A carried sum with its half unit is (C + (R >> n) + 2 * 80h) / 2.
    if (__builtin_expect(inRange && n <= SumCarriesUpTo(c.work) && c.exponent < 255, 1)) {
      std::uint64_t k =
          Formed(((c.work + 2 * HalfUnit) << n) + (normalised ? HalfUnit : HalfUnit / 2));
      std::uint64_t halfUp = (k + p.work) >> (n + 1);
      if (halfUp >= WorkLimit) __builtin_unreachable();
      return Rounded(c.exponent + 1, c.sign, halfUp);
    }
  } else if (__builtin_expect(inRange && n >= DifferenceInPlaceFrom(cHalfUp), 1)) {
    // The shifted operand rounded up: 2^n - 1 more, at least the guard byte's bits, less the
    // product's half unit.
    std::uint64_t roundUp = (std::uint64_t{1} << n) - 1;
    std::uint64_t k = Formed((cHalfUp << n) + (normalised ? (roundUp | 0xFF) - HalfUnit
                                                          : (roundUp | 0x7F) - HalfUnit / 2));
    std::uint64_t halfUp = (k - p.work) >> n;
    if (halfUp >= WorkLimit || halfUp < WorkTop + HalfUnit) __builtin_unreachable();
    return Rounded(c.exponent, c.sign, halfUp);
  }
  return AddUnpacked(RoundedProduct(p), c);
}

}  // namespace umova::real6

