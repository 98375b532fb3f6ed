// Polynomial evaluation.
//
// Method: Horner's scheme from the highest power down, one reporting-form operation per step,
// and the constant term 1 added last. The functions' reduced arguments keep every step far
// from overflow, so the indication is not looked at.
#include "runtime/real6/real6_constants.h"
#include "runtime/real6/real6_ops.h"

Real6 Real6Poly(Real6 t, const Real6* c, int n) {
  Real6 acc = Real6MulReporting(c[0], t).value;
  for (int i = 1; i < n; ++i) {
    acc = Real6AddReporting(acc, c[i]).value;
    acc = Real6MulReporting(acc, t).value;
  }
  return Real6AddReporting(acc, real6::One).value;
}

Real6 Real6OddPoly(Real6 x, const Real6* c, int n) {
  Real6 square = Real6MulReporting(x, x).value;
  Real6 p = Real6Poly(square, c, n);
  return Real6MulReporting(p, x).value;
}
