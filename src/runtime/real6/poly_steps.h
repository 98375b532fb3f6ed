// The polynomial evaluators on values in their integer form (see real6_parts.h).
#pragma once

#include <cstdint>

#include "runtime/real6/add_steps.h"
#include "runtime/real6/mul_steps.h"
#include "runtime/real6/real6.h"
#include "runtime/real6/real6_constants.h"
#include "runtime/real6/real6_parts.h"

namespace real6 {

// 1 + c[n-1]*t + ... + c[0]*t^n by Horner's scheme from c[0], one rounded operation a step;
// no coefficients (n <= 0) leave the constant 1. Overflow is not looked at: the functions'
// reduced arguments stay far from it.
inline std::uint64_t PolyBits(std::uint64_t t, const Real6* c, int n) {
  if (n <= 0) return LoadBits(One);
  std::uint64_t acc = ValueOf(MulBits(LoadBits(c[0]), t));
  for (int i = 1; i < n; ++i) {
    acc = ValueOf(AddBits(acc, LoadBits(c[i])));
    acc = ValueOf(MulBits(acc, t));
  }
  return ValueOf(AddBits(acc, LoadBits(One)));
}

// x * PolyBits(x * x, c, n).
inline std::uint64_t OddPolyBits(std::uint64_t x, const Real6* c, int n) {
  std::uint64_t square = ValueOf(MulBits(x, x));
  return ValueOf(MulBits(PolyBits(square, c, n), x));
}

}  // namespace real6
