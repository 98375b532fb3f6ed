// Exponential.
//
// Method: e^|x| = 2^z with z = |x| / ln 2. The nearest half-integer j/2 to z splits it into
// 2^(j div 2) * (sqrt 2 if j is odd) * 2^f with |f| <= 1/4; the series gives 2^f, sqrt 2 and
// the exponent byte do the rest, and a negative x takes the reciprocal at the end.
#include <cstdint>

#include "runtime/real6/real6_constants.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

namespace {

using namespace real6;

inline constexpr int OverflowExponent = 0x88;  // z >= 128: e^|x| would reach 2^127 or more

Real6 WithExponent(Real6 a, int exponent) {
  a.bytes[0] = static_cast<std::uint8_t>(exponent);
  return a;
}

Real6 Magnitude(Real6 a) {
  a.bytes[5] &= 0x7F;
  return a;
}

}  // namespace

Real6Reported Real6ExpReporting(Real6 x) {
  Real6Reported z = Real6DivReporting(Magnitude(x), Ln2);
  if (z.overflow || z.value.Exponent() >= OverflowExponent) return Real6Reported{x, true};

  // j = round(2z), between 0 and 256; h = j / 2 exactly.
  std::int32_t j = z.value.IsZero()
                       ? 0
                       : Real6RoundReporting(WithExponent(z.value, z.value.Exponent() + 1)).value;
  Real6 h = Real6FromLongint(j);
  if (!h.IsZero()) h = WithExponent(h, h.Exponent() - 1);
  Real6 f = Real6SubReporting(z.value, h).value;

  Real6 v = Real6Poly(f, ExpCoefficients, 8);
  if (j % 2 == 1) v = Real6MulReporting(v, Sqrt2).value;
  int exponent = v.Exponent() + j / 2;
  if (exponent > 255) return Real6Reported{x, true};
  v = WithExponent(v, exponent);

  if (x.IsNegative()) return Real6DivReporting(One, v);
  return Real6Reported{v, false};
}

[[gnu::noinline]] Real6 Real6Exp(Real6 x) {
  Real6Reported r = Real6ExpReporting(x);
  if (r.overflow) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return r.value;
}
