// Division.
//
// Method: the 42-bit integer quotient of M(a) * 2^41 by M(b); its top 40 bits are the
// significand and the bit below them is added in as the rounding bit. The remainder is not
// looked at: the quotient bit alone decides, which is exact rounding because a quotient of
// two 40-bit significands never lies exactly half-way.
#include "runtime/real6/div_steps.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

using namespace real6;

Real6Reported Real6DivReporting(Real6 a, Real6 b) {
  return ToReported(DivBits(LoadBits(a), LoadBits(b)));
}

[[gnu::noinline]] Real6 Real6Div(Real6 a, Real6 b) {
  std::uint64_t divisor = LoadBits(b);
  if (ExponentOf(divisor) == 0) RunTimeStop(DivisionByZeroStop, UMOVA_CALLER_PLACE());
  ResultBits r = DivBits(LoadBits(a), divisor);
  if (Overflowed(r)) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return StoreBits(r);
}
