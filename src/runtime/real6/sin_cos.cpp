// Sine and cosine.
//
// Method: the sine reduces x to [0, 2pi) through the fractional part of x / 2pi, folds it into
// [0, pi/2] by the symmetries sin(x - pi) = -sin x and sin(pi - x) = sin x, and evaluates the
// odd series there. The cosine is the sine of pi/2 - x, so it is not symmetric to the last bit.
// Every step is a reporting-form operation on the stored constants; none can overflow.
#include "runtime/real6/real6_constants.h"
#include "runtime/real6/real6_ops.h"

namespace {

using namespace real6;

inline constexpr int SeriesExponent = 0x6C;  // below it, |x| < 2^-21, sin x is x

Real6 Negated(Real6 a) {
  a.bytes[5] ^= 0x80;
  return a;
}

Real6 Magnitude(Real6 a) {
  a.bytes[5] &= 0x7F;
  return a;
}

bool NotLess(Real6 a, Real6 b) { return Real6Compare(a, b) != Real6Order::Less; }

}  // namespace

Real6 Real6Sin(Real6 x) {
  if (x.Exponent() < SeriesExponent) return x;
  if (NotLess(Magnitude(x), TwoPi)) {
    Real6 turns = Real6DivReporting(x, TwoPi).value;
    x = Real6MulReporting(Real6Frac(turns), TwoPi).value;
  }
  if (x.IsNegative()) x = Real6AddReporting(x, TwoPi).value;
  bool negate = NotLess(x, Pi);
  if (negate) x = Real6SubReporting(x, Pi).value;
  if (NotLess(x, HalfPi)) x = Real6SubReporting(Pi, x).value;
  if (x.Exponent() >= SeriesExponent) x = Real6OddPoly(x, SinCoefficients, 7);
  if (negate && !x.IsZero()) x = Negated(x);
  return x;
}

Real6 Real6Cos(Real6 x) {
  Real6 t = Real6AddReporting(x, MinusHalfPi).value;
  if (!t.IsZero()) t = Negated(t);
  return Real6Sin(t);
}
