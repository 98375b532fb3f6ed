// Polynomial evaluation.
//
// Method: Horner's scheme from the highest power down, one reporting-form operation per step,
// and the constant term 1 added last. The functions' reduced arguments keep every step far
// from overflow, so the indication is not looked at.
#include "runtime/real6/poly_steps.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"

Real6 Real6Poly(Real6 t, const Real6* c, int n) {
  return real6::StoreBits(real6::PolyBits(real6::LoadBits(t), c, n));
}

Real6 Real6OddPoly(Real6 x, const Real6* c, int n) {
  return real6::StoreBits(real6::OddPolyBits(real6::LoadBits(x), c, n));
}
