// Multiplication and squaring.
//
// Method: the exact 80-bit product of the two 40-bit significands, cut to its top 48 bits as
// the work value (the bits below are dropped, not rounded in), normalised by at most one left
// shift with a zero entering, then rounded once.
#include "runtime/real6/mul_steps.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

using namespace real6;

Real6Reported Real6MulReporting(Real6 a, Real6 b) {
  return ToReported(MulBits(LoadBits(a), LoadBits(b)));
}

[[gnu::noinline]] Real6 Real6Mul(Real6 a, Real6 b) {
  ResultBits r = MulBits(LoadBits(a), LoadBits(b));
  if (Overflowed(r)) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return StoreBits(r);
}

[[gnu::noinline]] Real6 Real6Sqr(Real6 a) {
  std::uint64_t bits = LoadBits(a);
  ResultBits r = MulBits(bits, bits);
  if (Overflowed(r)) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return StoreBits(r);
}
