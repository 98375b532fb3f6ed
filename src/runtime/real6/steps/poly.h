// The polynomial evaluators on values in their integer forms (see steps/parts.h).
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"
#include "runtime/real6/steps/add.h"
#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/constants.h"
#include "runtime/real6/steps/mul.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/steps/product_sum.h"

namespace umova::real6 {

inline constexpr Unpacked OneUnpacked = Unpack(LoadBits(One));

// One step of Horner's scheme: (acc + coefficient) * t, each operation rounded, with the
// products left pending so that each sum takes their rounding in with its own.
UMOVA_ALWAYS_INLINE PendingProduct HornerStep(PendingProduct acc, Unpacked coefficient,
                                              Unpacked t) {
  return ProductOf(AddToProduct(coefficient, acc), t);
}

// 1 + c[n-1]*t + ... + c[0]*t^n by Horner's scheme from c[0], one rounded operation a step;
// no coefficients (n <= 0) leave the constant 1. Overflow is not looked at: the functions'
// reduced arguments stay far from it.
UMOVA_ALWAYS_INLINE Unpacked PolyUnpacked(Unpacked t, const Real6* c, int n) {
  if (n <= 0) return OneUnpacked;
  PendingProduct acc = ProductOf(Unpack(LoadBits(c[0])), t);
  // Unrolled for the functions' fixed tables (doc/performance.md, "The series unrolled").
#pragma GCC unroll 8
  for (int i = 1; i < n; ++i) acc = HornerStep(acc, Unpack(LoadBits(c[i])), t);
  return AddToProduct(OneUnpacked, acc);
}

// x * PolyUnpacked(x * x, c, n).
UMOVA_ALWAYS_INLINE Unpacked OddPolyUnpacked(Unpacked x, const Real6* c, int n) {
  return MulUnpacked(PolyUnpacked(MulUnpacked(x, x), c, n), x);
}

// Two values worked on side by side.
struct UnpackedPair {
  Unpacked first;
  Unpacked second;
};

// PolyUnpacked for two arguments at once, each step taken for both before the next, so that
// the two chains of dependent steps overlap. Each result is PolyUnpacked's.
UMOVA_ALWAYS_INLINE UnpackedPair PolyPairUnpacked(UnpackedPair t, const Real6* c, int n) {
  if (n <= 0) return UnpackedPair{OneUnpacked, OneUnpacked};
  Unpacked c0 = Unpack(LoadBits(c[0]));
  PendingProduct first = ProductOf(c0, t.first);
  PendingProduct second = ProductOf(c0, t.second);
#pragma GCC unroll 8
  for (int i = 1; i < n; ++i) {
    Unpacked coefficient = Unpack(LoadBits(c[i]));
    first = HornerStep(first, coefficient, t.first);
    second = HornerStep(second, coefficient, t.second);
  }
  return UnpackedPair{AddToProduct(OneUnpacked, first), AddToProduct(OneUnpacked, second)};
}

// OddPolyUnpacked for two arguments at once.
UMOVA_ALWAYS_INLINE UnpackedPair OddPolyPairUnpacked(UnpackedPair x, const Real6* c, int n) {
  UnpackedPair squares{MulUnpacked(x.first, x.first), MulUnpacked(x.second, x.second)};
  UnpackedPair p = PolyPairUnpacked(squares, c, n);
  return UnpackedPair{MulUnpacked(p.first, x.first), MulUnpacked(p.second, x.second)};
}

}  // namespace umova::real6

