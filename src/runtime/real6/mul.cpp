// Multiplication and squaring.
//
// Method: the exact 80-bit product of the two 40-bit significands, cut to its top 48 bits as
// the work value (the bits below are dropped, not rounded in), normalised by at most one left
// shift with a zero entering, then rounded once.
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

using namespace real6;

Real6Reported Real6MulReporting(Real6 a, Real6 b) {
  if (a.IsZero() || b.IsZero()) return Real6Reported{Zero, false};
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  Wide product = static_cast<Wide>(x.significand) * y.significand;  // 2^78 <= product < 2^80
  auto work = static_cast<std::uint64_t>(product >> 32);
  int exponent = x.exponent + y.exponent - 128;
  int unnormalised = static_cast<int>((work >> 47) ^ 1);
  return RoundWorkValue(exponent - unnormalised, x.negative != y.negative, work << unnormalised);
}

[[gnu::noinline]] Real6 Real6Mul(Real6 a, Real6 b) {
  Real6Reported r = Real6MulReporting(a, b);
  if (r.overflow) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return r.value;
}

[[gnu::noinline]] Real6 Real6Sqr(Real6 a) {
  Real6Reported r = Real6MulReporting(a, a);
  if (r.overflow) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return r.value;
}
