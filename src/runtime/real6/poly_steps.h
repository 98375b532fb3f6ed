// The polynomial evaluators on values in their integer forms (see real6_parts.h).
#pragma once

#include <cstdint>

#include "runtime/real6/add_steps.h"
#include "runtime/real6/mul_steps.h"
#include "runtime/real6/real6.h"
#include "runtime/real6/real6_constants.h"
#include "runtime/real6/always_inline.h"
#include "runtime/real6/real6_parts.h"

namespace real6 {

// 1 + c[n-1]*t + ... + c[0]*t^n by Horner's scheme from c[0], one rounded operation a step;
// no coefficients (n <= 0) leave the constant 1. Overflow is not looked at: the functions'
// reduced arguments stay far from it.
UMOVA_ALWAYS_INLINE Unpacked PolyUnpacked(Unpacked t, const Real6* c, int n) {
  constexpr Unpacked one = Unpack(LoadBits(One));
  if (n <= 0) return one;
  Unpacked acc = MulUnpacked(Unpack(LoadBits(c[0])), t);
  // Unrolled for the functions' fixed tables: each step's branches then have a place of their
  // own to be predicted at, the coefficients' exponents and signs differing from step to step.
#pragma GCC unroll 8
  for (int i = 1; i < n; ++i) {
    acc = AddUnpacked(acc, Unpack(LoadBits(c[i])));
    acc = MulUnpacked(acc, t);
  }
  return AddUnpacked(acc, one);
}

// x * PolyUnpacked(x * x, c, n).
UMOVA_ALWAYS_INLINE Unpacked OddPolyUnpacked(Unpacked x, const Real6* c, int n) {
  return MulUnpacked(PolyUnpacked(MulUnpacked(x, x), c, n), x);
}

}  // namespace real6
